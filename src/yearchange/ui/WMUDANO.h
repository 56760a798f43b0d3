#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Abertura de Novo Ano": opens the next financial year from the open one
// and then ends the program.
class WMUDANO : public QWidget {
    Q_OBJECT
public:
    WMUDANO();
    // The window, or null when the server's user may not open the year: he
    // is told who can before the window asks him anything.
    static WMUDANO* abre();

    // "&Confirma": the checks, the question, the opening of the year; on
    // success the message and the end of the program.
    void Command1_Click();

    QLabel* Label1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QRadioButton* optRevistas;
    QRadioButton* optIniciais;
    QProgressBar* Barra;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    // Refused with its message, the focus back in Text2.
    void recusaAno(const QString& mensagem);
    // After the error, that nothing was made.
    void naoEfectuada();
};
