#pragma once

#include "core/Dialecto.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeView;

// Choice of the year database, in a file of this machine or on a server.
// A file: a folder tree (hidden folders shown, the per-user data folder among
// them), a field to type a folder, and the year databases of the chosen
// folder; it opens on the stored folder, else on the default data folder.
// A server: its host, port, the server's user, the year and the TLS mode.
// "&OK" stores the choice in the settings (LocalGuardado), or says why it
// cannot (a port or TLS mode that is none among them); it is enabled only
// while a year database file is selected, or while the server's fields name
// a year.
class frmLocalDB : public QDialog {
    Q_OBJECT
public:
    explicit frmLocalDB(QWidget* parent = nullptr);

    // Shows the dialog modally; true when the user confirmed with "&OK".
    bool ShowForm();

    // Shows a folder in the tree and its year databases in the file list.
    void mostraPasta(const QString& pasta);
    QString pasta() const { return pasta_; }

    QRadioButton* optFicheiro; // "Ficheiro neste computador"
    QRadioButton* optServidor; // "Servidor"
    QLabel* Label2;
    QLabel* lblDB;
    QTreeView* Dir1;
    QLineEdit* txtPasta; // the folder shown; a folder typed here is shown on Enter
    QLabel* Label1;
    QListWidget* File1;
    QLineEdit* txtHost;
    QLineEdit* txtPorta; // as typed or stored: a port that is none is refused on "&OK"
    QLineEdit* txtUtilizador;
    QLineEdit* txtAno;
    QComboBox* cboTls; // libpq's sslmode; a stored mode the program refuses is shown as it is
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    QWidget* paginaServidor();
    void mudaLocal();
    void escolheServidor();
    bool servidorCompleto() const;
    // The server of the fields; throws ErroBD when its port or TLS mode is
    // refused.
    Servidor servidorEscolhido() const;
    void escolheFicheiro();
    QString caminhoEscolhido() const;
    void confirma();

    QStackedWidget* paginas_;
    QFileSystemModel* pastas_;
    QString pasta_;
    QString ficheiroGuardado_;
};
