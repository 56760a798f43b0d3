#pragma once

#include "reports/ui/JanelaListagemPlano.h"

class CriterioListagem;

// "Extractos de Contas do Plano  (Orçam. / Executado)": the statement of a
// range of headings, for one cost centre or all, over a period.
class WLISEXTPLA : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WLISEXTPLA* abre();

    CriterioListagem* RubricaInicial; // l_contai
    CriterioListagem* RubricaFinal;   // l_contaf
    CriterioListagem* CentroCusto;    // L_TODOS and l_ccusto

private:
    explicit WLISEXTPLA(std::unique_ptr<Ligacao> ligacao);
};
