#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;

// "Tabela de Famílias de Fornecedores": three-digit codes filled with zeros
// when their field is left; a stored new family starts the next one.
class WFAMILIAS : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WFAMILIAS* abre();

private:
    explicit WFAMILIAS(std::unique_ptr<Ligacao> ligacao);
};
