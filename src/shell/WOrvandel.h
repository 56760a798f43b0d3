#pragma once

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class AreaFundo;
class QAction;
class QKeyEvent;
class QLabel;
class QMdiSubWindow;
class QTimer;
struct EntradaMenu;

// The main window: the whole menu, one MDI child per task, a status bar with
// the date, the time and the signed-on user. Each menu entry does what the
// registry of windows holds for its key; an entry with nothing registered
// is a fault of the program, logged, and opens nothing.
class WOrvandel : public QMainWindow {
    Q_OBJECT
public:
    explicit WOrvandel(QWidget* parent = nullptr);
    ~WOrvandel() override;

    // The open main window, or null.
    static WOrvandel* instancia();

    // The first picture of the image list: the logo printed on documents
    // (LogotipoImpresso), which prints at 32 x 12 mm at its own size.
    static QImage Logotipo();

    // Enables each of the 21 rights-governed menus from the rights string.
    void aplicaAcessos(const QString& acessos);

    // The action of a menu entry by its key (a submenu's entry included).
    QAction* accao(const QString& chave) const;

    // Runs a menu entry, as choosing it does.
    void escolhe(const QString& chave);

    // The open child window of a registered instance key, or null.
    QMdiSubWindow* janela(const QString& instancia) const;

    // Brings the open child window of the instance key forward, or puts the
    // factory's window in a new one; null when the factory made none.
    QMdiSubWindow* abre(const QString& instancia, const std::function<QWidget*()>& fabrica);

    // Closes every child window, then this window, and signs on anew.
    void LogOff();

    // Refreshes the date and time panels (the timer does it every 10 seconds).
    void actualizaRelogio();

    AreaFundo* mdiArea;
    std::array<QLabel*, 4> StatusBar1;
    QTimer* Timer1;

protected:
    void closeEvent(QCloseEvent* evento) override;
    // Lets the underlined letter of the active child window's buttons win
    // over the menu bar's letters.
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    void criaMenus();
    void criaEntradas(QWidget* menu, const QList<EntradaMenu>& entradas);
    void abreRegistada(const QString& chave);
    void modoRequisicao(const QString& chave, QWidget* janela);
    void actualizaBase();
    QWidget* mnemonicaDaJanela(const QKeyEvent* tecla) const;

    int teclaComida_ = 0; // the key press that follows a child's letter

    QHash<QString, QPointer<QMdiSubWindow>> abertas_;
    bool saiSessao_ = false;
};
