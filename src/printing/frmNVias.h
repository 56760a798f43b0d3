#pragma once

#include <QDialog>

#include <cstdint>

class Inteiro;
class QLabel;
class QPushButton;

// The "Imprimir" dialog that asks how many copies of a document to print,
// from 1 to 3.
class frmNVias : public QDialog {
    Q_OBJECT

public:
    // Asks for the number of copies; true after "OK", with the number in
    // intVias (1 to 3); false after "Cancelar" or when the frame closes it.
    static bool ShowVias(int16_t& intVias);

    explicit frmNVias(QWidget* pai = nullptr);

    QLabel* Label1 = nullptr;
    Inteiro* eintNVias = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    bool resposta_ = false;
};
