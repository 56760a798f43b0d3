#pragma once

#include "core/RegistoCarregado.h"
#include "core/RegrasTabela.h"

#include <QSqlRecord>
#include <QVariantMap>

#include <optional>

// A row a maintenance window saved, as its table would list it: the values
// the window wrote over the row it changed (`alterado`, its key kept as
// loaded), or, for a new row, over an empty row of the table's columns
// (those of `listada`, any row as listed, when there is one) with its code as
// stored. What the window shows of the save when the table cannot be read
// again after it.
QSqlRecord registoGravado(const RegrasTabela& regras, const QVariantMap& valores,
                          const std::optional<RegistoCarregado>& alterado, const QSqlRecord& listada);
