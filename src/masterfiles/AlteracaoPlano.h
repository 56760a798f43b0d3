#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Replaces the leading part of heading codes by another of the same length,
// in the chart and in every table that holds the chart's headings.
namespace AlteracaoPlano {

// The refusal of an origin and destination typed by the user (both trimmed
// by the caller), or nullopt when the recoding may be asked for.
std::optional<QString> recusa(const QString& origem, const QString& destino);

// Rewrites, in one transaction, every heading of the chart whose code begins
// with `origem` (exactly, case counting) and the rows of movplano, movfor,
// movfolha, folhaobs, recibos and ligacao that carry it. A failure (a new
// code that clashes with another heading, a missing table) throws ErroBD and
// leaves the file as it was. Returns how many headings were recoded.
int recodifica(QSqlDatabase& db, const QString& origem, const QString& destino);

} // namespace AlteracaoPlano
