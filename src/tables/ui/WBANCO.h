#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;

// "Tabela de Bancos": the banks that suppliers name.
class WBANCO : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WBANCO* abre();

private:
    explicit WBANCO(std::unique_ptr<Ligacao> ligacao);
};
