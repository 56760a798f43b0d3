#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "core/PrimeiroArranque.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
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
    {
        // An updater's request is answered before any window or display is needed.
        QCoreApplication nucleo(argc, argv);
        if (TrataLinhaComando(linha))
            return 0;
    }

    QApplication app(argc, argv);
    IdentificaPrograma();

    try {
        PreparaPrimeiroArranque();
    } catch (const ErroBD& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Varquelmont"),
                              QStringLiteral("Não foi possível criar a base de dados do ano:\n%1")
                                  .arg(e.detalhe()));
    }

    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Varquelmont"));
    PoeIcone(&janela);
    janela.resize(1024, 700);
    janela.show();
    return QApplication::exec();
}
