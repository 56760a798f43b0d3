#pragma once

#include "sheets/CCFornecedores.h"
#include "sheets/CCSubContas.h"

#include <QString>

// One budget heading of a payment sheet: the parent headings printed above
// it and the suppliers paid on it.
struct CRubricas {
    QString Conta;  // the heading code as the sheet's lines carry it
    QString Titulo; // its title in the chart; "" when the chart lacks it
    ::CCSubContas CCSubContas;
    ::CCFornecedores CCFornecedores;
};
