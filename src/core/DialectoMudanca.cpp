#include "core/DialectoMudanca.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"

#include <QSqlQuery>

#include <algorithm>

namespace DialectoMudanca {

QString inicio() { return QStringLiteral("START TRANSACTION ISOLATION LEVEL READ COMMITTED, READ WRITE"); }

void emTransaccao(QSqlDatabase& db, const std::function<void()>& trabalho, const QString& confirmacaoPerdida)
{
    Ligacao::retoma(db);
    Sql::executa(db, inicio());
    Ligacao::marcaTransaccao(db, Ligacao::Transaccao::Escrita);
    try {
        trabalho();
    } catch (...) {
        if (Dialecto::emTransaccao(db)) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        Ligacao::marcaTransaccao(db, Ligacao::Transaccao::Nenhuma);
        throw;
    }
    try {
        Sql::executa(db, QStringLiteral("COMMIT"));
    } catch (const ErroBD& e) {
        Ligacao::marcaTransaccao(db, Ligacao::Transaccao::Nenhuma);
        if (e.numero() != ErroBD::SemLigacaoServidor)
            throw;
        throw ErroBD(ErroBD::SemLigacaoServidor, confirmacaoPerdida).marcaDetalheVisivel();
    }
    Ligacao::marcaTransaccao(db, Ligacao::Transaccao::Nenhuma);
}

void tomaTabelas(QSqlDatabase& db, const QStringList& alteradas, const QStringList& escritas, int milissegundos)
{
    QString bloqueios;
    for (const QStringList* tabelas : {&alteradas, &escritas}) {
        if (tabelas->isEmpty())
            continue;
        for (const QString& t : *tabelas)
            Sql::exigeIdentificador(t);
        bloqueios += QStringLiteral("LOCK TABLE %1 IN %2 MODE; ")
                         .arg(tabelas->join(QStringLiteral(", ")),
                              tabelas == &alteradas ? QStringLiteral("ACCESS EXCLUSIVE") : QStringLiteral("EXCLUSIVE"));
    }
    if (bloqueios.isEmpty())
        return;
    // One statement under one time limit: a lock's own limit counts each
    // table apart. The limit is half the shortest wait before the server
    // looks for a deadlock (deadlock_timeout) that a session of the year may
    // have, so that a station that waits for a table held here while this
    // waits for one the station holds is never the one the server cancels:
    // this gives up first. A station's wait is not this session's where an
    // administrator set one for the year or for a role (ALTER DATABASE or
    // ALTER ROLE ... SET; a workstation may not set its own): the least of
    // this session's and of every such setting that applies in the year, in
    // the server's units (a bare number is milliseconds). Only the server's
    // own setting, where this session's role has a longer one, goes unseen. Each
    // statement a round trip of its own, so that the limit surely applies to
    // the one between them.
    Sql::executa(db,
                 QStringLiteral(
                     "SELECT set_config('statement_timeout', CAST(greatest(1, least(CAST(? AS INTEGER), "
                     "min(ms) / 2)) AS TEXT), true) FROM ("
                     "SELECT CAST(setting AS INTEGER) AS ms FROM pg_settings WHERE name = 'deadlock_timeout' "
                     "UNION ALL SELECT CASE WHEN trim(v) ~ '^[0-9]+$' THEN CAST(v AS INTEGER) "
                     "ELSE CAST(extract(epoch FROM CAST(v AS interval)) * 1000 AS INTEGER) END "
                     "FROM pg_db_role_setting s CROSS JOIN unnest(s.setconfig) AS c(definicao) "
                     "CROSS JOIN LATERAL (SELECT substr(c.definicao, strpos(c.definicao, '=') + 1) AS v) x "
                     "WHERE lower(split_part(c.definicao, '=', 1)) = 'deadlock_timeout' AND s.setdatabase IN "
                     "(0, (SELECT oid FROM pg_database WHERE datname = current_database()))) t"),
                 {std::max(milissegundos, 1)});
    PontoParagem::passa("actualizacao.toma");
    Sql::executa(db, QStringLiteral("DO $$BEGIN %1END$$").arg(bloqueios));
    Sql::executa(db, QStringLiteral("SET LOCAL statement_timeout TO DEFAULT"));
}

} // namespace DialectoMudanca
