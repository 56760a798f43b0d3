#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

class CriterioListagem;

// "Listagem de cativos": the commitments still holding budget over a
// period, for one heading or all, one cost centre or all, one supplier or
// all.
class wliscat : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static wliscat* abre();

    CriterioListagem* Rubrica;     // l_todas and l_conta
    CriterioListagem* CentroCusto; // l_todos and l_ccusto
    CriterioListagem* Fornecedor;  // l_todosf and l_for

protected:
    // The heading, the cost centre and the supplier unless all, both dates.
    bool valida() override;
    DescricaoListagem descricao() const override;
    // The commitments as they stand at this print.
    std::vector<LinhaListagem> calculaLinhas() override;
    // The commitments are read once the destination is chosen.
    bool executa() override;

private:
    explicit wliscat(std::unique_ptr<Ligacao> ligacao);
};
