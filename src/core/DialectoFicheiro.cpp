#include "core/Dialecto.h"

#include "core/Sql.h"

// What only a year's file undergoes, through the file engine's own
// statements.

int Dialecto::tamanhoPagina(QSqlDatabase& db)
{
    return int(Sql::inteiro(Sql::valor(db, QStringLiteral("PRAGMA page_size"))));
}

void Dialecto::reconstroiIndices(QSqlDatabase& db) { Sql::executa(db, QStringLiteral("REINDEX")); }
