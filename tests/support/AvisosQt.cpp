#include "AvisosQt.h"

namespace {

AvisosQt*& actual()
{
    static AvisosQt* a = nullptr;
    return a;
}

} // namespace

AvisosQt::AvisosQt()
    : anterior_(qInstallMessageHandler(&AvisosQt::recebe))
    , exterior_(actual())
{
    actual() = this;
}

AvisosQt::~AvisosQt()
{
    actual() = exterior_;
    qInstallMessageHandler(anterior_);
}

void AvisosQt::recebe(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo != QtDebugMsg && tipo != QtInfoMsg && actual())
        actual()->lista_ << texto;
}
