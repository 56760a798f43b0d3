#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;

// "Manutenção da Tabela de Códigos Postais": the postal codes that suppliers
// name, stored as typed.
class WPOSTAL : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WPOSTAL* abre();

private:
    explicit WPOSTAL(std::unique_ptr<Ligacao> ligacao);
};
