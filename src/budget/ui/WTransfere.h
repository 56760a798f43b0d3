#pragma once

#include "budget/TransferenciaVerbas.h"

#include <QDialog>

#include <memory>

class Edatas;
class Ligacao;
class QLabel;
class QLineEdit;
class QPushButton;
class Valor;

// "Transferência de Verbas entre Rúbricas": moves allocation from one heading
// and cost centre to another, never more than the origin holds for the year.
// Opened modally by the budget entry window with its heading as the origin;
// it stays open, cleared but for the date, for further transfers.
class WTransfere : public QDialog {
    Q_OBJECT
public:
    // The dialog with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static std::unique_ptr<WTransfere> abre(QWidget* pai = nullptr);
    ~WTransfere() override;

    // The transfer as the fields hold it.
    TransferenciaVerbas transferencia() const;
    void transfere(); // "&Transferir"

    QLineEdit* ContaOri;
    QLabel* DContaOri;
    QLineEdit* CCustoOri;
    QLabel* DCCustoOri;
    Valor* ValorTransf;
    Edatas* DataTransf;
    QLineEdit* ContaDest;
    QLabel* DContaDest;
    QLineEdit* CCustoDest;
    QLabel* DCCustoDest;
    QLineEdit* txtObs;
    QPushButton* Command3;
    QPushButton* Fechar;
    QPushButton* LP5;
    QPushButton* LP6;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    WTransfere(std::unique_ptr<Ligacao> ligacao, QWidget* pai);
    void constroi();
    void limpa();

    std::unique_ptr<Ligacao> ligacao_;
};
