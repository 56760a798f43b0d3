#include "app/RegistaPrograma.h"
#include "controls/AplicacaoGuardada.h"
#include "core/MainMod.h"
#include "shell/PrimeiroArranqueOuAvisa.h"
#include "shell/Sessao.h"

#include <QStringList>

namespace {

QString linhaDeComando(int argc, char** argv)
{
    QStringList partes;
    for (int i = 1; i < argc; ++i)
        partes << QString::fromLocal8Bit(argv[i]);
    return partes.join(u' ');
}

} // namespace

int main(int argc, char** argv)
{
    const QString linha = linhaDeComando(argc, argv);
    if (PedidoActualizador(linha)) {
        // An updater's request is answered before any window or display is needed.
        QCoreApplication nucleo(argc, argv);
        TrataLinhaComando(linha);
        return 0;
    }

    AplicacaoGuardada app(argc, argv);
    IdentificaPrograma();

    PreparaPrimeiroArranqueOuAvisa();

    // The program ends where the user ends it (sign-on "&Sair", the main
    // window's close box), not when a sign-off closes the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    RegistaPrograma();
    if (!Sessao::inicia())
        return 0;
    return QApplication::exec();
}
