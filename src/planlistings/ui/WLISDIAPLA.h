#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

class CriterioListagem;
class SelOpta;

// "Listagem do Diário (Orçamento)": the budget movements of one heading or
// all, one cost centre or all, of one kind or all, over a period.
class WLISDIAPLA : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WLISDIAPLA* abre();

    CriterioListagem* Rubrica;     // l_todas and l_conta
    CriterioListagem* CentroCusto; // L_TODOS and l_ccusto
    SelOpta* l_tipo;               // "T" every kind, else a TipoMovPlano

protected:
    bool valida() override;
    bool executa() override;
    DescricaoListagem descricao() const override;
    std::vector<LinhaListagem> calculaLinhas() override;

private:
    explicit WLISDIAPLA(std::unique_ptr<Ligacao> ligacao);
};
