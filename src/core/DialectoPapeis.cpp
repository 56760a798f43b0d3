// Roles on a server: a year's owner, its workstations' roles and their
// rights (Dialecto.h says who may do what).
#include "core/Dialecto.h"

#include "core/Sql.h"

#include <QSqlQuery>

namespace {

// A role's name as a statement names it, quoted by the server's own rules:
// the names come from the catalogue or the administrator, never checked as
// plain words.
QString citado(QSqlDatabase& db, const QString& papel)
{
    return Sql::texto(Sql::valor(db, QStringLiteral("SELECT quote_ident(CAST(? AS TEXT))"), {papel}));
}

// What a workstations' role may do in a year, in order: whatever it held is
// taken away first, so that a run over rights given by hand leaves these.
// The rows of every table and the program's functions; History is the audit
// log, which it adds to and reads only (below). A counter's sequence is read
// only (the session's last number, as the driver's last insert id reads it):
// a row takes its number without any right on it.
const char* const Direitos[] = {
    "GRANT USAGE ON SCHEMA publ TO %1",
    "REVOKE CREATE ON SCHEMA publ FROM %1",
    "REVOKE ALL ON ALL TABLES IN SCHEMA publ FROM %1",
    "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA publ TO %1",
    "REVOKE ALL ON ALL SEQUENCES IN SCHEMA publ FROM %1",
    "GRANT SELECT ON ALL SEQUENCES IN SCHEMA publ TO %1",
    "GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA publ TO %1",
};

} // namespace

Dialecto::Papeis Dialecto::papeis(QSqlDatabase& db)
{
    Papeis r;
    r.dono = Sql::texto(Sql::valor(
        db, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()")));
    Sql::percorre(db,
                  QStringLiteral("SELECT DISTINCT pg_get_userbyid(a.grantee) FROM pg_namespace n, "
                                 "aclexplode(n.nspacl) a, pg_database d WHERE n.nspname = 'publ' "
                                 "AND d.datname = current_database() AND a.privilege_type = 'USAGE' "
                                 "AND a.grantee <> 0 AND a.grantee <> n.nspowner AND a.grantee <> d.datdba "
                                 "ORDER BY 1"),
                  {}, [&r](const QSqlQuery& q) { r.postos << q.value(0).toString(); });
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
    const QString dono = papeis(db).dono;
    if (!podeSerDono(db))
        throw ErroBD(ErroBD::PermissaoNegada,
                     QStringLiteral("O utilizador %1 do servidor não é membro do papel %2, dono do ano.")
                         .arg(Sql::texto(Sql::valor(db, QStringLiteral("SELECT current_user"))), dono));
    Sql::executa(db, QStringLiteral("SET ROLE ") + citado(db, dono));
}

void Dialecto::concedePostos(QSqlDatabase& db, const QStringList& postos)
{
    const bool historico =
        !Sql::valor(db, QStringLiteral("SELECT to_regclass('publ.history')")).isNull();
    for (const QString& posto : postos) {
        const QString nome = citado(db, posto);
        for (const char* direito : Direitos)
            Sql::executa(db, QString::fromLatin1(direito).arg(nome));
        if (historico)
            Sql::executa(db, QStringLiteral("REVOKE UPDATE, DELETE ON publ.history FROM %1").arg(nome));
        // Connecting is everyone's by default; given here where a server's
        // administrator took it from everyone.
        Sql::executa(db, QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2")
                             .arg(Sql::texto(Sql::valor(db, QStringLiteral("SELECT quote_ident(current_database())"))),
                                  nome));
    }
}

void Dialecto::renovaDireitos(QSqlDatabase& db) const
{
    if (motor_ == Motor::PostgreSQL)
        concedePostos(db, papeis(db).postos);
}

bool Dialecto::criaBasesDados(const Servidor& servidor, const QString& dono)
{
    LigacaoServidor manutencao(servidor, baseManutencao());
    return Sql::existe(manutencao.db(),
                       QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolsuper OR "
                                      "(rolcreatedb AND (coalesce(CAST(? AS TEXT), '') = '' OR "
                                      "pg_has_role(current_user, CAST(? AS TEXT), 'MEMBER'))))"),
                       {dono, dono});
}
