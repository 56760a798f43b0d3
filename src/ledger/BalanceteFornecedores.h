#pragma once

#include "ledger/ContasFornecedores.h"

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The supplier trial balance: for each chosen supplier with at least one
// natureza "F" row, what it was billed and paid in the period and up to the
// period's end. A row dated after the end counts nowhere; one before the
// start only up to the end. Every read throws ErroBD on failure.
namespace BalanceteFornecedores {

enum class Ordem {
    Nome,         // the Portuguese order of names
    Codigo,       // by supplier code
    Contribuinte, // by taxpayer number
};

struct Linha {
    QString codigo;
    QString nome;
    QString contribuinte;
    Montante facturadoPeriodo;
    Montante pagoPeriodo;
    Montante facturado; // up to the end of the period
    Montante pago;
    Montante saldo() const { return facturado - pago; }
};

struct Resultado {
    bool semFornecedores = true; // no supplier matched the criteria
    std::vector<Linha> linhas;   // only suppliers with rows
};

Resultado calcula(QSqlDatabase& db, const ContasFornecedores::Criterios& criterios, Ordem ordem);

} // namespace BalanceteFornecedores
