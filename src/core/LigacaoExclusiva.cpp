#include "core/LigacaoExclusiva.h"

#include "core/Sql.h"

#include <QSqlQuery>

LigacaoExclusiva::LigacaoExclusiva(const QString& caminho) : ligacao_(caminho)
{
    QSqlDatabase& d = ligacao_.db();
    // Another connection that has the file open keeps a shared lock on it;
    // waiting for the whole busy timeout would only delay the same answer.
    Sql::executa(d, QStringLiteral("PRAGMA busy_timeout=1000"));
    Sql::executa(d, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    // In exclusive locking mode the lock taken by the first write is kept
    // after the commit, until the connection closes.
    Sql::executa(d, QStringLiteral("BEGIN EXCLUSIVE"));
    Sql::executa(d, QStringLiteral("COMMIT"));
    Sql::executa(d, QStringLiteral("PRAGMA busy_timeout=5000"));
}

void LigacaoExclusiva::consolida()
{
    Sql::executa(ligacao_.db(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}
