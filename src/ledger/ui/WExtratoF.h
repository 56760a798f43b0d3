#pragma once

#include "ledger/ui/JanelaFornecedores.h"

class CriterioListagem;
class Edatas;

// "Extracto de Fornecedores": the selection of the supplier account
// statement; it opens on one supplier, and a date field left empty takes
// today's date.
class WExtratoF : public JanelaFornecedores {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WExtratoF* abre();

    CriterioListagem* Fornecedor;
    CriterioListagem* CentroCusto;
    CriterioListagem* Familia;
    CriterioListagem* Situacao;

protected:
    // The statement: criteria read once the destination is chosen.
    bool executa() override;

private:
    explicit WExtratoF(std::unique_ptr<Ligacao> ligacao);
    void verificaData(Edatas* campo);
};
