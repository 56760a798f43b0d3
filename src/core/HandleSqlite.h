#pragma once

#include <QSqlDatabase>

class QSqlDriver;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

// The engine's own handle behind an open connection, for the few calls Qt
// does not offer (backup, exact copies of values). Null when there is none.
// Part of the binding layer: it reaches the file engine's handle and
// statements, and runs no statement of its own.
sqlite3* handleSqlite(const QSqlDatabase& db);
sqlite3* handleSqlite(const QSqlDriver* driver);

// The engine's statement behind a query Qt's SQLite driver prepared. Null
// when there is none: another driver's query, or a statement finalized.
sqlite3_stmt* instrucaoSqlite(const QSqlQuery& q);
