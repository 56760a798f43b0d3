#include "core/DialectoMudanca.h"

#include "core/PontoParagem.h"
#include "core/Sql.h"

#include <algorithm>

namespace DialectoMudanca {

QString inicio() { return QStringLiteral("START TRANSACTION ISOLATION LEVEL READ COMMITTED, READ WRITE"); }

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
    // table apart. The limit is half the server's wait before it looks for a
    // deadlock (deadlock_timeout, in milliseconds there), as the server sets
    // it for the year's sessions, the stations' with this one: a station
    // that waits for a table held here while this waits for one the station
    // holds is never the one the server cancels, this gives up first. Each
    // statement a round trip of its own, so that the limit surely applies to
    // the one between them.
    Sql::executa(db, QStringLiteral("SELECT set_config('statement_timeout', CAST(greatest(1, least("
                                     "CAST(? AS INTEGER), CAST(setting AS INTEGER) / 2)) AS TEXT), true) "
                                     "FROM pg_settings WHERE name = 'deadlock_timeout'"),
                 {std::max(milissegundos, 1)});
    PontoParagem::passa("actualizacao.toma");
    Sql::executa(db, QStringLiteral("DO $$BEGIN %1END$$").arg(bloqueios));
    Sql::executa(db, QStringLiteral("SET LOCAL statement_timeout TO DEFAULT"));
}

} // namespace DialectoMudanca
