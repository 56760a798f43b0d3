#pragma once

#include <QDialog>

class JanelaTabela;

// The modal dialog that holds a maintenance window shown on its own: its
// title, no close box, centred on the screen. Esc and closing the frame do
// nothing, so the window's exit button is the only way out (fecha).
class DialogoTabela : public QDialog {
    Q_OBJECT
public:
    // Takes the window, which is deleted with the dialog.
    DialogoTabela(JanelaTabela* janela, QWidget* pai = nullptr);

    void fecha();
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
};
