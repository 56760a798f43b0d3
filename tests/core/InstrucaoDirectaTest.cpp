// Statements run on the engine's own handle: values bound as Qt's path binds
// them, writes only within a transaction, errors as ErroBD, the statement the
// connection's kept one. And a connection's reading settings, which come
// with its second statement.
#include "BaseTeste.h"
#include "NumeroErro.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <limits>

using Sql::executa;

namespace {

const QString insere = QStringLiteral("INSERT INTO t (a, b, c) VALUES (?, ?, ?)");

class Directa : public BaseTeste {
protected:
    QSqlDatabase& db()
    {
        if (!db_) {
            db_ = &criaBaseAno();
            administra("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT, c INTEGER)");
        }
        return *db_;
    }

private:
    QSqlDatabase* db_ = nullptr;
};

} // namespace

TEST_F(Directa, EscreveComoOCaminhoDoQt)
{
    QSqlDatabase& d = db();
    {
        Transacao t(d);
        InstrucaoDirecta q(d, insere);
        q.liga(1).liga(QStringLiteral("Ação nº 1")).liga(Montante::deUnidades(12)).executa();
        q.liga(qint64(2)).liga(QString()).ligaNulo().executa();
        // As Sql::executa takes them: an amount as its count, a null text as Null.
        q.liga(QVariant(3)).liga(QVariant(QString())).liga(QVariant::fromValue(Montante::deCentimos(5))).executa();
        q.liga(QVariant(4)).liga(QVariant(QStringLiteral("x"))).liga(QVariant()).executa();
        t.commit();
    }
    EXPECT_EQ(Sql::valor(d, "SELECT b FROM t WHERE a = 1").toString(), "Ação nº 1");
    EXPECT_EQ(Sql::valor(d, "SELECT c FROM t WHERE a = 1").toLongLong(), 120000);
    EXPECT_EQ(Sql::valor(d, "SELECT count(*) FROM t WHERE b IS NULL AND a IN (2, 3)").toInt(), 2);
    EXPECT_EQ(Sql::valor(d, "SELECT c FROM t WHERE a = 3").toLongLong(), 500);
    EXPECT_TRUE(Sql::existe(d, "SELECT 1 FROM t WHERE a = 4 AND c IS NULL"));
    // The statement went back to the connection's cache; Qt's path runs it
    // next with its own values, none of the direct ones left bound.
    Transacao t(d);
    executa(d, insere, {5, "cinco", QVariant()});
    t.commit();
    EXPECT_TRUE(Sql::existe(d, "SELECT 1 FROM t WHERE a = 5 AND b = 'cinco' AND c IS NULL"));
}

TEST_F(Directa, RecusasEErros)
{
    QSqlDatabase& d = db();
    // Thousands of rows go within one transaction, or not at all.
    EXPECT_EQ(numeroErro([&] { InstrucaoDirecta(d, insere).liga(1).liga("um").liga(1).executa(); }),
              ErroBD::ChamadaInvalida);
    EXPECT_FALSE(Sql::existe(d, "SELECT 1 FROM t"));

    InstrucaoDirecta q(d, insere);
    {
        Transacao t(d);
        EXPECT_EQ(numeroErro([&] { q.liga(1).liga("um").executa(); }), ErroBD::ChamadaInvalida);
        EXPECT_EQ(numeroErro([&] { q.liga(1).liga("um").liga(1).liga(2); }), ErroBD::ChamadaInvalida);
        q.liga(1).liga("um").liga(1).executa();
        t.commit();
    }
    {
        Transacao t(d);
        EXPECT_EQ(numeroErro([&] { q.liga(1).liga("repetido").liga(1).executa(); }), ErroBD::ChaveDuplicada);
    }
    // The failure leaves the statement ready for the next row.
    Transacao t(d);
    EXPECT_EQ(q.liga(2).liga("dois").liga(2).executa(), 1);
    t.commit();
    // A file refuses the text when it prepares it; a server, with its first run.
    {
        Transacao falhada(d);
        EXPECT_EQ(numeroErro([&] { InstrucaoDirecta(d, "INSERT INTO nada VALUES (?)").liga(1).executa(); }),
                  ErroBD::TabelaNaoExiste);
    }
    QStringList b;
    Sql::percorre(d, "SELECT b FROM t ORDER BY a", {}, [&](const QSqlQuery& l) { b << l.value(0).toString(); });
    EXPECT_EQ(b, QStringList({"um", "dois"}));
}

TEST_F(Directa, LeLinhasEVoltaACorrerComOutrosValores)
{
    QSqlDatabase& d = db();
    {
        Transacao t(d);
        for (int i = 1; i <= 3; ++i)
            executa(d, insere, {i, i == 2 ? QVariant() : QVariant(QStringLiteral("é%1").arg(i)), i * 10});
        // Half of a pair stored as the replacement character; a "?" quoted
        // or in a comment is no parameter.
        InstrucaoDirecta(d, insere).liga(4).liga(QStringLiteral("a") + QChar(0xD800) + "b").liga(0).executa();
        InstrucaoDirecta(d, "INSERT INTO t (a, b, c) VALUES (?, '?', /* ? */ ?) -- ?").liga(5).liga(1).executa();
        t.commit();
    }
    InstrucaoDirecta s(d, "SELECT a, b FROM t WHERE a >= ? AND b <> '?' -- ?");
    s.liga(4);
    ASSERT_TRUE(s.proxima());
    EXPECT_EQ(s.texto(1), QStringLiteral("a\uFFFDb"));
    EXPECT_FALSE(s.proxima());
    InstrucaoDirecta q(d, "SELECT a, b, c FROM t WHERE a >= ? AND a < 4 ORDER BY a");
    QStringList lidas;
    q.liga(2);
    while (q.proxima()) {
        lidas << QStringLiteral("%1|%2|%3|%4").arg(q.inteiro(0)).arg(q.texto(1)).arg(q.nulo(1)).arg(
                     q.montante(2).bruto());
        // The rows in all: a server's come whole, a file's as they are stepped to.
        EXPECT_EQ(q.linhasTodas(), anosNoServidor() ? std::optional(2) : std::nullopt);
    }
    EXPECT_EQ(lidas, QStringList({"2||1|20", "3|é3|0|30"}));
    // A Null text reads as no text on both engines, an empty one as empty.
    InstrucaoDirecta n(d, "SELECT b, '' FROM t WHERE a = 2");
    ASSERT_TRUE(n.proxima());
    EXPECT_TRUE(n.texto(0).isNull());
    EXPECT_TRUE(n.bytes(0).isNull());
    EXPECT_FALSE(n.texto(1).isNull());
    EXPECT_TRUE(n.texto(1).isEmpty());
    EXPECT_FALSE(n.bytes(1).isNull());
    EXPECT_FALSE(n.proxima());
    q.liga(3);
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(1).toString(), "é3");
    EXPECT_FALSE(q.proxima());
}

// An amount reads as Sql::montante reads it: Null as none, an integer as its
// count, anything else refused.
TEST_F(Directa, MontanteComoOCaminhoDoQt)
{
    InstrucaoDirecta q(db(), "SELECT NULL, 12, -7, 'x', 1.5, CAST(NULL AS BIGINT)");
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.montante(0), Montante());
    EXPECT_EQ(q.montante(5), Montante()); // a Null of an integer's type
    EXPECT_EQ(q.montante(1).bruto(), 12);
    EXPECT_EQ(q.montante(2).bruto(), -7);
    for (int coluna : {3, 4}) {
        EXPECT_EQ(numeroErro([&] { q.montante(coluna); }), ErroBD::ConversaoInvalida) << coluna;
        EXPECT_EQ(numeroErro([&] { Sql::montante(q.valor(coluna)); }), ErroBD::ConversaoInvalida) << coluna;
    }
    // Integers of every length read exactly, the limits of 64 bits included.
    const qint64 inteiros[] = {0, -1, 999999999999999999, -999999999999999999, 1000000000000000000,
                               std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    for (const qint64 i : inteiros) {
        InstrucaoDirecta l(db(), "SELECT CAST(? AS BIGINT)");
        l.liga(QString::number(i));
        ASSERT_TRUE(l.proxima());
        EXPECT_EQ(l.inteiro(0), i);
        EXPECT_EQ(l.montante(0).bruto(), i);
    }
}

// "?N" names a value by its place, one of them used twice: the server's
// statement numbers them as given.
TEST_F(Directa, ParametrosNumeradosNoServidor)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Só num ano no servidor: a numeração dos parâmetros para o servidor";
    QSqlDatabase& d = db();
    for (int i = 1; i <= 3; ++i)
        executa(d, insere, {i, QStringLiteral("x"), i * 10});
    InstrucaoDirecta n(d, "SELECT a FROM t WHERE (a = ?2 OR a = ?1 + ?2) AND c >= ?3 ORDER BY a");
    n.liga(1).liga(2).liga(20);
    QList<qint64> achadas;
    while (n.proxima())
        achadas << n.inteiro(0);
    EXPECT_EQ(achadas, QList<qint64>({2, 3}));
}

// A connection's first statement reads at SQLite's own settings; the memory
// map and the larger cache come with its second, or at once with a write.
TEST_F(Directa, DefinicoesDeLeituraComASegundaInstrucao)
{
    SO_FICHEIRO("as definições de leitura são pragmas do motor de ficheiro");
    criaBaseAno();
    {
        Ligacao l(caminhoBase());
        EXPECT_EQ(Sql::valor(l.db(), "PRAGMA mmap_size").toLongLong(), 0);
        EXPECT_EQ(Sql::valor(l.db(), "PRAGMA mmap_size").toLongLong(), 1073741824);
        EXPECT_EQ(Sql::valor(l.db(), "PRAGMA cache_size").toLongLong(), -16384);
    }
    Ligacao l(caminhoBase());
    Transacao t(l.db());
    EXPECT_EQ(Sql::valor(l.db(), "PRAGMA cache_size").toLongLong(), -16384);
    EXPECT_EQ(Sql::valor(l.db(), "PRAGMA synchronous").toLongLong(), 2);
}

// On a server: a conflict with another station's write marked to be run
// again, a dropped connection its own error inside a transaction and a new
// session outside one, a session opened again given its statements again,
// and a file's engine value refused.
TEST_F(Directa, ServidorConflitosELigacao)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Só num ano no servidor: conflitos entre sessões e ligações do servidor";
    QSqlDatabase& d = db();
    {
        Transacao t(d);
        executa(d, insere, {1, "um", 10});
        t.commit();
    }
    const QString muda = QStringLiteral("UPDATE t SET c = c + ? WHERE a = 1");
    Ligacao outra(caminhoBase());
    {
        Transacao ta(d);
        Transacao tb(outra.db());
        InstrucaoDirecta le(outra.db(), "SELECT c FROM t WHERE a = ?");
        ASSERT_TRUE(le.liga(1).proxima());
        EXPECT_EQ(le.montante(0).bruto(), 10);
        EXPECT_FALSE(le.proxima());
        InstrucaoDirecta(d, muda).liga(1).executa();
        ta.commit();
        try {
            InstrucaoDirecta(outra.db(), muda).liga(2).executa();
            ADD_FAILURE() << "escrita concorrente aceite";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
            EXPECT_TRUE(e.repetir());
        }
    }
    EXPECT_EQ(Sql::valor(d, "SELECT c FROM t WHERE a = 1").toLongLong(), 11);
    EXPECT_EQ(numeroErro([&] { InstrucaoDirecta(d, "SELECT ?").liga(static_cast<sqlite3_value*>(nullptr)); }),
              ErroBD::ChamadaInvalida);

    // The same text on a new session of the same connection.
    const QString le = QStringLiteral("SELECT b FROM t WHERE a = ?");
    EXPECT_TRUE(InstrucaoDirecta(outra.db(), le).liga(1).proxima());
    outra.db().close();
    ASSERT_TRUE(outra.db().open());
    InstrucaoDirecta q(outra.db(), le);
    ASSERT_TRUE(q.liga(1).proxima());
    EXPECT_EQ(q.texto(0), "um");
    EXPECT_FALSE(q.proxima());

    // The server ends the session under it: inside a transaction the
    // statement fails with the connection message; outside one, the next
    // statement opens a new session and prepares its text there.
    const auto termina = [&] {
        const qint64 processo = Sql::valor(outra.db(), "SELECT pg_backend_pid()").toLongLong();
        Sql::valor(d, "SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)", {processo});
        return processo;
    };
    {
        Transacao t(outra.db());
        termina();
        EXPECT_EQ(numeroErro([&] { InstrucaoDirecta(outra.db(), le).liga(1).proxima(); }),
                  ErroBD::SemLigacaoServidor);
    }
    for (int vez = 0; vez < 2; ++vez) {
        const qint64 antes = termina();
        InstrucaoDirecta r(outra.db(), le);
        ASSERT_TRUE(r.liga(1).proxima());
        EXPECT_EQ(r.texto(0), "um");
        EXPECT_NE(Sql::valor(outra.db(), "SELECT pg_backend_pid()").toLongLong(), antes);
    }
}

// On a server a statement's first run carries its prepare: one round trip,
// alone or in a pipeline, where the same text twice is prepared once. A
// prepare the server refused (no such table, a failed transaction) leaves no
// trace: the text runs once it can. Statements beyond those a connection
// keeps are dropped on the server with the next prepare, not a round trip
// of their own.
TEST_F(Directa, PreparacaoNaPrimeiraExecucao)
{
    SO_SERVIDOR("conta as idas e voltas ao servidor");
    QSqlDatabase& dono = db();
    {
        Transacao t(dono);
        for (int i = 1; i <= 3; ++i)
            executa(dono, insere, {i, QStringLiteral("n%1").arg(i), i});
        t.commit();
    }
    auto proxy = proxyPara(caminhoBase());
    Ligacao posto(atravesDe(*proxy, caminhoBase()));
    QSqlDatabase& d = posto.db();
    Sql::valor(d, "SELECT 1"); // the connection's own set-up
    const auto le = [&](const QString& sql, qint64 valor) {
        QStringList r;
        InstrucaoDirecta q(d, sql);
        q.liga(valor);
        while (q.proxima())
            r << q.texto(0);
        return r.join(u',');
    };
    const auto juntas = [&] {
        QStringList r;
        LeiturasJuntas j(d);
        for (const qint64 a : {1, 2})
            j.junta("SELECT b FROM t WHERE a = ?", {a}, [&](const InstrucaoDirecta& q) { r << q.texto(0); });
        j.junta("SELECT count(*) FROM t WHERE a >= ?", {2}, [&](const InstrucaoDirecta& q) { r << q.texto(0); });
        j.corre();
        return r.join(u',');
    };
    const struct {
        const char* caso;
        std::function<QString()> corre;
        QString esperado;
    } casos[] = {
        {"sozinha, nova", [&] { return le("SELECT b FROM t WHERE a >= ? ORDER BY a", 2); }, "n2,n3"},
        {"sozinha, preparada", [&] { return le("SELECT b FROM t WHERE a >= ? ORDER BY a", 3); }, "n3"},
        {"juntas, o mesmo texto duas vezes", juntas, "n1,n2,2"},
        {"juntas, preparadas", juntas, "n1,n2,2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        proxy->zeraContagem();
        EXPECT_EQ(c.corre(), c.esperado);
        EXPECT_EQ(proxy->contagem().idasEVoltas, 1);
    }

    const QString nova = QStringLiteral("SELECT x FROM u WHERE x = ?");
    EXPECT_EQ(numeroErro([&] { le(nova, 1); }), ErroBD::TabelaNaoExiste);
    EXPECT_EQ(numeroErro([&] {
                  LeiturasJuntas j(d);
                  j.junta("SELECT 1", {}).junta(nova, {1}).junta(nova, {2});
                  j.corre();
              }),
              ErroBD::TabelaNaoExiste);
    const QString outra = QStringLiteral("SELECT b FROM t WHERE a = ? AND c > 0");
    {
        Transacao t(d);
        EXPECT_NE(numeroErro([&] { le(nova, 1); }), 0);
        EXPECT_NE(numeroErro([&] { le(outra, 1); }), 0); // refused in the failed transaction
    }
    administra("CREATE TABLE u (x INTEGER)");
    administra("GRANT SELECT ON u TO PUBLIC");
    administra("INSERT INTO u VALUES (1)");
    EXPECT_EQ(le(nova, 1), "1");
    EXPECT_EQ(le(outra, 1), "n1");

    // Another station changes the columns the kept statement reads: outside
    // a transaction the text is prepared anew, with its run again, and reads
    // the new columns; inside one the run is refused, to be run again whole.
    const QString todas = QStringLiteral("SELECT * FROM u WHERE x = ?");
    const auto colunas = [&] {
        InstrucaoDirecta q(d, todas);
        q.liga(1);
        EXPECT_TRUE(q.proxima());
        return q.registo().count();
    };
    EXPECT_EQ(colunas(), 1);
    administra("ALTER TABLE u ADD COLUMN y INTEGER");
    proxy->zeraContagem();
    EXPECT_EQ(colunas(), 2);
    EXPECT_EQ(proxy->contagem().idasEVoltas, 2);
    administra("ALTER TABLE u ADD COLUMN z INTEGER");
    {
        Transacao t(d);
        try {
            colunas();
            ADD_FAILURE() << "uma instrução de colunas antigas correu";
        } catch (const ErroBD& e) {
            EXPECT_TRUE(e.repetir());
        }
    }
    EXPECT_EQ(colunas(), 3);

    proxy->zeraContagem();
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(le(QStringLiteral("SELECT CAST(%1 + ? AS TEXT)").arg(i), 1), QString::number(i + 1));
    EXPECT_EQ(proxy->contagem().idasEVoltas, 70);
    EXPECT_LE(Sql::inteiro(Sql::valor(
                  d, "SELECT count(*) FROM pg_prepared_statements WHERE name LIKE 'publ\\_directa\\_%'")),
              64);
}
