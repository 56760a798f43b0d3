/*
 * Reads and changes PostgreSQL roles. The questions go through Sql::existe or Sql::percorre
 * against the system catalogs with bound values, while the changes pass through executaFormatado,
 * which makes two round trips: one to compose the statement, one to run it. Nothing is kept
 * between calls, and no method checks first that a role exists.
 */
#include "core/Dialecto.h"

#include "core/Sql.h"

#include <QSqlQuery>

// The server's roles as its administrator sets them up for the program
// (publ_servidor), on a connection to the maintenance database unless said.

namespace {

// A statement the server writes from the names and values given, quoted by
// its own rules (format's %I and %L), then run: names and values never
// joined into the text here.
void executaFormatado(QSqlDatabase& db, const QString& formato, const QVariantList& valores)
{
    QStringList marcas;
    // The cast gives each placeholder a type, since format takes arguments of any type and the
    // server could not infer one.
    for (qsizetype i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("CAST(? AS TEXT)");
    QString sql;
    // Role statements take no bound parameters, hence the detour: 'GRANT %I TO %I' with two values
    // becomes SELECT format('GRANT %I TO %I', CAST(? AS TEXT),CAST(? AS TEXT)). The format sits
    // inside single quotes, so it must hold none itself.
    Sql::percorre(db, QStringLiteral("SELECT format('%1', %2)").arg(formato, marcas.join(u',')), valores,
                  [&sql](const QSqlQuery& q) { sql = q.value(0).toString(); });
    Sql::executa(db, sql);
}

} // namespace

bool Dialecto::existePapel(QSqlDatabase& db, const QString& papel)
{
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {papel});
}

bool Dialecto::administraServidor(QSqlDatabase& db, const QString& papel)
{
    // True for a superuser, and also for the very role this connection runs as, superuser or not.
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ? AND rolsuper"), {papel}) ||
           Sql::existe(db, QStringLiteral("SELECT 1 WHERE CAST(? AS TEXT) = current_user"), {papel});
}

bool Dialecto::membroDe(QSqlDatabase& db, const QString& papel, const QString& grupo)
{
    // An empty papel asks about the connected role. Indirect membership counts too, and
    // pg_has_role raises an error, not false, for a name that is no role.
    if (papel.isEmpty())
        return Sql::existe(db, QStringLiteral("SELECT 1 WHERE pg_has_role(current_user, CAST(? AS TEXT), 'MEMBER')"),
                           {grupo});
    return Sql::existe(db, QStringLiteral("SELECT 1 WHERE pg_has_role(CAST(? AS TEXT), CAST(? AS TEXT), 'MEMBER')"),
                       {papel, grupo});
}

bool Dialecto::papelCriaBases(QSqlDatabase& db, const QString& papel)
{
    // Reads the role's own attribute, which membership in another role does not pass on.
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ? AND rolcreatedb"), {papel});
}

void Dialecto::criaPapelDono(QSqlDatabase& db, const QString& papel)
{
    executaFormatado(db, QStringLiteral("CREATE ROLE %I NOLOGIN"), {papel});
}

void Dialecto::criaPapelPosto(QSqlDatabase& db, const QString& papel, const QString& palavraPasse)
{
    executaFormatado(db, QStringLiteral("CREATE ROLE %I LOGIN NOCREATEDB PASSWORD %L"), {papel, palavraPasse});
}

void Dialecto::entraNoPapel(QSqlDatabase& db, const QString& grupo)
{
    executaFormatado(db, QStringLiteral("GRANT %I TO CURRENT_USER"), {grupo});
}

void Dialecto::daPapel(QSqlDatabase& db, const QString& papel, const QString& membro)
{
    executaFormatado(db, QStringLiteral("GRANT %I TO %I"), {papel, membro});
}

void Dialecto::tiraCriacaoBases(QSqlDatabase& db, const QString& papel)
{
    executaFormatado(db, QStringLiteral("ALTER ROLE %I NOCREATEDB"), {papel});
}

QStringList Dialecto::basesDoPapel(QSqlDatabase& db, const QString& papel)
{
    QStringList bases;
    // pg_database is shared by the whole server, so any connection serves. An unknown role makes
    // the subquery null, and the list comes back empty.
    Sql::percorre(db,
                  QStringLiteral("SELECT datname FROM pg_database WHERE datdba = "
                                 "(SELECT oid FROM pg_roles WHERE rolname = ?) ORDER BY datname"),
                  {papel}, [&bases](const QSqlQuery& q) { bases << q.value(0).toString(); });
    return bases;
}

void Dialecto::entregaObjectos(QSqlDatabase& db, const QString& de, const QString& para)
{
    // Reaches only the objects of the connected database and shared ones such as databases, so it
    // must be run in each database where the role owns something.
    executaFormatado(db, QStringLiteral("REASSIGN OWNED BY %I TO %I"), {de, para});
}

bool Dialecto::temEsquemaAno(QSqlDatabase& db)
{
    // Schemas belong to one database, so the answer is about the one db is connected to.
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = 'publ'"));
}
