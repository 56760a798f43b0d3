#pragma once

#include "ledger/ui/ImpressaoDiarioFornecedores.h"
#include "ledger/ui/JanelaFornecedores.h"

class CriterioListagem;
class QCheckBox;
class SelOpta;

// "Diario de Movimentos Fornecedores (Facturas)": the supplier day book, by
// date, or grouped by heading with names and remarks when chkImpNomeObs is
// ticked.
class WDiarioF : public JanelaFornecedores {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WDiarioF* abre();

    CriterioListagem* Fornecedor;
    CriterioListagem* Tipo;
    CriterioListagem* Rubrica;
    CriterioListagem* CentroCusto;
    SelOpta* Situacao;
    QCheckBox* chkImpNomeObs;

protected:
    bool executa() override;

private:
    explicit WDiarioF(std::unique_ptr<Ligacao> ligacao);
    // By date, and grouped by heading.
    bool ImpDiaF();
    bool ImpDiaF2();
    bool imprimeDiario(bool porRubrica);
    // The selection and the page header's criteria, from the window's
    // fields as they stand.
    DiarioFornecedores::Criterios criterios() const;
    ImpressaoDiarioFornecedores::Cabecalho cabecalhoPagina();
};
