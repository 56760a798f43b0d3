/*
 * Nested collectors work as a stack: each holds the handler and the collector before it, and a
 * message reaches the innermost alone.
 */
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
    // Collectors must go in reverse order of their making.
    actual() = exterior_;
    qInstallMessageHandler(anterior_);
}

void AvisosQt::recebe(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    // The offscreen platform's own notes are not the program's.
    if (texto.contains(QLatin1String("This plugin does not support")))
        return;
    if (tipo != QtDebugMsg && tipo != QtInfoMsg && actual())
        actual()->lista_ << texto;
}
