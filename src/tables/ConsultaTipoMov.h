#pragma once

#include "tables/RegistosTabelas.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class LeiturasJuntas;

// A movement type by its exact code, letter case aside; nullopt when the
// table has no such code. Throws ErroBD when the table cannot be read.
namespace ConsultaTipoMov {

std::optional<RegistoTipoMov> procura(QSqlDatabase& db, const QString& codigo);
// The same look-up joined to a save's other reads: `encontrado` holds the
// answer once they have run.
void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<RegistoTipoMov>& encontrado);

} // namespace ConsultaTipoMov
