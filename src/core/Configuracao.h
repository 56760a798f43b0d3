#pragma once

#include "core/RegistoCarregado.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class LeiturasJuntas;

// The one settings record of a year database: the first row of configura.
namespace Configuracao {

// Reads the first record; nullopt when the table has none. Throws ErroBD when
// the table cannot be read.
std::optional<QSqlRecord> registo(QSqlDatabase& db);
// The same read joined to a save's others: `registo` holds it once they have
// run.
void registo(LeiturasJuntas& juntas, std::optional<QSqlRecord>& registo);

// The sign-on values (title, budget control and its flags, printer line,
// amount divisor) from the record. A missing record gives the defaults of a
// year without configuration (no flag carried over from a year signed on
// before); a field that holds no value gives its default.
void aplicaEntrada(const std::optional<QSqlRecord>& r);

// The budget control code (ControloOrcamental) of the first record, read now,
// as sign-on reads it: the first character of controlo, "A" when the table
// has no record or the field is blank. Throws ErroBD when the table cannot be
// read.
QString controlo(QSqlDatabase& db);
// The same read as a scalar subquery, for a statement that reads the code
// with other figures in one go, and the code from the value it gives.
QString controloSql();
QString controloDe(const QVariant& campo);

// The body's name (titulo) of the first record, read now, as a listing's
// header prints it: "" when the table has no record. Throws ErroBD when the
// table cannot be read.
QString titulo(QSqlDatabase& db);

// The five heading-level labels (trimmed; blank gives "Cap", "Div", "Subdiv",
// "Código", "Ali") and the four mail settings (as stored). A missing record
// gives the labels' defaults and leaves the mail settings as they were.
void aplicaRotulos(const std::optional<QSqlRecord>& r);

// Adds the record to an empty table with the values a missing record stands
// for, so that a year keeps its yearly budget control once the row exists.
// Returns false when the table already has a record.
bool criaSeVazio(QSqlDatabase& db);

// The first record as the configuration window loads it for a later save;
// nullopt when the table has none. Throws ErroBD when it cannot be read.
std::optional<RegistoCarregado> carrega(QSqlDatabase& db);

// The most characters a text field of the record holds (case-insensitive
// name); 0 for a field whose size nothing fixes and for fields not of text.
int tamanho(const QString& campo);

// The first of the fields (name -> value) whose text is longer than its
// field; empty when all fit.
QString campoExcedido(const QVariantMap& campos);

// Writes the fields (name -> value) into the loaded record together with the
// audit row of the change, in one transaction, and only if the record is
// still as loaded. Throws ErroBD, with nothing stored, when a text is longer
// than its field (TamanhoCampo::ErroCampoPequeno), when the record was
// changed or deleted since it was loaded (ErroBD::FicheiroBloqueado), or
// when the audit row or the record cannot be written.
void grava(QSqlDatabase& db, const RegistoCarregado& carregado, const QVariantMap& campos);

} // namespace Configuracao

// Reloads the heading-level labels and the mail settings from BaseDados
// through a connection of its own. Never fails its caller and shows nothing:
// values it cannot read keep (or, for the labels, take) their defaults.
void CarregaConfigura();

// One field of the first configura record of BaseDados, read through a
// connection of its own. Throws ErroBD for a missing database, an empty table
// or a field name the table lacks.
QVariant LeConfigura(const QString& campo);
