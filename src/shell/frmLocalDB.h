#pragma once

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

// Choice of the year database: a folder tree (hidden folders shown, the
// per-user data folder among them), a field to type a folder, and the year
// databases of the chosen folder. It opens on the stored folder, else on the
// default data folder. "&OK" stores the folder and the file in the settings
// (Config/PathMDB and Config/Filename), or says why it cannot; it is enabled
// only while a year database file is selected.
class frmLocalDB : public QDialog {
    Q_OBJECT
public:
    explicit frmLocalDB(QWidget* parent = nullptr);

    // Shows the dialog modally; true when the user confirmed with "&OK".
    bool ShowForm();

    // Shows a folder in the tree and its year databases in the file list.
    void mostraPasta(const QString& pasta);
    QString pasta() const { return pasta_; }

    QLabel* Label2;
    QLabel* lblDB;
    QTreeView* Dir1;
    QLineEdit* txtPasta; // the folder shown; a folder typed here is shown on Enter
    QLabel* Label1;
    QListWidget* File1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void escolheFicheiro();
    QString caminhoEscolhido() const;
    void confirma();

    QFileSystemModel* pastas_;
    QString pasta_;
};
