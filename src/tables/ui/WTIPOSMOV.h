#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;

// "Tabela de Tipos de Movimento": the types of supplier document and the sign
// with which each counts on the supplier's account. "OR" and "RE" are the
// system's own and are refused.
class WTIPOSMOV : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WTIPOSMOV* abre();

private:
    explicit WTIPOSMOV(std::unique_ptr<Ligacao> ligacao);
};
