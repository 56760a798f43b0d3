#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The one settings record of a year database: the first row of configura.
namespace Configuracao {

// Reads the first record; nullopt when the table has none. Throws ErroBD when
// the table cannot be read.
std::optional<QSqlRecord> registo(QSqlDatabase& db);

// The sign-on values (title, budget control and its flags, printer line,
// amount divisor) from the record. A missing record gives the defaults of a
// year without configuration (no flag carried over from a year signed on
// before); a field that holds no value gives its default.
void aplicaEntrada(const std::optional<QSqlRecord>& r);

// The five heading-level labels (trimmed; blank gives "Cap", "Div", "Subdiv",
// "Código", "Ali") and the four mail settings (as stored). A missing record
// gives the labels' defaults and leaves the mail settings as they were.
void aplicaRotulos(const std::optional<QSqlRecord>& r);

// Adds the record to an empty table with the values a missing record stands
// for, so that a year keeps its yearly budget control once the row exists.
// Returns false when the table already has a record.
bool criaSeVazio(QSqlDatabase& db);

// Writes the fields (name -> value) into the first record together with the
// audit row of the change, in one transaction. Throws ErroBD when either
// cannot be written (nothing is then stored) or when there is no record.
void grava(QSqlDatabase& db, const QVariantMap& campos);

} // namespace Configuracao

// Reloads the heading-level labels and the mail settings from BaseDados
// through a connection of its own. Never fails its caller and shows nothing:
// values it cannot read keep (or, for the labels, take) their defaults.
void CarregaConfigura();

// One field of the first configura record of BaseDados, read through a
// connection of its own. Throws ErroBD for a missing database, an empty table
// or a field name the table lacks.
QVariant LeConfigura(const QString& campo);
