#include "core/LigacaoExclusiva.h"

#include "core/Dialecto.h"
#include "core/LigacaoLeitura.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace {

// The program's own shared read connection would hold the file too.
const QString& semLeituraPartilhada(const QString& caminho)
{
    Dialecto::doLocal(caminho).exigeFicheiro(QStringLiteral("Esta operação, que precisa da base de dados só para si,"));
    LigacaoLeitura::fecha();
    return caminho;
}

} // namespace

LigacaoExclusiva::LigacaoExclusiva(const QString& caminho) : ligacao_(semLeituraPartilhada(caminho))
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
