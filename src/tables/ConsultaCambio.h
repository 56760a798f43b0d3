#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class LeiturasJuntas;

// An exchange rate by its exact currency code, letter case aside; nullopt
// when the table has no such code. Throws ErroBD when the table cannot be
// read or the rate is not an amount.
namespace ConsultaCambio {

struct Cambio {
    QString codigo;
    QString descricao;
    Montante valor; // the rate; a Null rate reads as 0
};

std::optional<Cambio> procura(QSqlDatabase& db, const QString& codigo);
// The same look-up joined to a save's other reads: `encontrado` holds the
// answer once they have run.
void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<Cambio>& encontrado);

} // namespace ConsultaCambio
