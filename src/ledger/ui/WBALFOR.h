#pragma once

#include "ledger/ui/JanelaFornecedores.h"

class CriterioListagem;
class QRadioButton;

// "Balancete de Fornecedores": the selection of the supplier trial balance,
// with what identifies a supplier on its lines and their order.
class WBALFOR : public JanelaFornecedores {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WBALFOR* abre();

    CriterioListagem* Fornecedor;
    CriterioListagem* CentroCusto;
    CriterioListagem* Familia;
    CriterioListagem* Situacao;
    QRadioButton* optImpCodigo;
    QRadioButton* optImpContrib;
    QRadioButton* optOrdCod;
    QRadioButton* optOrdNome;

protected:
    // The trial balance: criteria read once the destination is chosen.
    bool executa() override;

private:
    explicit WBALFOR(std::unique_ptr<Ligacao> ligacao);
};
