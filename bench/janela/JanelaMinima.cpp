// The yardstick of the program's start: a minimal Qt Widgets main window,
// empty, of the size given (the sign-on window's), shown and left idle.
//   publ_janela_minima <width> <height>
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Janela mínima"));
    const QStringList args = QApplication::arguments();
    janela.resize(args.value(1, QStringLiteral("320")).toInt(), args.value(2, QStringLiteral("150")).toInt());
    janela.show();
    return QApplication::exec();
}
