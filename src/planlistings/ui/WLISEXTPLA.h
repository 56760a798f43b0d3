#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

class CriterioListagem;

// "Extractos de Contas do Plano  (Orçam. / Executado)": the statement of a
// range of headings, for one cost centre or all, over a period. Printing
// writes the movement dates of the printed headings' rows (TempData).
class WLISEXTPLA : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WLISEXTPLA* abre();

    CriterioListagem* RubricaInicial; // l_contai
    CriterioListagem* RubricaFinal;   // l_contaf
    CriterioListagem* CentroCusto;    // L_TODOS and l_ccusto

protected:
    // Both ends of the range, the cost centre unless all, both dates.
    bool valida() override;
    // The headings are computed once the destination is chosen.
    bool executa() override;

private:
    explicit WLISEXTPLA(std::unique_ptr<Ligacao> ligacao);
};
