// Roles on a server: a year's owner, its workstations' roles and their
// rights (Dialecto.h says who may do what).
#include "core/Dialecto.h"

#include "core/Sql.h"

#include <QSqlQuery>

namespace {

// Texts bound as one value that the server reads as an array (text[]):
// each quoted, its backslashes and quotes escaped.
QString comoLista(const QStringList& textos)
{
    QStringList citados;
    for (QString t : textos)
        citados << u'"' + t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) + u'"';
    return u'{' + citados.join(u',') + u'}';
}

// What a workstations' role may do in a year, in order: whatever it held is
// taken away first, so that a run over rights given by hand leaves these
// (CASCADE: with what it handed on of a right given with its grant option,
// which the revoke would otherwise refuse to take). The rows of every table
// ("%2": in a year's copy kept as it was made, the year change's
// "<year>_bak", read only) and the program's functions; History is the audit
// log, which it reads and adds to only, without its keys (below). A
// counter's sequence is read only (the session's last number, as the
// driver's last insert id reads it): a row takes its number without any
// right on it, and a role that could move a counter back would make the
// next rows' keys collide.
const char* const Direitos[] = {
    "GRANT USAGE ON SCHEMA publ TO %1",
    "REVOKE CREATE ON SCHEMA publ FROM %1 CASCADE",
    "REVOKE ALL ON ALL TABLES IN SCHEMA publ FROM %1 CASCADE",
    "GRANT %2 ON ALL TABLES IN SCHEMA publ TO %1",
    "REVOKE ALL ON ALL SEQUENCES IN SCHEMA publ FROM %1 CASCADE",
    "GRANT SELECT ON ALL SEQUENCES IN SCHEMA publ TO %1",
    "GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA publ TO %1",
};

} // namespace

Dialecto::Papeis Dialecto::papeis(QSqlDatabase& db)
{
    // The owner first (with its name as a statement names it, for the years
    // made for it), then the workstations' roles: one statement.
    Papeis r;
    Sql::percorre(db,
                  QStringLiteral("SELECT 0, pg_get_userbyid(datdba), quote_ident(pg_get_userbyid(datdba)) "
                                 "FROM pg_database WHERE datname = current_database() "
                                 "UNION ALL SELECT * FROM (SELECT DISTINCT 1, pg_get_userbyid(a.grantee), '' "
                                 "FROM pg_namespace n, aclexplode(n.nspacl) a, pg_database d WHERE n.nspname = 'publ' "
                                 "AND d.datname = current_database() AND a.privilege_type = 'USAGE' "
                                 "AND a.grantee <> 0 AND a.grantee <> n.nspowner AND a.grantee <> d.datdba "
                                 "ORDER BY 2) p"),
                  {}, [&r](const QSqlQuery& q) {
                      if (q.value(0).toInt() == 0) {
                          r.dono = q.value(1).toString();
                          r.donoCitado = q.value(2).toString();
                      } else {
                          r.postos << q.value(1).toString();
                      }
                  });
    return r;
}

bool Dialecto::podeSerDono(QSqlDatabase& db)
{
    // A superuser is a member of every role.
    return Sql::sim(Sql::valor(db, QStringLiteral("SELECT pg_has_role(current_user, datdba, 'MEMBER') "
                                                  "FROM pg_database WHERE datname = current_database()")));
}

void Dialecto::assumeDono(QSqlDatabase& db)
{
    // The owner, whether the user may act as it, and its name as a statement
    // names it, in one statement.
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT pg_get_userbyid(datdba), "
                                                  "pg_has_role(current_user, datdba, 'MEMBER'), "
                                                  "quote_ident(pg_get_userbyid(datdba)), current_user "
                                                  "FROM pg_database WHERE datname = current_database()"));
    if (!q.next())
        throw ErroBD(ErroBD::ProblemaBaseDados, db.databaseName());
    const QString dono = q.value(0).toString();
    const QString citadoDono = q.value(2).toString();
    if (!Sql::sim(q.value(1)))
        throw ErroBD(ErroBD::PermissaoNegada,
                     QStringLiteral("O utilizador %1 do servidor não é membro do papel %2, dono do ano.")
                         .arg(q.value(3).toString(), dono));
    q.finish();
    Sql::executa(db, QStringLiteral("SET ROLE ") + citadoDono);
}

void Dialecto::concedePostos(QSqlDatabase& db, const QStringList& postos)
{
    if (postos.isEmpty())
        return;
    // What the statements need to know, asked once: History's columns but
    // its counters (its key and rowid, the server's to give; NULL without
    // History), whether the database is a year's copy, whether it keeps the
    // marks of its writes, and the sightings of stalled sessions; then every
    // right of every role in one text of statements: one wait for the
    // server each.
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT (SELECT string_agg(quote_ident(attname), ', ' "
                                                  "ORDER BY attnum) FROM pg_attribute "
                                                  "WHERE attrelid = to_regclass('publ.history') AND attnum > 0 "
                                                  "AND NOT attisdropped AND attidentity = '' AND attgenerated = ''), "
                                                  "lower(current_database()) LIKE '%\\_bak', "
                                                  "quote_ident(current_database()), "
                                                  "quote_ident(CAST(unnest(CAST(? AS TEXT[])) AS TEXT)), ")
                                   + existemMarcasGravacao() + u',' + existemEsperasParadas(),
                               {comoLista(postos)});
    QString sql;
    while (q.next()) {
        const QString nome = q.value(3).toString();
        const bool copia = Sql::sim(q.value(1));
        const QString linhas = copia ? QStringLiteral("SELECT") : QStringLiteral("SELECT, INSERT, UPDATE, DELETE");
        for (const char* direito : Direitos)
            sql += QString::fromLatin1(direito).replace(QStringLiteral("%2"), linhas).arg(nome) + u';';
        // History's rows are added, never changed; each takes its key from
        // the server: an insert that names the key is refused.
        if (!copia && !q.value(0).isNull())
            sql += QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON publ.history FROM %1;"
                                  "GRANT INSERT (%2) ON publ.history TO %1;")
                       .arg(nome, q.value(0).toString());
        // The marks of the year's writes, which a workstation adds with
        // each and reads after a commit cut off on its way (Transacao).
        if (Sql::sim(q.value(4)))
            sql += direitosMarcasGravacao(!copia).arg(nome);
        // The sightings of stalled sessions, which each station's save notes
        // when it meets a lock (terminaSessoesParadas).
        if (Sql::sim(q.value(5)))
            sql += direitosEsperasParadas(!copia).arg(nome);
        // Connecting is everyone's by default; given here where a server's
        // administrator took it from everyone. No schema of its own.
        sql += QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2;REVOKE CREATE ON DATABASE %1 FROM %2 CASCADE;")
                   .arg(q.value(2).toString(), nome);
    }
    q.finish();
    // Through libpq whole: on Qt's driver a later statement's failure
    // (which undoes them all) passed unseen.
    if (!sql.isEmpty())
        executaNoServidor(db, sql);
}

void Dialecto::renovaDireitos(QSqlDatabase& db) const
{
    if (motor_ == Motor::PostgreSQL)
        concedePostos(db, papeis(db).postos);
}

bool Dialecto::criaBasesDados(const Servidor& servidor, const QString& dono)
{
    LigacaoServidor manutencao(servidor, baseManutencao());
    return criaBasesDados(manutencao.db(), dono);
}

bool Dialecto::criaBasesDados(QSqlDatabase& manutencao, const QString& dono)
{
    return Sql::existe(manutencao,
                       QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolsuper OR "
                                      "(rolcreatedb AND (coalesce(CAST(? AS TEXT), '') = '' OR "
                                      "pg_has_role(current_user, CAST(? AS TEXT), 'MEMBER'))))"),
                       {dono, dono});
}
