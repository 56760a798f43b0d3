#include "core/Dialecto.h"

#include "core/Sql.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

// A server's maintenance: its maintenance database, and the checking and
// tidying of a year's tables in place by the server's own means.

const QString& Dialecto::baseManutencao()
{
    static const QString nome = QStringLiteral("postgres");
    return nome;
}

bool Dialecto::outrosLigados(QSqlDatabase& db)
{
    // A session its client closed a moment ago (this program's own, let go
    // just before the question) is still leaving the server: asked again
    // for half a second before the answer is yes.
    const QString sql = QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname = current_database() "
                                       "AND pid <> pg_backend_pid() AND backend_type = 'client backend'");
    QElapsedTimer relogio;
    relogio.start();
    while (Sql::existe(db, sql)) {
        if (relogio.elapsed() >= 500)
            return true;
        QThread::msleep(10);
    }
    return false;
}

void Dialecto::limpaTabela(QSqlDatabase& db, const QString& tabela)
{
    Sql::exigeIdentificador(tabela);
    Sql::executa(db, QStringLiteral("VACUUM (ANALYZE) publ.%1").arg(tabela));
}

// Making an extension is the server administrator's right: a program without
// it goes without the check, as a server set up without its package does.
QString Dialecto::esquemaVerificacaoIndices(QSqlDatabase& db)
{
    try {
        Sql::executa(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck SCHEMA public"));
    } catch (const ErroBD&) {
        // No right to make it, or not installed: the check is skipped.
    }
    const QString esquema = Sql::texto(Sql::valor(
        db, QStringLiteral("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
                           "WHERE e.extname = 'amcheck'")));
    return Sql::identificadorValido(esquema) ? esquema : QString();
}

QStringList Dialecto::indicesVerificaveis(QSqlDatabase& db)
{
    QStringList indices;
    Sql::percorre(db,
                  QStringLiteral("SELECT c.relname FROM pg_index x JOIN pg_class c ON c.oid = x.indexrelid "
                                 "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_am a ON a.oid = c.relam "
                                 "WHERE n.nspname = 'publ' AND a.amname = 'btree' ORDER BY c.relname"),
                  {}, [&](const QSqlQuery& q) { indices << Sql::texto(q.value(0)); });
    return indices;
}

void Dialecto::verificaIndice(QSqlDatabase& db, const QString& esquema, const QString& indice)
{
    Sql::exigeIdentificador(esquema);
    Sql::executa(db,
                 QStringLiteral("SELECT %1.bt_index_check(c.oid) FROM pg_class c JOIN pg_namespace n "
                                "ON n.oid = c.relnamespace WHERE n.nspname = 'publ' AND c.relname = ?")
                     .arg(esquema),
                 {indice});
}

void Dialecto::reconstroiIndice(QSqlDatabase& db, const QString& indice)
{
    Sql::exigeIdentificador(indice);
    Sql::executa(db, QStringLiteral("REINDEX INDEX publ.%1").arg(indice));
}
