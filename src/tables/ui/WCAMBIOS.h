#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;

// "Tabela de Câmbios": the currencies that suppliers invoice in, each with
// its exchange rate to four decimals.
class WCAMBIOS : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WCAMBIOS* abre();

private:
    explicit WCAMBIOS(std::unique_ptr<Ligacao> ligacao);
};
