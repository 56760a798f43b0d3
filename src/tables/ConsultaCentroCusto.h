#pragma once

#include "tables/RegistosTabelas.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class LeiturasJuntas;

// A cost centre by its exact code, letter case aside; nullopt when the table
// has no such code. Throws ErroBD when the table cannot be read.
namespace ConsultaCentroCusto {

std::optional<RegistoCentroCusto> procura(QSqlDatabase& db, const QString& codigo);
// The same look-up joined to a save's other reads: `encontrado` holds the
// answer once they have run.
void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<RegistoCentroCusto>& encontrado);

} // namespace ConsultaCentroCusto
