#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class CListViewManager;
class QFrame;
class QPushButton;
class QTreeWidget;

// The "Contactos" window: the user ticks e-mail recipients among the
// contacts and groups of the user's vCard file, whose path the settings
// store keeps (section "Contactos", key "Ficheiro"). The window lives for
// one call of ShowForm.
class WBrowseForOutLookContacts : public QDialog {
    Q_OBJECT

public:
    explicit WBrowseForOutLookContacts(QWidget* pai = nullptr);
    ~WBrowseForOutLookContacts() override;

    // Lists the contacts with an internet address and the groups with
    // members, unticked and by name, and returns the ticked rows' addresses
    // joined by ", " in the order the rows stand; "" when the user cancels,
    // and, without opening the window, when no file is chosen or the file
    // cannot be read (which is told).
    QString ShowForm();

    // Makes the helper object's BrowseForOutLookContacts open this window.
    static void instala();

    QTreeWidget* lvwContacts = nullptr;
    QFrame* fraBotoes = nullptr;
    QPushButton* cmdInverte = nullptr;
    QPushButton* cmdSelecionar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    CListViewManager* gestor() const { return gestor_.get(); }

private:
    bool LeContactosOutlook();
    // The vCard file: the one remembered, or one the user chooses (then
    // remembered); "" when none.
    QString ficheiroContactos();
    void selecciona();

    std::unique_ptr<CListViewManager> gestor_;
    QString resultado_;
};
