#include "core/Dialecto.h"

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
constexpr char TabelaMarcas[] = PUBL_ESQUEMA_MARCAS "." PUBL_TABELA_MARCAS;
constexpr char EsquemaMarcas[] = PUBL_ESQUEMA_MARCAS;
// That table in the catalogue, which any role may read: whether the year has
// it, and whether the session may also add marks to it and look them up.
#define PUBL_MARCAS_NO_CATALOGO                                                                                        \
    "SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "                                          \
    "WHERE n.nspname = '" PUBL_ESQUEMA_MARCAS "' AND c.relname = '" PUBL_TABELA_MARCAS "'"
constexpr char ExistemMarcas[] = "EXISTS (" PUBL_MARCAS_NO_CATALOGO ")";
constexpr char MarcasDaSessao[] = "EXISTS (" PUBL_MARCAS_NO_CATALOGO
                                  " AND has_schema_privilege(c.relnamespace, 'USAGE') "
                                  "AND has_table_privilege(c.oid, 'INSERT') AND has_table_privilege(c.oid, 'SELECT'))";
#undef PUBL_MARCAS_NO_CATALOGO
#undef PUBL_ESQUEMA_MARCAS
#undef PUBL_TABELA_MARCAS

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
    return {QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(QLatin1String(EsquemaMarcas)),
            QStringLiteral("CREATE TABLE %1 (marca BIGINT PRIMARY KEY)").arg(QLatin1String(TabelaMarcas))};
}

QLatin1String Dialecto::existemMarcasGravacao() { return QLatin1String(ExistemMarcas); }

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

QString Dialecto::terminaProcesso()
{
    return QStringLiteral("SELECT pg_terminate_backend(pid, 1000) FROM pg_stat_activity "
                          "WHERE pid = ? AND application_name = ? AND pid <> pg_backend_pid()");
}

// The program's sessions of the year, of the roles this session may end,
// waiting for their workstation's next message while running (not idle
// between round trips, which the server's own bound ends), in a transaction
// of their own that wrote: a pipeline cut short. Each by its process, the
// process's start and when it last began on a message (state_change): the
// same three, seen again, are the same wait, since any message it then had
// would have moved the last.
#define PUBL_SESSOES_PARADAS                                                                                          \
    " FROM pg_stat_activity "                                                                                          \
    "WHERE datname = current_database() AND pid <> pg_backend_pid() AND application_name LIKE 'publ-%' "              \
    "AND state = 'active' AND wait_event_type = 'Client' AND wait_event = 'ClientRead' "                              \
    "AND backend_xid IS NOT NULL AND pg_has_role(usesysid, 'MEMBER')"
#define PUBL_ESPERA_SESSAO "pid || '/' || extract(epoch FROM backend_start) || '/' || extract(epoch FROM state_change)"

QString Dialecto::sessoesParadas()
{
    return QStringLiteral("SELECT " PUBL_ESPERA_SESSAO
                          ", CAST(extract(epoch FROM clock_timestamp()) * 1000 AS BIGINT)" PUBL_SESSOES_PARADAS);
}

QString Dialecto::terminaParadas()
{
    return QStringLiteral("SELECT count(*) FILTER (WHERE pg_terminate_backend(pid, 1000))" PUBL_SESSOES_PARADAS
                          " AND " PUBL_ESPERA_SESSAO " = ANY (string_to_array(?, ','))");
}

#undef PUBL_ESPERA_SESSAO
#undef PUBL_SESSOES_PARADAS
