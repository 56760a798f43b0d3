// Statements run on the engine's own handle: values bound as Qt's path binds
// them, writes only within a transaction, errors as ErroBD, the statement the
// connection's kept one. And a connection's reading settings, which come
// with its second statement.
#include "BaseTeste.h"

#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <functional>

using Sql::executa;

namespace {

int numeroErro(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroBD& e) {
        return e.numero();
    }
    return 0;
}

const QString insere = QStringLiteral("INSERT INTO t (a, b, c) VALUES (?, ?, ?)");

class Directa : public BaseTeste {
protected:
    QSqlDatabase& db()
    {
        if (!db_) {
            db_ = &criaBaseAno();
            executa(*db_, "CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT, c INTEGER)");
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

    Transacao t(d);
    InstrucaoDirecta q(d, insere);
    EXPECT_EQ(numeroErro([&] { q.liga(1).liga("um").executa(); }), ErroBD::ChamadaInvalida);
    EXPECT_EQ(numeroErro([&] { q.liga(1).liga("um").liga(1).liga(2); }), ErroBD::ChamadaInvalida);
    q.liga(1).liga("um").liga(1).executa();
    EXPECT_EQ(numeroErro([&] { q.liga(1).liga("repetido").liga(1).executa(); }), ErroBD::ChaveDuplicada);
    // The failure leaves the statement ready for the next row.
    EXPECT_EQ(q.liga(2).liga("dois").liga(2).executa(), 1);
    EXPECT_EQ(numeroErro([&] { InstrucaoDirecta(d, "INSERT INTO nada VALUES (?)"); }), ErroBD::TabelaNaoExiste);
    t.commit();
    EXPECT_EQ(Sql::valor(d, "SELECT group_concat(b, ',') FROM (SELECT b FROM t ORDER BY a)").toString(), "um,dois");
}

TEST_F(Directa, LeLinhasEVoltaACorrerComOutrosValores)
{
    QSqlDatabase& d = db();
    {
        Transacao t(d);
        for (int i = 1; i <= 3; ++i)
            executa(d, insere, {i, i == 2 ? QVariant() : QVariant(QStringLiteral("é%1").arg(i)), i * 10});
        t.commit();
    }
    InstrucaoDirecta q(d, "SELECT a, b, c FROM t WHERE a >= ? ORDER BY a");
    QStringList lidas;
    q.liga(2);
    while (q.proxima())
        lidas << QStringLiteral("%1|%2|%3|%4").arg(q.inteiro(0)).arg(q.texto(1)).arg(q.nulo(1)).arg(
                     q.montante(2).bruto());
    EXPECT_EQ(lidas, QStringList({"2||1|20", "3|é3|0|30"}));
    q.liga(3);
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(1).toString(), "é3");
    EXPECT_FALSE(q.proxima());
}

// A connection's first statement reads at SQLite's own settings; the memory
// map and the larger cache come with its second, or at once with a write.
TEST_F(Directa, DefinicoesDeLeituraComASegundaInstrucao)
{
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
