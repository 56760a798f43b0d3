#pragma once

#include "commitments/CativosManuais.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class CampoFicheiro;
class Edatas;
class QLabel;
class QLineEdit;
class QPushButton;
class SelOpta;
class Valor;

// "Cativar e Executar Verbas": one manual commitment typed, or shown, before
// the commitments window stores it. The dialog writes nothing; "&Continuar"
// runs the entry's checks and last the budget check.
class WCativasVerbasIns : public QDialog {
    Q_OBJECT
public:
    // The connection is the caller's and outlives the dialog.
    WCativasVerbasIns(QSqlDatabase& db, QWidget* pai);

    // Runs the four code checks on what the fields hold, shows the dialog
    // and answers true only when this showing ended with "&Continuar" after
    // every check passed.
    bool ShowForm();

    // Fills the fields from a stored commitment (an alteration).
    void preenche(const CativosManuais::Cativo& c);
    // The commitment as the fields hold it.
    CativosManuais::Cativo cativo() const;
    // The stored commitment being altered, left out of the budget check.
    void alterando(qint64 record) { semRegisto_ = record; }

    void Continuar(); // "&Continuar"

    SelOpta* eselSituacao;
    Edatas* LData;
    QLineEdit* LNumero;
    QLineEdit* LCTipo;
    QPushButton* Command4;
    QLabel* LDtipo;
    QLabel* LAfecta;
    QLineEdit* LCForn;
    QPushButton* LP4;
    QLabel* LDForn;
    QLineEdit* LCConta;
    QPushButton* LP5;
    QLabel* LDConta;
    QLineEdit* LCCusto;
    QPushButton* LP6;
    QLabel* LDCusto;
    Valor* LValor;
    QLineEdit* LObs1;
    QLineEdit* LObs2;
    QPushButton* cmdLancar;
    QPushButton* cmdCancelar;

private:
    void constroi();
    QWidget* campoDe(CativosManuais::Campo campo) const;

    QSqlDatabase* db_;
    CampoFicheiro* tipo_ = nullptr;
    CampoFicheiro* fornecedor_ = nullptr;
    CampoFicheiro* rubrica_ = nullptr;
    CampoFicheiro* centroCusto_ = nullptr;
    std::optional<qint64> semRegisto_;
    bool resultado_ = false;
};
