// What a clerk's server credentials can do to a year on a server, tried as
// psql would with the password of ~/.pgpass: libpq itself, signed on as the
// workstations' role.
#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/LocalAno.h"
#include "core/Sql.h"


#include <array>
#include <memory>

namespace {

using Pg = std::unique_ptr<PGconn, FechaPg>;

Pg liga(const Servidor& s, const QString& base)
{
    const QByteArray host = s.host.toUtf8(), porta = QByteArray::number(s.porta), utilizador = s.utilizador.toUtf8(),
                     senha = s.palavraPasse.toUtf8(), nome = base.toUtf8();
    const std::array<const char*, 6> chaves{"host", "port", "user", "password", "dbname", nullptr};
    const std::array<const char*, 6> valores{host.constData(), porta.constData(), utilizador.constData(),
                                             senha.constData(), nome.constData(), nullptr};
    return Pg(pq::PQconnectdbParams(chaves.data(), valores.data(), 0));
}

// The statement's SQLSTATE, "" when it ran.
QString corre(PGconn* c, const QString& sql)
{
    std::unique_ptr<PGresult, LimpaPg> r(pq::PQexec(c, sql.toUtf8().constData()));
    const ExecStatusType e = pq::PQresultStatus(r.get());
    if (e == PGRES_COMMAND_OK || e == PGRES_TUPLES_OK)
        return {};
    const char* estado = pq::PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    return QString::fromLatin1(estado ? estado : "?");
}

QString valor(PGconn* c, const QString& sql)
{
    std::unique_ptr<PGresult, LimpaPg> r(pq::PQexec(c, sql.toUtf8().constData()));
    return pq::PQntuples(r.get()) == 1 ? QString::fromUtf8(pq::PQgetvalue(r.get(), 0, 0)) : QStringLiteral("?");
}

class PapeisServidor : public BaseTeste {};

} // namespace

// Refused (insufficient privilege): dropping the year or its copy, a table's
// drop, change or emptying, the audit log's triggers turned off, its rows
// changed or deleted, a database or a table of its own, acting as the owner.
// Allowed: the audit log added to and read, the rows of the other tables
// written, what the program does.
TEST_F(PapeisServidor, PostoSoLeEEscreveLinhas)
{
    SO_SERVIDOR("os papéis de um servidor");
    criaBaseAno(2026);
    QString nome;
    LocalAno::servidor(caminhoBase(), &nome);
    const QString copia = nome + QStringLiteral("_bak");
    const Servidor admin = *servidorEnsaio();
    // The year change's copy of the year, as it makes it.
    Dialecto::criaBaseDados(admin, copia, {}, papeisEnsaio());
    struct Apaga {
        Servidor admin;
        QString copia;
        ~Apaga() { Dialecto::apagaBaseDados(admin, copia, true); }
    } apaga{admin, copia};

    const Servidor posto = postoEnsaio();
    Pg ano = liga(posto, nome);
    Pg manutencao = liga(posto, QStringLiteral("postgres"));
    ASSERT_EQ(pq::PQstatus(ano.get()), CONNECTION_OK) << pq::PQerrorMessage(ano.get());
    ASSERT_EQ(pq::PQstatus(manutencao.get()), CONNECTION_OK) << pq::PQerrorMessage(manutencao.get());
    ASSERT_EQ(corre(ano.get(), "INSERT INTO history (utilizador, accao) VALUES ('01', 'Criação')"), "");

    const struct {
        PGconn* c;
        QString sql;
    } recusadas[] = {
        {manutencao.get(), QStringLiteral("DROP DATABASE %1").arg(nome)},
        {manutencao.get(), QStringLiteral("DROP DATABASE %1").arg(copia)},
        {manutencao.get(), QStringLiteral("ALTER DATABASE %1 RENAME TO %1_outro").arg(copia)},
        {manutencao.get(), "CREATE DATABASE publ_intruso"},
        {ano.get(), "DROP TABLE movfor"},
        {ano.get(), "DROP TABLE history"},
        {ano.get(), "ALTER TABLE movfor ADD COLUMN intrusa bigint"},
        {ano.get(), "ALTER TABLE history OWNER TO publ"},
        {ano.get(), "TRUNCATE movfor"},
        {ano.get(), "TRUNCATE history"},
        {ano.get(), "ALTER TABLE history DISABLE TRIGGER ALL"},
        {ano.get(), "ALTER TABLE history DISABLE TRIGGER USER"},
        {ano.get(), "CREATE TRIGGER apaga BEFORE INSERT ON history FOR EACH ROW EXECUTE FUNCTION "
                    "suppress_redundant_updates_trigger()"},
        {ano.get(), "UPDATE history SET accao = 'Nada'"},
        {ano.get(), "DELETE FROM history"},
        {ano.get(), "CREATE TABLE publ.intrusa (x bigint)"},
        {ano.get(), "CREATE INDEX intruso ON movfor (valor)"},
        {ano.get(), "DROP FUNCTION ucase(text)"},
        {ano.get(), "SET ROLE " + papeisEnsaio().dono},
        {ano.get(), "SET session_replication_role = replica"},
    };
    for (const auto& r : recusadas)
        EXPECT_EQ(corre(r.c, r.sql), "42501") << r.sql.toStdString();

    for (const char* sql : {"INSERT INTO history (utilizador, accao) VALUES ('01', 'Alteração')",
                            "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'Banco')",
                            "UPDATE bancos SET DESCRICAO = 'Outro' WHERE CODIGO = 'B1'",
                            "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B2', 'Banco')",
                            "DELETE FROM bancos WHERE CODIGO = 'B2'",
                            "SELECT ucase(DESCRICAO) FROM bancos"})
        EXPECT_EQ(corre(ano.get(), QString::fromUtf8(sql)), "") << sql;
    EXPECT_EQ(valor(ano.get(), "SELECT count(*) FROM history"), "2");
    EXPECT_EQ(valor(ano.get(), "SELECT string_agg(DESCRICAO, ',') FROM bancos"), "Outro");
    EXPECT_TRUE(Dialecto::existeBaseDados(admin, copia));
    EXPECT_FALSE(Dialecto::existeBaseDados(admin, QStringLiteral("publ_intruso")));
}
