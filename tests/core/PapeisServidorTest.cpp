// What a clerk's server credentials can do to a year on a server, tried as
// psql would with the password of ~/.pgpass: libpq itself, signed on as the
// workstations' role.
#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/LocalAno.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"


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

// The statement's SQLSTATE, "" when it ran ("COPY" for a bulk copy the
// server began, ended unwritten).
QString corre(PGconn* c, const QString& sql)
{
    std::unique_ptr<PGresult, LimpaPg> r(pq::PQexec(c, sql.toUtf8().constData()));
    const ExecStatusType e = pq::PQresultStatus(r.get());
    if (e == PGRES_COMMAND_OK || e == PGRES_TUPLES_OK)
        return {};
    if (e == PGRES_COPY_IN) {
        pq::PQputCopyEnd(c, "recusada pelo ensaio");
        while (PGresult* resto = pq::PQgetResult(c))
            pq::PQclear(resto);
        return QStringLiteral("COPY");
    }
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
// changed or deleted or added with keys of the role's choosing (which would
// make the program's next saves collide with them), its counter moved, a
// database or a table of its own, acting as the owner, any write into the
// copy. Allowed: the audit log added to and read, the rows of the other
// tables written, the copy read, what the program does; its saves go on.
TEST_F(PapeisServidor, PostoSoLeEEscreveLinhas)
{
    SO_SERVIDOR("os papéis de um servidor");
    QSqlDatabase& db = criaBaseAno(2026);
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
    Pg naCopia = liga(posto, copia);
    for (PGconn* c : {ano.get(), manutencao.get(), naCopia.get()})
        ASSERT_EQ(pq::PQstatus(c), CONNECTION_OK) << pq::PQerrorMessage(c);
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
        {ano.get(), "INSERT INTO history (record, utilizador, nome, datahora, observa, accao) "
                    "SELECT max(record) + k, '01', 'SUPERVISOR', '2019-01-01 00:00:00', 'x', 'Eliminação' "
                    "FROM history, generate_series(1, 3) k GROUP BY k"},
        {ano.get(), "INSERT INTO history (rowid, utilizador, accao) OVERRIDING SYSTEM VALUE "
                    "VALUES (1000, '01', 'Criação')"},
        {ano.get(), "COPY history (record, utilizador, accao) FROM STDIN"},
        {ano.get(), "SELECT setval(pg_get_serial_sequence('publ.history', 'record'), 1)"},
        {ano.get(), "SELECT nextval(pg_get_serial_sequence('publ.history', 'record'))"},
        {ano.get(), "CREATE TABLE publ.intrusa (x bigint)"},
        {ano.get(), "CREATE INDEX intruso ON movfor (valor)"},
        {ano.get(), "DROP FUNCTION ucase(text)"},
        {ano.get(), "SET ROLE " + papeisEnsaio().dono},
        {ano.get(), "SET session_replication_role = replica"},
        {naCopia.get(), "INSERT INTO history (utilizador, accao) VALUES ('01', 'Criação')"},
        {naCopia.get(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'Banco')"},
        {naCopia.get(), "UPDATE bancos SET DESCRICAO = 'Outro'"},
        {naCopia.get(), "DELETE FROM movfor"},
        {naCopia.get(), "COPY bancos (CODIGO) FROM STDIN"},
        {naCopia.get(), "CREATE TABLE publ.intrusa (x bigint)"},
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
    EXPECT_EQ(corre(naCopia.get(), "SELECT count(*) FROM movfor, history, bancos"), "");
    // The program's audit row after them, on its own connection.
    RegistaHistory(db, QStringLiteral("Depois das tentativas"), QStringLiteral("C"), ValoresSessao{});
    EXPECT_EQ(valor(ano.get(), "SELECT count(*) FROM history"), "3");
    EXPECT_EQ(valor(ano.get(), "SELECT string_agg(DESCRICAO, ',') FROM bancos"), "Outro");
    EXPECT_TRUE(Dialecto::existeBaseDados(admin, copia));
    EXPECT_FALSE(Dialecto::existeBaseDados(admin, QStringLiteral("publ_intruso")));
}

// Rights given to the workstations' role by hand, beyond its own, are gone
// once its rights are renewed as the program renews them (the upgrade, the
// tool, the year change): each case's right held first, then not; those
// handed on by the role from a grant option go with it. Its own stay.
TEST_F(PapeisServidor, RenovacaoTiraDireitosDadosAMao)
{
    SO_SERVIDOR("os papéis de um servidor");
    criaBaseAno(2026);
    QString nome;
    LocalAno::servidor(caminhoBase(), &nome);
    Pg admin = liga(*servidorEnsaio(), nome);
    ASSERT_EQ(pq::PQstatus(admin.get()), CONNECTION_OK) << pq::PQerrorMessage(admin.get());
    const QString papel = postoEnsaio().utilizador;
    const auto comPapel = [&](const char* sql) { return QString::fromUtf8(sql).replace("%1", papel); };

    const struct {
        const char* direito; // given as the administrator; %1 the role
        const char* tem;     // whether the role holds it
    } casos[] = {
        {"GRANT CREATE ON SCHEMA publ TO %1", "has_schema_privilege('%1', 'publ', 'CREATE')"},
        {"GRANT CREATE ON DATABASE %2 TO %1", "has_database_privilege('%1', current_database(), 'CREATE')"},
        {"GRANT ALL ON publ.movfor TO %1", "has_table_privilege('%1', 'publ.movfor', 'TRUNCATE, TRIGGER, REFERENCES')"},
        {"GRANT UPDATE, DELETE ON publ.history TO %1", "has_table_privilege('%1', 'publ.history', 'UPDATE, DELETE')"},
        {"GRANT UPDATE (accao) ON publ.history TO %1", "has_column_privilege('%1', 'publ.history', 'accao', 'UPDATE')"},
        {"GRANT INSERT (record, rowid) ON publ.history TO %1",
         "has_column_privilege('%1', 'publ.history', 'record', 'INSERT') "
         "OR has_column_privilege('%1', 'publ.history', 'rowid', 'INSERT')"},
        {"GRANT ALL ON ALL SEQUENCES IN SCHEMA publ TO %1",
         "has_sequence_privilege('%1', pg_get_serial_sequence('publ.history', 'record'), 'USAGE, UPDATE')"},
        {"GRANT SELECT ON publ.bancos TO %1 WITH GRANT OPTION; SET ROLE %1; GRANT SELECT ON publ.bancos TO PUBLIC; "
         "RESET ROLE",
         "has_table_privilege('public', 'publ.bancos', 'SELECT')"},
        {"GRANT USAGE ON ALL SEQUENCES IN SCHEMA publ TO %1 WITH GRANT OPTION",
         "has_sequence_privilege('%1', pg_get_serial_sequence('publ.history', 'record'), 'USAGE WITH GRANT OPTION')"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direito);
        ASSERT_EQ(corre(admin.get(), comPapel(c.direito).replace("%2", nome)), "");
        EXPECT_EQ(valor(admin.get(), "SELECT " + comPapel(c.tem)), "t");
    }
    Dialecto::de(administrador()).renovaDireitos(administrador());
    for (const auto& c : casos)
        EXPECT_EQ(valor(admin.get(), "SELECT " + comPapel(c.tem)), "f") << c.direito;
    // Its own: History added to without its key, every other table written.
    EXPECT_EQ(valor(admin.get(), comPapel("SELECT has_column_privilege('%1', 'publ.history', 'accao', 'INSERT') "
                                          "AND has_table_privilege('%1', 'publ.history', 'SELECT') "
                                          "AND has_table_privilege('%1', 'publ.movfor', 'INSERT') "
                                          "AND has_table_privilege('%1', 'publ.movfor', 'UPDATE') "
                                          "AND has_table_privilege('%1', 'publ.movfor', 'DELETE') "
                                          "AND has_schema_privilege('%1', 'publ', 'USAGE')")),
              "t");
}
