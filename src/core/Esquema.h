#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The layout of a year database.
namespace Esquema {

// Creates a new, empty year database at the path with every table and index
// that a shipped database holds. The file is readable by its owner only. It
// is built under a scratch name in the same folder and given its name only
// when complete, so a creation cut short leaves no year file (the scratch it
// leaves is discarded by the next creation). Throws ErroBD when the file
// exists already or cannot be written; a failed creation leaves no file behind.
void criaBaseDadosAno(const QString& caminho);

// Runs a script of several statements on the connection.
void executaScript(QSqlDatabase& db, const QString& script);

// Names of the tables and of the indexes of the year's layout, as stored.
QStringList tabelas(QSqlDatabase& db);
QStringList indices(QSqlDatabase& db);

} // namespace Esquema
