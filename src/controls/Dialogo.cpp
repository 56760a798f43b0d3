#include "controls/Dialogo.h"

#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QMessageBox>

namespace {

Dialogo::Respondedor& respondedor()
{
    static Dialogo::Respondedor r;
    return r;
}

QMessageBox::Icon iconeQt(Dialogo::Icone i)
{
    switch (i) {
    case Dialogo::Icone::Informacao: return QMessageBox::Information;
    case Dialogo::Icone::Aviso: return QMessageBox::Warning;
    case Dialogo::Icone::Critico: return QMessageBox::Critical;
    case Dialogo::Icone::Pergunta: return QMessageBox::Question;
    case Dialogo::Icone::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

namespace Dialogo {

int executa(QDialog& dialogo)
{
    if (respondedor())
        return respondedor()(dialogo);
    return dialogo.exec();
}

void mensagem(Icone icone, const QString& texto, const QString& titulo)
{
    QMessageBox caixa(iconeQt(icone), titulo.isEmpty() ? NomePrograma : titulo, texto, QMessageBox::Ok);
    PoeIcone(&caixa);
    executa(caixa);
}

void defineRespondedor(Respondedor r) { respondedor() = std::move(r); }

} // namespace Dialogo
