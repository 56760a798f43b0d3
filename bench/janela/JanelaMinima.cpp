// The yardsticks of the program's start, shown and left idle: a minimal Qt
// Widgets main window, empty, of the size given (the sign-on window's); or,
// with "dialogo", a minimal dialog: a label, a line to type in and a button,
// the least a window asking for something shows (its text loads the fonts).
//   publ_janela_minima <width> <height> [dialogo]
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.value(3) == QLatin1String("dialogo")) {
        QDialog dialogo;
        dialogo.setWindowTitle(QStringLiteral("Diálogo mínimo"));
        auto* grelha = new QGridLayout(&dialogo);
        grelha->addWidget(new QLabel(QStringLiteral("Código:")), 0, 0);
        grelha->addWidget(new QLineEdit, 0, 1);
        grelha->addWidget(new QPushButton(QStringLiteral("OK")), 1, 1);
        dialogo.show();
        return QApplication::exec();
    }
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Janela mínima"));
    janela.resize(args.value(1, QStringLiteral("320")).toInt(), args.value(2, QStringLiteral("150")).toInt());
    janela.show();
    return QApplication::exec();
}
