#pragma once

#include "tables/RegistosTabelas.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A movement type by its exact code, letter case aside; nullopt when the
// table has no such code. Throws ErroBD when the table cannot be read.
namespace ConsultaTipoMov {

std::optional<RegistoTipoMov> procura(QSqlDatabase& db, const QString& codigo);

} // namespace ConsultaTipoMov
