#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

class CriterioListagem;
class QCheckBox;
class SelOpta;

// "Listagem do Plano (Orçamento)": the chart with its budget figures, for a
// range of headings, one cost centre or all (then optionally split by cost
// centre), a kind of heading and a period.
class wlisorca : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static wlisorca* abre();

    CriterioListagem* RubricaInicial; // l_contai
    CriterioListagem* RubricaFinal;   // l_contaf
    CriterioListagem* CentroCusto;    // L_TODOS and l_ccusto
    SelOpta* l_tipo;                  // "T", "M" or "B" (FiltroTipoConta)
    QCheckBox* L_DIVIDE;

protected:
    bool valida() override;
    bool executa() override;
    DescricaoListagem descricao() const override;
    std::vector<LinhaListagem> calculaLinhas() override;

private:
    explicit wlisorca(std::unique_ptr<Ligacao> ligacao);
};
