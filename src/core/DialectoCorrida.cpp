// The program's server-wide locks, and the sessions of the run holding the
// year change's (DialectoCorrida.h).
#include "core/DialectoCorrida.h"

#include "core/Dialecto.h"
#include "core/Pq.h"
#include "core/Sql.h"

#include <QCryptographicHash>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace {

// The lock class of the program's server-wide locks: "PUBL".
constexpr qint64 ClasseTrinco = 0x5055424C;

// What every run's mark begins with; the lock's own part follows.
const QString InicioMarca = QStringLiteral("publ-ano-");

thread_local QString marcaDaLinha;

// The lock of that name among the locks the server shows, in the database of
// the connection: an advisory lock of two keys shows them as its class and
// object, the second as an unsigned number.
#define PUBL_TRINCO_NOME                                                                                              \
    "l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 "                                                       \
    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "                              \
    "AND l.classid = CAST(CAST(? AS INTEGER) AS oid) AND l.objid = CAST(hashtext(CAST(? AS TEXT)) AS oid)"

// A session as a person knows it: its process, user and database, and where
// it comes from (a workstation's address; none for one on the server's own
// machine, through its socket folder). Where it comes from is not shown of
// another role's session (nor when it began), and is then left unsaid.
#define PUBL_SESSAO_DITA                                                                                              \
    "(format('processo %s do utilizador %s, na base de dados %s', a.pid, a.usename, a.datname) || "                    \
    "CASE WHEN a.client_addr IS NOT NULL THEN ', do posto ' || host(a.client_addr) "                                  \
    "WHEN a.backend_start IS NOT NULL THEN ', no próprio servidor' ELSE '' END)"

} // namespace

QString Dialecto::sessaoDita() { return QStringLiteral(PUBL_SESSAO_DITA); }

bool Dialecto::tomaTrinco(QSqlDatabase& db, const QString& nome)
{
    // Advisory locks are the database's: one taken in the maintenance
    // database is one for the whole server, one taken in a year the year's.
    return Sql::valor(db, QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS INTEGER), hashtext(CAST(? AS TEXT)))"),
                      {ClasseTrinco, nome})
        .toBool();
}

int Dialecto::processoServidor(const QSqlDatabase& db)
{
    const PGconn* c = ligacaoServidor(db);
    return c && pq::PQstatus(c) == CONNECTION_OK ? pq::PQbackendPID(c) : 0;
}

namespace DialectoCorrida {

Trinco toma(QSqlDatabase& db, const QString& nome, int limiteMs)
{
    // The bounds set before the lock is tried; they hold for the session
    // whatever the answer (one refused closes its connection). The mark is
    // given only with the lock, and the sessions an earlier run left are
    // counted only then: a run that holds no lock has none to end.
    const QString limite = QString::number(limiteMs);
    QSqlQuery q = Sql::executa(
        db,
        QStringLiteral("WITH t AS MATERIALIZED (SELECT pg_try_advisory_lock(CAST(? AS INTEGER), "
                       "hashtext(CAST(? AS TEXT))) AS tomado FROM (SELECT set_config('idle_session_timeout', "
                       "CAST(? AS TEXT), false), set_config('statement_timeout', CAST(? AS TEXT), false)) b) "
                       "SELECT tomado, CASE WHEN tomado THEN set_config('application_name', CAST(? AS TEXT), false) "
                       "END, CASE WHEN tomado THEN (SELECT count(*) FROM pg_stat_activity a "
                       "WHERE starts_with(a.application_name, CAST(? AS TEXT)) "
                       "AND NOT starts_with(a.application_name, CAST(? AS TEXT))) ELSE 0 END FROM t"),
        {ClasseTrinco, nome, limite, limite, marca(db, nome), inicioMarca(nome), marca(db, nome)});
    Trinco r;
    if (q.next()) {
        r.tomado = q.value(0).toBool();
        r.deixadas = q.value(2).toInt();
    }
    return r;
}

QString marca(const QSqlDatabase& db, const QString& nome)
{
    // The connection's own name ("publ-" and the number it drew) makes the
    // mark of this run alone.
    return inicioMarca(nome) + Dialecto::nomeSessao(db).mid(5);
}

QString inicioMarca(const QString& nome)
{
    // The lock's name by its digest, short and made of what a session's name
    // may hold.
    return InicioMarca
           + QString::fromLatin1(QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Md5).toHex().left(8))
           + u'-';
}

MarcaLigacoes::MarcaLigacoes(const QString& marca) : antes_(std::exchange(marcaDaLinha, marca)) {}

MarcaLigacoes::~MarcaLigacoes() { marcaDaLinha = antes_; }

QString marcaLigacoes() { return marcaDaLinha; }

QStringList terminaOutras(QSqlDatabase& db, const QString& nome, const QString& marca)
{
    // A role ends the sessions of the roles it is a member of (a superuser,
    // every one); another's is only named. Each ended is waited for a
    // little: gone, it holds up nothing the run does next.
    QStringList r;
    Sql::percorre(db,
                  QStringLiteral("SELECT " PUBL_SESSAO_DITA ", CASE WHEN pg_has_role(a.usesysid, 'MEMBER') "
                                 "THEN pg_terminate_backend(a.pid, 5000) IS NOT NULL ELSE false END "
                                 "FROM pg_stat_activity a WHERE starts_with(a.application_name, CAST(? AS TEXT)) "
                                 "AND NOT starts_with(a.application_name, CAST(? AS TEXT)) "
                                 "AND a.pid <> pg_backend_pid()"),
                  {inicioMarca(nome), marca}, [&r](const QSqlQuery& q) {
                      if (!q.value(1).toBool())
                          r << q.value(0).toString();
                  });
    return r;
}

QList<Sessao> sessoes(QSqlDatabase& db, const QString& nome)
{
    // The holder's name, and every session of that name when it is a run's
    // mark (an earlier release's lock session has a name of its own); the
    // state and times of a session are shown to its own role, a member of
    // it, or a reader of every statistic.
    QList<Sessao> r;
    Sql::percorre(
        db,
        QStringLiteral(
            "WITH dono AS (SELECT a.pid, a.application_name FROM pg_locks l "
            "JOIN pg_stat_activity a ON a.pid = l.pid WHERE " PUBL_TRINCO_NOME ") "
            "SELECT s.pid = d.pid, coalesce(s.state, ''), s.state = 'active' AND s.wait_event_type IS DISTINCT FROM "
            "'Client', s.state = 'active' AND s.wait_event_type = 'Client', "
            "CAST(extract(epoch FROM clock_timestamp() - s.state_change) * 1000 AS BIGINT), "
            "concat_ws('/', s.state, s.wait_event, extract(epoch FROM s.state_change), p.bytes_processed, "
            "p.tuples_processed) FROM dono d JOIN pg_stat_activity s ON s.pid = d.pid "
            "OR (starts_with(d.application_name, CAST(? AS TEXT)) AND (s.application_name = d.application_name "
            "OR starts_with(s.application_name, d.application_name || '-'))) "
            "LEFT JOIN pg_stat_progress_copy p ON p.pid = s.pid ORDER BY s.pid"),
        {ClasseTrinco, nome, InicioMarca}, [&r](const QSqlQuery& q) {
            Sessao s;
            s.trinco = q.value(0).toBool();
            s.estado = q.value(1).toString();
            s.emCurso = q.value(2).toBool();
            s.esperaPosto = q.value(3).toBool();
            s.paradaMs = std::max<qint64>(0, q.value(4).toLongLong());
            s.movimento = q.value(5).toString();
            r << s;
        });
    return r;
}

qint64 limitaPassos(QSqlDatabase& db, qint64 ms, const QString& copiada, qint64 msPorMegabyte)
{
    // The size as its owner, a member of it or a reader of every statistic
    // may ask it (else none); the server's own ceiling on the setting kept.
    return Sql::inteiro(Sql::valor(
        db,
        QStringLiteral("SELECT x.ms, set_config('statement_timeout', CAST(x.ms AS TEXT), false) FROM (SELECT "
                       "least(2147483647, CAST(? AS BIGINT) + coalesce((SELECT CASE WHEN has_database_privilege(d.oid, "
                       "'CONNECT') THEN pg_database_size(d.oid) END FROM pg_database d "
                       "WHERE d.datname = CAST(? AS TEXT)), 0) / 1048576 * CAST(? AS BIGINT)) AS ms) x"),
        {ms, copiada, msPorMegabyte}));
}

QList<Retida> retidas(QSqlDatabase& db, qint64 desdeMs)
{
    QList<Retida> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT " PUBL_SESSAO_DITA ", CAST(extract(epoch FROM clock_timestamp() - "
                                 "a.query_start) * 1000 AS BIGINT) FROM pg_stat_activity a "
                                 "WHERE a.pid <> pg_backend_pid() AND a.state = 'active' "
                                 "AND a.wait_event_type = 'Client' "
                                 "AND a.query_start <= clock_timestamp() - CAST(? AS BIGINT) * interval '1 ms' "
                                 "ORDER BY a.query_start"),
                  {desdeMs},
                  [&r](const QSqlQuery& q) { r.push_back({q.value(0).toString(), q.value(1).toLongLong()}); });
    return r;
}

QList<Retida> detentoras(QSqlDatabase& db, const QString& base)
{
    // A lock on a database is an object lock of the shared catalogue's
    // pg_database, held to the end of its transaction.
    QList<Retida> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT DISTINCT ON (a.pid) " PUBL_SESSAO_DITA ", CAST(extract(epoch FROM "
                                 "clock_timestamp() - a.xact_start) * 1000 AS BIGINT) "
                                 "FROM pg_locks l JOIN pg_database d ON l.classid = CAST('pg_database' AS regclass) "
                                 "AND l.objid = d.oid JOIN pg_stat_activity a ON a.pid = l.pid "
                                 "WHERE l.locktype = 'object' AND l.granted AND l.pid <> pg_backend_pid() "
                                 "AND d.datname = CAST(? AS TEXT) ORDER BY a.pid"),
                  {base}, [&r](const QSqlQuery& q) {
                      r.push_back({q.value(0).toString(), q.value(1).isNull() ? -1 : q.value(1).toLongLong()});
                  });
    return r;
}

} // namespace DialectoCorrida

#undef PUBL_SESSAO_DITA
#undef PUBL_TRINCO_NOME
