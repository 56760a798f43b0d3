#pragma once

#include "tables/RegistosTabelas.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A cost centre by its exact code, letter case aside; nullopt when the table
// has no such code. Throws ErroBD when the table cannot be read.
namespace ConsultaCentroCusto {

std::optional<RegistoCentroCusto> procura(QSqlDatabase& db, const QString& codigo);

} // namespace ConsultaCentroCusto
