#pragma once

#include <QSqlDatabase>

struct sqlite3;

// The engine's own handle behind an open connection, for the few calls Qt
// does not offer (backup, exact copies of values). Null when there is none.
sqlite3* handleSqlite(const QSqlDatabase& db);
