// Statements a server connection keeps: run again without preparing again,
// and never run on a session other than the one that prepared them. And on
// either engine, none kept across a change of the layout.
#include "BaseServidorProprio.h"
#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/Montante.h"
#include "core/PreparadasLigacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

using PreparadasServidor = BaseTeste;

TEST_F(PreparadasServidor, GuardadasDuranteASessao)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Só num ano no servidor: as sessões do servidor";
    criaBaseAno();
    Ligacao l(caminhoBase());
    QSqlDatabase& db = l.db();
    const QString insere = QStringLiteral("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES (?, ?)");
    // The names of the session's statements of that text.
    const auto preparadas = [&] {
        QStringList r;
        Sql::percorre(db,
                      "SELECT name FROM pg_prepared_statements WHERE statement LIKE '%INSERT INTO tabpostal%' "
                      "AND statement NOT LIKE '%pg_prepared_statements%'",
                      {}, [&](const QSqlQuery& q) { r << q.value(0).toString(); });
        return r;
    };
    Transacao t(db);
    Sql::executa(db, insere, {QStringLiteral("9500"), QStringLiteral("Lugar")});
    const QStringList primeira = preparadas();
    ASSERT_EQ(primeira.size(), 1);
    for (int i = 1; i < 3; ++i)
        Sql::executa(db, insere, {QStringLiteral("95%1").arg(i), QStringLiteral("Lugar %1").arg(i)});
    t.commit();
    EXPECT_EQ(preparadas(), primeira);
    // A new session has none of the old one's statements: the kept one is
    // prepared again, not run by a name the session does not know.
    db.close();
    ASSERT_TRUE(db.open());
    Sql::executa(db, insere, {QStringLiteral("9600"), QStringLiteral("Outro")});
    EXPECT_EQ(preparadas().size(), 1);
    EXPECT_EQ(Sql::valor(db, "SELECT count(*) FROM tabpostal").toLongLong(), 4);
}

// A change of the layout, by the connection that makes it or by another (on
// a server the administrator's: the schema upgrade): the statements kept
// before it are prepared again, so a read of every column sees the new one.
// Inside a transaction, which the server's refusal leaves failed, the write
// is to be run again whole (repeteConflitos).
TEST_F(PreparadasServidor, DepoisDeMudarOLayout)
{
    QSqlDatabase& db = criaBaseAno();
    administra("CREATE TABLE t (a INTEGER)");
    Sql::executa(db, "INSERT INTO t (a) VALUES (1)");
    const QString todas = QStringLiteral("SELECT * FROM t");
    const auto colunas = [&] {
        int n = 0;
        Sql::percorre(db, todas, {}, [&](const QSqlQuery& q) { n = q.record().count(); });
        return n;
    };
    EXPECT_EQ(colunas(), 1);
    administra("ALTER TABLE t ADD COLUMN b INTEGER");
    EXPECT_EQ(colunas(), 2);
    administra("ALTER TABLE t ADD COLUMN c INTEGER");
    int vezes = 0;
    repeteConflitos([&] {
        ++vezes;
        Transacao t(db);
        const int c = colunas();
        Sql::executa(db, "INSERT INTO t (a) VALUES (?)", {c});
        t.commit();
    });
    EXPECT_EQ(vezes, anosNoServidor() ? 2 : 1);
    EXPECT_EQ(Sql::valor(db, "SELECT count(*) FROM t WHERE a = 3").toInt(), 1);

    // A single read outside a transaction, refused, lets go the connection's
    // other kept statements with it: a write after it meets none of them,
    // and runs once.
    const auto linha = [&] {
        int n = 0;
        Sql::percorre(db, QStringLiteral("SELECT * FROM t WHERE a = ?"), {3},
                      [&](const QSqlQuery& q) { n = q.record().count(); });
        return n;
    };
    EXPECT_EQ(linha(), 3);
    administra("ALTER TABLE t ADD COLUMN d INTEGER");
    EXPECT_EQ(colunas(), 4);
    vezes = 0;
    repeteConflitos([&] {
        ++vezes;
        Transacao t(db);
        EXPECT_EQ(linha(), 4);
        t.commit();
    });
    EXPECT_EQ(vezes, 1);
}

// The same in one round trip (LeiturasJuntas): outside a transaction, the
// refused read runs again with those after it, each read's rows handed over
// once; a save whose kept read is refused after its write, inside its
// transaction, is run again whole, once, and its row written once. The
// connection's other kept statements of the table are let go with the
// refused one: none is refused on the next run.
TEST_F(PreparadasServidor, JuntasDepoisDeMudarOLayout)
{
    QSqlDatabase& db = criaBaseAno();
    administra("CREATE TABLE t (a INTEGER)");
    Sql::executa(db, "INSERT INTO t (a) VALUES (1)");
    // A count, whose columns no change of the layout alters, then every
    // column of the first row and of the last.
    const auto junta = [](LeiturasJuntas& j, QStringList& r) {
        j.junta(QStringLiteral("SELECT count(*) FROM t"), {},
                [&r](const InstrucaoDirecta& q) { r << QStringLiteral("linhas %1").arg(q.inteiro(0)); });
        for (const char* ordem : {"", " DESC"})
            j.junta(QStringLiteral("SELECT * FROM t ORDER BY a%1 LIMIT 1").arg(QLatin1String(ordem)), {},
                    [&r](const InstrucaoDirecta& q) { r << QStringLiteral("colunas %1").arg(q.registo().count()); });
    };
    const auto le = [&] {
        QStringList r;
        LeiturasJuntas j(db);
        junta(j, r);
        j.corre();
        return r;
    };
    EXPECT_EQ(le(), (QStringList{"linhas 1", "colunas 1", "colunas 1"}));
    administra("ALTER TABLE t ADD COLUMN b INTEGER");
    EXPECT_EQ(le(), (QStringList{"linhas 1", "colunas 2", "colunas 2"}));

    administra("ALTER TABLE t ADD COLUMN c INTEGER");
    int vezes = 0;
    QStringList lido;
    repeteConflitos([&] {
        ++vezes;
        lido.clear();
        Transacao t(db, Transacao::Inicio::Junto);
        LeiturasJuntas escrita(db, t);
        escrita.junta(QStringLiteral("INSERT INTO t (a) VALUES (2)"), {});
        junta(escrita, lido);
        escrita.correEConfirma();
    });
    EXPECT_EQ(vezes, anosNoServidor() ? 2 : 1);
    EXPECT_EQ(lido, (QStringList{"linhas 2", "colunas 3", "colunas 3"}));
    EXPECT_EQ(Sql::valor(db, "SELECT count(*) FROM t WHERE a = 2").toInt(), 1);
}

// A refusal of the class of a kept statement the layout left behind (0A000,
// a feature the server lacks) is told apart from the others of its class,
// in two ways, each enough on its own: by the server's function that raises
// it, on a year whose sessions read the server's messages in German; by the
// message, raised by another function (as a release that moved the check
// would). A read outside a transaction refused so runs once more; another
// refusal of that class is thrown at once, not to be run again. On a server
// of the tests' own, whose messages may be German.
class InstrucaoVelhaServidor : public BaseServidorProprio {};

TEST_F(InstrucaoVelhaServidor, PelaFuncaoOuPelaMensagem)
{
    SO_SERVIDOR("as recusas de um servidor");
    LigacaoServidor administrador(servidor->servidor(), base);
    Sql::executa(administrador.db(), QStringLiteral("ALTER DATABASE %1 SET lc_messages TO 'C.UTF-8'").arg(base));
    Dialecto::assumeDono(administrador.db());
    // A refusal of the class with the message given, counting its runs.
    Dialecto::executaNoServidor(administrador.db(), QStringLiteral(R"(
        CREATE SEQUENCE publ.recusas;
        CREATE FUNCTION publ.recusa(mensagem text) RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER AS $$
        BEGIN
            PERFORM nextval('publ.recusas');
            RAISE EXCEPTION USING MESSAGE = mensagem, ERRCODE = '0A000';
        END $$)"));
    Dialecto::de(administrador.db()).renovaDireitos(administrador.db());
    const auto recusas = [&] {
        return Sql::inteiro(
            Sql::valor(administrador.db(), "SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM publ.recusas"));
    };
    Ligacao estacao(local);
    QSqlDatabase& db = estacao.db();
    const auto erro = [&](const QString& sql, const QVariantList& valores = {}) -> std::optional<ErroBD> {
        try {
            Sql::valor(db, sql, valores);
        } catch (const ErroBD& e) {
            return e;
        }
        return std::nullopt;
    };
    const std::optional<ErroBD> divisao = erro(QStringLiteral("SELECT 1 / 0"));
    ASSERT_TRUE(divisao);
    ASSERT_FALSE(divisao->detalhe().contains(QLatin1String("division by zero"))) << "o servidor fala inglês";

    const QString todas = QStringLiteral("SELECT * FROM bancos");
    const int colunas = Sql::executa(db, todas).record().count();
    Sql::executa(administrador.db(), "ALTER TABLE publ.bancos ADD COLUMN extra INTEGER");
    try {
        EXPECT_EQ(Sql::executa(db, todas).record().count(), colunas + 1);
    } catch (const ErroBD& e) {
        ADD_FAILURE() << "recusada em alemão: " << e.detalhe().toStdString();
    }

    const struct {
        const char* mensagem;
        bool velha;
    } casos[] = {{"cached plan must not change result type", true}, {"outra recusa", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const qint64 antes = recusas();
        const std::optional<ErroBD> e =
            erro(QStringLiteral("SELECT publ.recusa(?)"), {QString::fromLatin1(c.mensagem)});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->repetir(), c.velha);
        EXPECT_EQ(recusas() - antes, c.velha ? 2 : 1);
    }
}

// The program's reads on a server run on libpq's own prepared statements:
// each value comes back as Qt's driver gives it (an integer of 64 bits as a
// signed one, as on a file), and a failure maps to the same error.
TEST_F(PreparadasServidor, LeiturasComoNoCaminhoDoQt)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Só num ano no servidor: o caminho do Qt para o servidor";
    QSqlDatabase& db = criaBaseAno();
    Sql::executa(db, "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES (?, ?)",
                 {QStringLiteral("9500"), QStringLiteral("Ação")});
    const struct {
        const char* sql;
        QVariantList valores;
    } casos[] = {
        {"SELECT count(*) FROM tabpostal", {}},
        {"SELECT -count(*) FROM tabpostal", {}},
        {"SELECT DESCRICAO FROM tabpostal WHERE Codigo = ?", {QStringLiteral("9500")}},
        {"SELECT Codigo = ? FROM tabpostal", {QStringLiteral("9500")}},
        {"SELECT CAST(? AS BIGINT) + 1", {qlonglong(9007199254740993)}},
        {"SELECT CAST(? AS INTEGER)", {-7}},
        {"SELECT CAST(? AS TEXT)", {QVariant(QMetaType(QMetaType::QString))}},
        {"SELECT CAST(? AS BYTEA)", {QByteArray("\0\1x", 3)}},
        {"SELECT CAST(? AS DOUBLE PRECISION) / 4", {1.5}},
        {"SELECT CAST(? AS NUMERIC) / 4", {3}},
        {"SELECT CAST('2026-02-28' AS DATE)", {}},
        {"SELECT CAST('2026-02-28 10:11:12.5' AS TIMESTAMP)", {}},
        {"SELECT CAST(? AS TEXT)", {QVariant::fromValue(Montante::deUnidades(3))}},
    };
    for (const auto& c : casos) {
        QSqlQuery qt(db);
        ASSERT_TRUE(qt.prepare(QString::fromUtf8(c.sql)));
        for (const QVariant& v : c.valores)
            qt.addBindValue(Sql::paraLigar(v));
        ASSERT_TRUE(qt.exec() && qt.next()) << c.sql;
        QVariant esperado = qt.value(0);
        if (esperado.typeId() == QMetaType::ULongLong)
            esperado = esperado.toLongLong();
        const QVariant v = Sql::valor(db, QString::fromUtf8(c.sql), c.valores);
        EXPECT_EQ(v.typeId(), esperado.typeId()) << c.sql;
        EXPECT_EQ(v, esperado) << c.sql;
        EXPECT_EQ(v.isNull(), esperado.isNull()) << c.sql;
    }
    // Names of the columns as the server gives them; none lost when no row.
    Sql::percorre(db, "SELECT Codigo, DESCRICAO AS d FROM tabpostal WHERE 1 = 0", {},
                  [](const QSqlQuery&) { ADD_FAILURE(); });
    QSqlQuery q = Sql::executa(db, "SELECT Codigo, DESCRICAO AS d FROM tabpostal WHERE 1 = 0");
    EXPECT_EQ(q.record().indexOf("CODIGO"), 0);
    EXPECT_EQ(q.record().indexOf("d"), 1);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(Sql::executa(db, "UPDATE tabpostal SET DESCRICAO = ?", {QStringLiteral("x")}).numRowsAffected(), 1);
    // The last row id as Qt's driver reads it, from the session's sequences.
    const QVariant id = Sql::executa(db, "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES (?, ?)",
                                     {QStringLiteral("9600"), QStringLiteral("Outro")})
                            .lastInsertId();
    EXPECT_EQ(id, Sql::valor(db, "SELECT rowid FROM tabpostal WHERE Codigo = '9600'"));

    // A duplicate key and a serialization failure, as Qt's path reports them.
    const auto erro = [&](const QString& sql, const QVariantList& valores) -> std::optional<ErroBD> {
        try {
            Sql::executa(db, sql, valores);
        } catch (const ErroBD& e) {
            return e;
        }
        return std::nullopt;
    };
    const auto duplicado = erro("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES (?, ?)",
                                {QStringLiteral("9500"), QStringLiteral("Outra")});
    ASSERT_TRUE(duplicado);
    EXPECT_EQ(duplicado->numero(), ErroBD::ChaveDuplicada);
    administra("CREATE FUNCTION publ_ensaio_conflito(x bigint) RETURNS bigint LANGUAGE plpgsql AS "
               "$$ BEGIN RAISE EXCEPTION 'conflito' USING ERRCODE = '40001'; END $$");
    const auto conflito = erro("SELECT publ_ensaio_conflito(?)", {1});
    ASSERT_TRUE(conflito);
    EXPECT_TRUE(conflito->repetir());
    QSqlQuery qt(db);
    ASSERT_TRUE(qt.prepare("SELECT publ_ensaio_conflito(?)"));
    qt.addBindValue(1);
    ASSERT_FALSE(qt.exec());
    EXPECT_EQ(conflito->numero(), ErroBD::deQSqlError(qt.lastError(), db).numero());
}
