#pragma once

#include "commitments/CativosManuais.h"

#include <QDialog>
#include <QSqlDatabase>

class CampoFicheiro;
class QLabel;
class QLineEdit;
class QPushButton;

// "Pesquisar Cativos": up to four criteria (movement type, supplier, heading,
// cost centre) for the commitments window's list. Choosing a supplier brings
// its own cost centre in as a criterion too, until the user empties it.
class WCativaVerbasPesq : public QDialog {
    Q_OBJECT
public:
    // The connection is the caller's and outlives the dialog.
    WCativaVerbasPesq(QSqlDatabase& db, QWidget* pai);

    // Shows the dialog; true only when this showing ended with "&Pesquisar".
    // The criteria are what the fields hold when it ended.
    bool ShowForm(CativosManuais::Criterios& criterios);
    CativosManuais::Criterios criterios() const;

    QLineEdit* LCTipo;
    QPushButton* Command4;
    QLabel* LDtipo;
    QLineEdit* LCForn;
    QPushButton* LP4;
    QLabel* LDForn;
    QLineEdit* LCConta;
    QPushButton* LP5;
    QLabel* LDConta;
    QLineEdit* LCCusto;
    QPushButton* LP6;
    QLabel* LDCusto;
    QPushButton* cmdLancar;
    QPushButton* cmdCancelar;

private:
    bool ok_ = false;
};
