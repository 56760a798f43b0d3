#include "core/Dialecto.h"

#include <QRegularExpression>

namespace {

// The running server: its cluster, the cluster's history and the start of
// the server process. A copy of the cluster (a backup restored, a standby
// promoted before its first checkpoint) shares the first two, and may have
// run transactions of its own under the same ids since; none shares the
// third, nor does the same server started again. Read from the control
// file, and the start from the server's memory, which any role may.
constexpr char IdentidadeServidor[] =
    "(SELECT s.system_identifier || '/' || c.timeline_id || '/' || extract(epoch FROM pg_postmaster_start_time()) "
    "FROM pg_control_system() s, pg_control_checkpoint() c)";

// Where a server year keeps the marks of the writes made on it: a table of
// a schema of its own, apart from the year's layout (which copies, exports
// and the year change go through table by table).
#define PUBL_ESQUEMA_MARCAS "publ_gravacoes"
#define PUBL_TABELA_MARCAS "marcas"
#define PUBL_TABELA_ESPERAS "esperas"
constexpr char TabelaMarcas[] = PUBL_ESQUEMA_MARCAS "." PUBL_TABELA_MARCAS;
constexpr char EsquemaMarcas[] = PUBL_ESQUEMA_MARCAS;
// Beside it, the waits of stalled sessions the year's stations have seen,
// each with when it was first seen (terminaSessoesParadas): every station's
// sightings count, whichever process or workstation made them.
constexpr char TabelaEsperas[] = PUBL_ESQUEMA_MARCAS "." PUBL_TABELA_ESPERAS;
// Those tables in the catalogue, which any role may read: whether the year
// has them, and whether the session may also use them as a workstation does.
#define PUBL_NO_CATALOGO(tabela)                                                                                       \
    "SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "                                          \
    "WHERE n.nspname = '" PUBL_ESQUEMA_MARCAS "' AND c.relname = '" tabela "'"
constexpr char ExistemMarcas[] = "EXISTS (" PUBL_NO_CATALOGO(PUBL_TABELA_MARCAS) ")";
constexpr char ExistemEsperas[] = "EXISTS (" PUBL_NO_CATALOGO(PUBL_TABELA_ESPERAS) ")";
constexpr char MarcasDaSessao[] = "EXISTS (" PUBL_NO_CATALOGO(PUBL_TABELA_MARCAS)
                                  " AND has_schema_privilege(c.relnamespace, 'USAGE') "
                                  "AND has_table_privilege(c.oid, 'INSERT') AND has_table_privilege(c.oid, 'SELECT'))";
constexpr char EsperasDaSessao[] = "SELECT EXISTS (" PUBL_NO_CATALOGO(PUBL_TABELA_ESPERAS)
                                   " AND has_schema_privilege(c.relnamespace, 'USAGE') "
                                   "AND has_table_privilege(c.oid, 'SELECT') AND has_table_privilege(c.oid, 'INSERT') "
                                   "AND has_table_privilege(c.oid, 'DELETE'))";
#undef PUBL_NO_CATALOGO
#undef PUBL_ESQUEMA_MARCAS
#undef PUBL_TABELA_MARCAS
#undef PUBL_TABELA_ESPERAS

} // namespace

QString Dialecto::inicioFicheiro(bool escrita)
{
    return escrita ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN DEFERRED");
}

QString Dialecto::inicioLeituraServidor()
{
    return QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

QStringList Dialecto::inicioEscritaServidor(bool identidade, bool marcas)
{
    // Whether the session may write a mark and look it up: the table there
    // and its rights (false for a year laid out before the marks).
    return {QStringLiteral("START TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ WRITE"),
            QStringLiteral("SELECT pg_current_xact_id(), %1, %2")
                .arg(identidade ? QLatin1String(IdentidadeServidor) : QLatin1String("NULL"),
                     marcas ? QLatin1String(MarcasDaSessao) : QLatin1String("NULL"))};
}

QString Dialecto::marcaGravacao()
{
    // A plain insert of a new key: it reads nothing, so the other stations'
    // serializable writes meet no conflict in it.
    return QStringLiteral("INSERT INTO %1 (marca) VALUES (?)").arg(QLatin1String(TabelaMarcas));
}

QString Dialecto::desfechoTransaccao(bool marca)
{
    // A server without the marks fails the look-up of one: it cannot hold it.
    // A standby, in recovery or promoted, is another server by its start.
    return QStringLiteral("SELECT CASE WHEN %1 = ? THEN pg_xact_status(CAST(? AS xid8)) END, %2")
        .arg(QLatin1String(IdentidadeServidor),
             marca ? QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE marca = CAST(? AS BIGINT))")
                         .arg(QLatin1String(TabelaMarcas))
                   : QStringLiteral("false"));
}

QStringList Dialecto::criacaoMarcasGravacao()
{
    // Each only where it is missing: a year of a release that kept marks
    // and no waits gets the waits' table alone.
    return {QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(QLatin1String(EsquemaMarcas)),
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (marca BIGINT PRIMARY KEY)").arg(QLatin1String(TabelaMarcas)),
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (espera TEXT PRIMARY KEY, vista BIGINT NOT NULL)")
                .arg(QLatin1String(TabelaEsperas))};
}

QLatin1String Dialecto::existemMarcasGravacao() { return QLatin1String(ExistemMarcas); }

QLatin1String Dialecto::existemEsperasParadas() { return QLatin1String(ExistemEsperas); }

QString Dialecto::direitosMarcasGravacao(bool escreve)
{
    // Added to and read, never changed: a mark stands for a save made.
    return QStringLiteral("GRANT USAGE ON SCHEMA %2 TO %1;"
                          "REVOKE CREATE ON SCHEMA %2 FROM %1 CASCADE;"
                          "REVOKE ALL ON %3 FROM %1 CASCADE;"
                          "GRANT %4 ON %3 TO %1;")
        .arg(QStringLiteral("%1"), QLatin1String(EsquemaMarcas), QLatin1String(TabelaMarcas),
             escreve ? QStringLiteral("SELECT, INSERT") : QStringLiteral("SELECT"));
}

QString Dialecto::direitosEsperasParadas(bool escreve)
{
    // A sighting is added once, read, and deleted once its wait is over;
    // never changed, so that its first time stays. A year's copy, where
    // nothing is saved, needs none.
    return QStringLiteral("GRANT USAGE ON SCHEMA %2 TO %1;"
                          "REVOKE CREATE ON SCHEMA %2 FROM %1 CASCADE;"
                          "REVOKE ALL ON %3 FROM %1 CASCADE;%4")
        .arg(QStringLiteral("%1"), QLatin1String(EsquemaMarcas), QLatin1String(TabelaEsperas),
             escreve ? QStringLiteral("GRANT SELECT, INSERT, DELETE ON %1 TO %2;")
                           .arg(QLatin1String(TabelaEsperas), QStringLiteral("%1"))
                     : QString());
}

bool Dialecto::tabelaDasGravacoes(const QString& qualificada)
{
    return qualificada.startsWith(QLatin1String(EsquemaMarcas) + u'.', Qt::CaseInsensitive);
}

QString Dialecto::esperasParadasDaSessao() { return QLatin1String(EsperasDaSessao); }

QString Dialecto::terminaProcesso()
{
    return QStringLiteral("SELECT pg_terminate_backend(pid, 1000) FROM pg_stat_activity "
                          "WHERE pid = ? AND application_name = ? AND pid <> pg_backend_pid()");
}

// Whether the server shows this session what the session `s` (a row of
// pg_stat_activity) does: its state, its wait, its start. It shows them to
// a role with the rights of the other's, or of pg_read_all_stats; to any
// other, the process, its user and its application_name only.
#define PUBL_MOSTRADA(s) "(pg_has_role(" s ".usesysid, 'USAGE') OR pg_has_role('pg_read_all_stats', 'USAGE'))"
// Whether this session may end the session `s`: with the rights of its
// role, or of pg_signal_backend; a superuser's, as a superuser only.
#define PUBL_TERMINAVEL(s)                                                                                            \
    "((pg_has_role(" s ".usesysid, 'USAGE') OR pg_has_role('pg_signal_backend', 'USAGE')) "                           \
    "AND (NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.oid = " s ".usesysid AND r.rolsuper) "                        \
    "OR EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = current_user AND r.rolsuper)))"
// The program's sessions of the year that this session is shown, waiting
// for their workstation's next message while running (not idle between
// round trips, which the server's own bound ends), in a transaction of their
// own that wrote: a pipeline cut short, or a COPY whose rows stopped coming.
// A session sending a result (ClientWrite) or running a statement waits for
// something else, and is never one. Those it may not end are seen, and
// noted, all the same: the note counts for the stations that may.
#define PUBL_SESSOES_PARADAS                                                                                          \
    " FROM pg_stat_activity a LEFT JOIN pg_stat_progress_copy p ON p.pid = a.pid "                                    \
    "WHERE a.datname = current_database() AND a.pid <> pg_backend_pid() AND a.application_name LIKE 'publ-%' "        \
    "AND a.state = 'active' AND a.wait_event_type = 'Client' AND a.wait_event = 'ClientRead' "                        \
    "AND a.backend_xid IS NOT NULL AND " PUBL_MOSTRADA("a")
// Each wait by what moves whenever its session does: the process and its
// start (the session), when it last began on a message (state_change, moved
// by every statement, every step of a pipeline), and what a COPY has taken
// in so far (its rows move neither of the others). The same text seen later
// is a session that has not moved in between.
#define PUBL_SESSAO "a.pid || '/' || extract(epoch FROM a.backend_start)"
#define PUBL_ESPERA_SESSAO                                                                                            \
    "concat_ws('/', " PUBL_SESSAO ", extract(epoch FROM a.state_change), p.bytes_processed, p.tuples_processed)"

QString Dialecto::sessoesParadas()
{
    return QStringLiteral("SELECT " PUBL_ESPERA_SESSAO
                          ", CAST(extract(epoch FROM clock_timestamp()) * 1000 AS BIGINT), " PUBL_TERMINAVEL("a")
                              PUBL_SESSOES_PARADAS);
}

QString Dialecto::vistasParadas()
{
    // One statement, in its own transaction: the waits seen now, each added
    // with the server's time unless a station saw it before; the sightings
    // of waits over deleted, but those of sessions this one may not judge
    // (another role's, whose state it is not shown). Then each wait with
    // its first sighting (now when it is new), the time now, whether it is
    // new, whether the same session was seen waiting otherwise before (it
    // moved since, and is no stalled one), and whether this session may end
    // it.
    return QStringLiteral(
               "WITH agora AS MATERIALIZED (SELECT " PUBL_ESPERA_SESSAO " AS espera, " PUBL_SESSAO
               " AS sessao, " PUBL_TERMINAVEL("a") " AS terminavel" PUBL_SESSOES_PARADAS "), "
               "relogio AS (SELECT CAST(extract(epoch FROM statement_timestamp()) * 1000 AS BIGINT) AS ms), "
               "novas AS (INSERT INTO %1 (espera, vista) SELECT espera, ms FROM agora, relogio "
               "ON CONFLICT (espera) DO NOTHING), "
               "idas AS (DELETE FROM %1 v WHERE NOT EXISTS (SELECT 1 FROM agora WHERE agora.espera = v.espera) "
               "AND NOT EXISTS (SELECT 1 FROM pg_stat_activity o WHERE CAST(o.pid AS TEXT) = split_part(v.espera, "
               "'/', 1) AND NOT " PUBL_MOSTRADA("o") ")) "
               "SELECT a.espera, COALESCE(v.vista, r.ms), r.ms, v.vista IS NULL, v.vista IS NULL AND EXISTS "
               "(SELECT 1 FROM %1 w WHERE starts_with(w.espera, a.sessao || '/') AND w.espera <> a.espera), "
               "a.terminavel "
               "FROM agora a CROSS JOIN relogio r LEFT JOIN %1 v ON v.espera = a.espera")
        .arg(QLatin1String(TabelaEsperas));
}

QString Dialecto::terminaParada()
{
    // Read again in the statement that signals, in a transaction of its own
    // (the server's view of its sessions is taken afresh in each): a session
    // that moved since it was seen is left alone. Only the instant between
    // that reading and the signal remains. Not waited for: the write run
    // again waits for the lock, which the session lets go as it ends.
    // One it may not end is not signalled (the server would fail the look).
    return QStringLiteral("SELECT pg_terminate_backend(a.pid)" PUBL_SESSOES_PARADAS " AND " PUBL_TERMINAVEL("a")
                          " AND " PUBL_ESPERA_SESSAO " = ?");
}

std::optional<Dialecto::EsperaBloqueio> Dialecto::esperaBloqueio(const QString& mensagem)
{
    // The context the server gives a wait for a row's transaction: "while
    // updating tuple (0,7) in relation "bancos"" (deleting, locking, inserting
    // an index tuple, ...), in the server's language: the place is written
    // alike in all, the name quoted, before or after it. A wait for a whole
    // table, or for a row's turn behind another session waiting for it,
    // names none.
    static const QRegularExpression lugar(QStringLiteral(R"(\((\d+),\s*(\d+)\))"));
    static const QRegularExpression nome(QStringLiteral(
        R"(["\x{201C}\x{201E}\x{AB}\x{BB}]\s*([A-Za-z_][A-Za-z0-9_]*)\s*["\x{201D}\x{201C}\x{BB}\x{AB}])"));
    for (const QStringView linha : QStringView(mensagem).split(u'\n')) {
        const QRegularExpressionMatch l = lugar.match(linha);
        if (!l.hasMatch())
            continue;
        const QRegularExpressionMatch n = nome.match(linha);
        if (!n.hasMatch())
            return std::nullopt;
        return EsperaBloqueio{QLatin1Char('"') + n.captured(1) + QLatin1Char('"'),
                              QStringLiteral("(%1,%2)").arg(l.captured(1), l.captured(2))};
    }
    return std::nullopt;
}

QString Dialecto::relacaoBloqueio()
{
    return QStringLiteral("SELECT c.relkind = 'i', quote_ident(n.nspname) || '.' || quote_ident(t.relname), t.oid "
                          "FROM pg_class c LEFT JOIN pg_index i ON i.indexrelid = c.oid "
                          "JOIN pg_class t ON t.oid = COALESCE(i.indrelid, c.oid) "
                          "JOIN pg_namespace n ON n.oid = t.relnamespace "
                          "WHERE c.oid = to_regclass(?) AND t.relkind IN ('r', 'p')");
}

// The server's locks at one instant (each reading of pg_locks is another).
#define PUBL_TRINCOS "t AS MATERIALIZED (SELECT pid, locktype, database, relation, transactionid, mode, granted FROM pg_locks)"
// A transaction's own lock on its id, held by its session (by the top
// one's for a subtransaction's).
#define PUBL_TRANSACCAO_DE(trinco) trinco ".locktype = 'transactionid' AND " trinco ".mode = 'ExclusiveLock' AND " trinco ".granted"
// A holder's row, its session's activity joined as `a` (none once it
// ended): the session as the waits name it, the session for a person
// (`dita`, the statement's placeholder for sessaoDita), how long ago its
// transaction began, whether it waits for a lock, what it holds; whether
// the server hides from this session what it does, and its user.
#define PUBL_TITULAR(dita, espera, retido)                                                                            \
    PUBL_SESSAO ", " dita ", CAST(extract(epoch FROM clock_timestamp() - a.xact_start) * 1000 AS BIGINT), " espera    \
    ", " retido ", a.pid IS NOT NULL AND NOT " PUBL_MOSTRADA("a") ", a.usename"

QString Dialecto::titularesLinha(const QString& tabela)
{
    // The row's lock is its xmax: one transaction's id, or, where several
    // share the lock, a multixact's, whose members hold it. The two numbers
    // share their range: one a session holds as its transaction is one;
    // otherwise it is read as a multixact, only within the multixacts that
    // exist (asked of any other, the server fails). A row version another
    // transaction replaced and committed is no longer seen: free.
    return QStringLiteral(
               "WITH " PUBL_TRINCOS ", linha AS (SELECT xmax AS x FROM ONLY %1 WHERE ctid = CAST(? AS tid)), "
               "donos AS (SELECT x FROM linha UNION ALL SELECT m.xid FROM linha, pg_get_multixact_members(CASE WHEN "
               "NOT EXISTS (SELECT 1 FROM t WHERE " PUBL_TRANSACCAO_DE("t") " AND t.transactionid = linha.x) "
               "AND mxid_age(linha.x) > 0 "
               "AND mxid_age(linha.x) <= (SELECT max(mxid_age(datminmxid)) FROM pg_database) THEN linha.x END) m) "
               "SELECT DISTINCT ON (t.pid) " PUBL_TITULAR("%2", "false", "CAST(NULL AS TEXT)")
               " FROM t LEFT JOIN pg_stat_activity a ON a.pid = t.pid WHERE " PUBL_TRANSACCAO_DE("t")
               " AND EXISTS (SELECT 1 FROM donos WHERE donos.x = t.transactionid)")
        .arg(tabela, sessaoDita());
}

QString Dialecto::titularesChave()
{
    // Every transaction that wrote in the table and has not ended, and
    // whether it waits for a lock itself: a save waiting for the same key as
    // the one that met it holds none of it.
    return QStringLiteral(
               "WITH " PUBL_TRINCOS ", escritas AS (SELECT DISTINCT e.pid FROM t e "
               "WHERE e.locktype = 'relation' AND e.relation = CAST(? AS oid) AND e.granted "
               "AND e.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
               "AND e.mode IN ('RowExclusiveLock', 'ShareRowExclusiveLock', 'ExclusiveLock', 'AccessExclusiveLock') "
               "AND e.pid <> pg_backend_pid() "
               "AND EXISTS (SELECT 1 FROM t x WHERE x.pid = e.pid AND " PUBL_TRANSACCAO_DE("x") ")) "
               "SELECT " PUBL_TITULAR("%1", "EXISTS (SELECT 1 FROM t w WHERE w.pid = e.pid AND NOT w.granted)",
                                      "CAST(NULL AS TEXT)")
               " FROM escritas e LEFT JOIN pg_stat_activity a ON a.pid = e.pid")
        .arg(sessaoDita());
}

QString Dialecto::titularesTabelas()
{
    // What keeps a lock of a table from being had is a lock another session
    // was granted on it in a mode that conflicts: with a table wanted alone
    // (ACCESS EXCLUSIVE), any; with one wanted for writing while others read
    // (EXCLUSIVE), any but a plain read's (ACCESS SHARE). The sessions
    // queued for it before this one hold nothing, and are none of them.
    return QStringLiteral(
               "WITH t AS MATERIALIZED (SELECT pid, relation, mode FROM pg_locks WHERE locktype = 'relation' "
               "AND granted AND pid <> pg_backend_pid() "
               "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())), "
               "pedidas AS (SELECT to_regclass(n) AS relacao, true AS so FROM unnest(CAST(? AS TEXT[])) n "
               "UNION ALL SELECT to_regclass(n), false FROM unnest(CAST(? AS TEXT[])) n) "
               "SELECT " PUBL_TITULAR("%1", "false", "string_agg(DISTINCT c.relname, ', ' ORDER BY c.relname)")
               " FROM t JOIN pedidas p ON p.relacao = t.relation AND (p.so OR t.mode <> 'AccessShareLock') "
               "JOIN pg_class c ON c.oid = t.relation LEFT JOIN pg_stat_activity a ON a.pid = t.pid "
               "GROUP BY t.pid, a.pid, a.backend_start, a.usesysid, a.usename, a.datname, a.client_addr, a.xact_start")
        .arg(sessaoDita());
}

QString Dialecto::colunaNoLugar(const QString& tabela, const QString& coluna)
{
    return QStringLiteral("SELECT %2 FROM ONLY %1 WHERE ctid = CAST(? AS tid)").arg(tabela, coluna);
}

#undef PUBL_TITULAR
#undef PUBL_TRANSACCAO_DE
#undef PUBL_TRINCOS
#undef PUBL_ESPERA_SESSAO
#undef PUBL_SESSAO
#undef PUBL_SESSOES_PARADAS
#undef PUBL_TERMINAVEL
#undef PUBL_MOSTRADA
