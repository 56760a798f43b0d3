#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class Ligacao;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The sign-on window: finds and opens the year database, reads its
// configuration, looks the user code up and checks the password; "&OK"
// opens the main window with the user's menu rights.
class WLogin : public QDialog {
    Q_OBJECT
public:
    explicit WLogin(QWidget* parent = nullptr);
    ~WLogin() override;

    // A new sign-on window, loaded and shown. False when the program must end
    // (the user cancelled the choice of database); nothing is shown then.
    static bool IniciaSessao();

    // The load: settings, regional values, the choice of database when the
    // stored one is missing, then the database. False when the program must
    // end. A database that cannot be opened leaves the window usable.
    bool carrega();

    // The user code field was left: pads and looks the code up. True when found.
    bool procuraCodigo();
    void confirma(); // "&OK"

    bool LoginSucceeded = false;
    QString Password; // the password expected for the code shown

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command2;
    std::array<QLabel*, 2> lblLabels;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* lblLocal; // the year and where it lives
    QMenu* mnuConf;
    QAction* mnuLocDB;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override; // Esc and "&Sair"

private:
    // carrega() up to the database: false when the program must end.
    bool escolheBase();
    // PastaDados and FicheiroBaseDados from the settings.
    void leLocal();
    // Opens the year; a server year that cannot be reached is said and the
    // choice of database shown again, until it opens or the choice is left.
    void carregaBase();
    // One try: the message to show before the choice is shown again (empty
    // for none), or nullopt when nothing more is to be done.
    std::optional<QString> abreBase();
    // The database opened and checked, if it is not yet: before any code is
    // looked up or any choice is made.
    void asseguraBase();
    void pintaAgora();
    void localizaBase();
    void pesquisa();
    bool codigoProcurado() const;

    std::unique_ptr<Ligacao> ligacao_;
    int erroBase_ = 0; // why ligacao_ could not be opened
    QString acessos_;
    QString codigoEncontrado_; // the code the name and password belong to
    QString codigoFalhado_;    // the last code reported as not found
    bool entrou_ = false;
    bool baseCarregada_ = false;
};
