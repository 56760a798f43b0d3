#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

class CriterioListagem;

// "Listagem de Lançamentos de Ordenados": the salary postings of one heading
// or all, one cost centre or all, over a period.
class wlisord : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static wlisord* abre();

    CriterioListagem* Rubrica;     // l_todas and l_conta
    CriterioListagem* CentroCusto; // L_TODOS and l_ccusto

protected:
    // The heading unless all, the cost centre unless all, both dates.
    bool valida() override;
    DescricaoListagem descricao() const override;
    // The postings as they stand at this print.
    std::vector<LinhaListagem> calculaLinhas() override;
    // The postings are read once the destination is chosen.
    bool executa() override;

private:
    explicit wlisord(std::unique_ptr<Ligacao> ligacao);
};
