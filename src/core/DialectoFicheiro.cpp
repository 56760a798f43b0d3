#include "core/Dialecto.h"

#include "core/HandleSqlite.h"
#include "core/Sql.h"

#include <sqlite3.h>

// What only a year's file undergoes, through the file engine's own
// statements and calls: its scripts, its log, its compaction, check and
// page-for-page copy, and holding it alone.

const char* Dialecto::opcoesFicheiro()
{
    // The wait for another connection's lock is the program's bound
    // (limiteBloqueioMs), set as the connection is prepared.
    return "PRAGMA journal_mode=WAL;"
           "PRAGMA foreign_keys=OFF;"
           // Each commit is on the disk before it is reported saved. With
           // WAL, NORMAL would skip that and could lose the last commits on
           // a power cut.
           "PRAGMA synchronous=FULL;";
}

// A year file runs to a few hundred megabytes. Pages are read through a
// memory map (held by the system's file cache) instead of one read call and
// one copy each; writes still go through ordinary file writes, so a full
// disk is still an error, not a signal. A larger page cache keeps a bulk
// write's index pages in memory until the commit. Temporary tables and sorts
// stay in files (the engine's default): in memory, one big listing could take
// as much as the file holds.
const char* Dialecto::opcoesFicheiroEmUso()
{
    return "PRAGMA mmap_size=1073741824;"
           "PRAGMA cache_size=-16384;";
}

QByteArray Dialecto::opcoesFicheiroNovo(int tamanhoPagina)
{
    QByteArray sql;
    if (tamanhoPagina > 0)
        sql = "PRAGMA page_size=" + QByteArray::number(tamanhoPagina) + ";";
    return sql + "PRAGMA journal_mode=WAL;";
}

void Dialecto::executaScript(QSqlDatabase& db, const QString& script)
{
    sqlite3* h = handleSqlite(db);
    if (!h)
        throw ErroBD(ErroBD::ProblemaBaseDados, QStringLiteral("Ligação sem base de dados"));
    char* erro = nullptr;
    const int rc = sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &erro);
    sqlite3_free(erro); // the handle keeps the failure's message
    if (rc != SQLITE_OK)
        throw erroSqlite(h, sqlite3_extended_errcode(h));
}

void Dialecto::consolida(QSqlDatabase& db) { Sql::executa(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); }

void Dialecto::compactaPara(QSqlDatabase& db, const QString& destino)
{
    Sql::executa(db, QStringLiteral("VACUUM INTO ?"), {destino});
}

QString Dialecto::verificacaoFicheiro(QSqlDatabase& db)
{
    return Sql::texto(Sql::valor(db, QStringLiteral("PRAGMA integrity_check")));
}

int Dialecto::tamanhoPagina(QSqlDatabase& db)
{
    return int(Sql::inteiro(Sql::valor(db, QStringLiteral("PRAGMA page_size"))));
}

void Dialecto::semMapa(QSqlDatabase& db) { Sql::executa(db, QStringLiteral("PRAGMA mmap_size=0")); }

void Dialecto::reconstroiIndices(QSqlDatabase& db) { Sql::executa(db, QStringLiteral("REINDEX")); }

void Dialecto::tomaSo(QSqlDatabase& db)
{
    // Another connection that has the file open keeps a shared lock on it;
    // waiting for the whole busy timeout would only delay the same answer.
    Sql::executa(db, QStringLiteral("PRAGMA busy_timeout=1000"));
    Sql::executa(db, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    // In exclusive locking mode the lock taken by the first write is kept
    // after the commit, until the connection closes.
    Sql::executa(db, QStringLiteral("BEGIN EXCLUSIVE"));
    Sql::executa(db, QStringLiteral("COMMIT"));
    Sql::executa(db, QStringLiteral("PRAGMA busy_timeout=%1").arg(limiteBloqueioMs()));
}

void Dialecto::escreveSobre(QSqlDatabase& origem, QSqlDatabase& destino, const std::function<void()>& aoComecar)
{
    sqlite3* de = handleSqlite(origem);
    sqlite3* para = handleSqlite(destino);
    sqlite3_backup* copia = sqlite3_backup_init(para, "main", de, "main");
    if (!copia)
        throw erroSqlite(para, sqlite3_extended_errcode(para));
    int rc;
    bool primeiro = true;
    do {
        rc = sqlite3_backup_step(copia, 64);
        if (primeiro && aoComecar) {
            primeiro = false;
            aoComecar();
        }
    } while (rc == SQLITE_OK);
    sqlite3_backup_finish(copia);
    if (rc != SQLITE_DONE)
        throw erroSqlite(para, rc);
}
