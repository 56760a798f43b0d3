#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;

// "Tabela de Centros de Custo": the cost centres over which budgets are split
// and to which documents and sheet lines are charged; codes in capitals.
class WCENTROCUSTO : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WCENTROCUSTO* abre();

private:
    explicit WCENTROCUSTO(std::unique_ptr<Ligacao> ligacao);
};
