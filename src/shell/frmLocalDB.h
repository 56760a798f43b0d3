#pragma once

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

// Choice of the year database: a folder tree and the year databases of the
// chosen folder. "&OK" stores the folder and the file in the settings
// (Config/PathMDB and Config/Filename); it is enabled only while a year
// database file is selected.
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
