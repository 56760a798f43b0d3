#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

class Edatas;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// "Balancete do Plano por Alíneas": the budget against its execution over a
// period, grouped by alínea or by organic group, for one alínea or all.
class WBalOrcAli : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WBalOrcAli* abre();

    QLineEdit* txtAli;
    QCheckBox* chkTodos;
    QRadioButton* optAli;
    QRadioButton* optPlan;
    Edatas* DataIni;
    Edatas* DataFim;

protected:
    // Every alínea leaves none typed.
    bool valida() override;
    // The destination, then an alínea wanted, then the blocks and pages.
    bool executa() override;

private:
    explicit WBalOrcAli(std::unique_ptr<Ligacao> ligacao);
};
