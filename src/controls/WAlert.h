#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;

// The window of the question box. Each button closes it with its answer as
// the dialog's result: 1, 2, or 0 for "&Cancelar". Esc does nothing.
class WAlert : public QDialog {
    Q_OBJECT
public:
    explicit WAlert(QWidget* parent = nullptr);

    // Message, title and button captions; a caption that is blank once
    // trimmed hides its button and leaves its place in the row empty.
    void prepara(const QString& titulo, const QString& mensagem, const QString& opcao1,
                 const QString& opcao2);

    // The answer for a dialog result: 0 unless it names a visible button.
    int16_t valida(int resultado) const;

    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command4;
    QLabel* retorno; // the answer as text, never shown

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void responde(int resposta);
};
