#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

class CriterioListagem;
class QCheckBox;
class SelOpta;

// "Balancete do Plano": the budget-against-execution balance by heading, for
// a range of headings, one cost centre or all, a kind of heading and a
// period, optionally with the cost-centre lines under each movement heading.
class WLISBALPLA : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WLISBALPLA* abre();

    CriterioListagem* RubricaInicial; // l_contai
    CriterioListagem* RubricaFinal;   // l_contaf
    CriterioListagem* CentroCusto;    // L_TODOS and l_ccusto
    SelOpta* L_TIPO;                  // "T", "M" or "B" (FiltroTipoConta)
    QCheckBox* L_DIVIDE;

protected:
    bool valida() override;
    bool executa() override;
    DescricaoListagem descricao() const override;
    std::vector<LinhaListagem> calculaLinhas() override;

private:
    explicit WLISBALPLA(std::unique_ptr<Ligacao> ligacao);
};
