// Several reads run as one: rows handed over in the order the reads were
// joined, on a server in one pipeline; a failure of one, or of the caller's
// own function, leaves the connection ready for the next statement.
#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <limits>
#include <stdexcept>

using Sql::executa;

namespace {

class Juntas : public BaseTeste {
protected:
    QSqlDatabase& db()
    {
        if (!db_) {
            db_ = &criaBaseAno();
            administra("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)");
            Transacao t(*db_);
            for (int i = 1; i <= 4; ++i)
                executa(*db_, "INSERT INTO t (a, b) VALUES (?, ?)", {i, QStringLiteral("é%1").arg(i)});
            t.commit();
        }
        return *db_;
    }

    // Three reads joined, each row noted as "read:values".
    void junta(LeiturasJuntas& juntas, QStringList& lidas, const QString& segunda)
    {
        juntas.junta(QStringLiteral("SELECT a, b FROM t WHERE a >= ? ORDER BY a"), {3},
                     [&lidas](const InstrucaoDirecta& q) {
                         lidas << QStringLiteral("1:%1%2").arg(q.inteiro(0)).arg(q.texto(1));
                     });
        juntas.junta(segunda, {std::numeric_limits<qint64>::min()},
                     [&lidas](const InstrucaoDirecta& q) { lidas << QStringLiteral("2:%1").arg(q.inteiro(0)); });
        juntas.junta(QStringLiteral("SELECT b FROM t WHERE a = ?"), {1},
                     [&lidas](const InstrucaoDirecta& q) { lidas << QStringLiteral("3:%1").arg(q.texto(0)); });
    }

    // The connection takes the next statements as ever.
    void prontaDepois()
    {
        EXPECT_EQ(Sql::valor(db(), "SELECT count(*) FROM t").toInt(), 4);
        QStringList lidas;
        LeiturasJuntas juntas(db());
        junta(juntas, lidas, QStringLiteral("SELECT count(*) FROM t WHERE a > CAST(? AS BIGINT)"));
        juntas.corre();
        EXPECT_EQ(lidas, QStringList({"1:3é3", "1:4é4", "2:4", "3:é1"}));
    }

private:
    QSqlDatabase* db_ = nullptr;
};

} // namespace

TEST_F(Juntas, LinhasPelaOrdemDasLeituras)
{
    prontaDepois();
    // Within a transaction they read its own rows; run again, nothing is
    // left of the first run.
    {
        Transacao t(db());
        executa(db(), "INSERT INTO t (a, b) VALUES (5, 'cinco')");
        QStringList lidas;
        LeiturasJuntas juntas(db());
        junta(juntas, lidas, QStringLiteral("SELECT count(*) FROM t WHERE a > CAST(? AS BIGINT)"));
        juntas.corre();
        juntas.corre();
        EXPECT_EQ(lidas, QStringList({"1:3é3", "1:4é4", "1:5cinco", "2:5", "3:é1"}));
    } // not committed
    prontaDepois();
}

TEST_F(Juntas, FalhaDeUmaLeituraOuDaFuncao)
{
    // The second fails as it runs (the absolute value of the least integer
    // overflows on both engines): the first's rows were handed over, not the
    // third's.
    QStringList lidas;
    {
        LeiturasJuntas juntas(db());
        junta(juntas, lidas, QStringLiteral("SELECT abs(CAST(? AS BIGINT))"));
        EXPECT_THROW(juntas.corre(), ErroBD);
    }
    EXPECT_EQ(lidas, QStringList({"1:3é3", "1:4é4"}));
    prontaDepois();

    // The caller's own function throws in the middle of the first read.
    {
        LeiturasJuntas juntas(db());
        juntas.junta(QStringLiteral("SELECT a FROM t"), {}, [](const InstrucaoDirecta&) {
            throw std::runtime_error("interrompida");
        });
        QStringList outras;
        junta(juntas, outras, QStringLiteral("SELECT count(*) FROM t WHERE a > CAST(? AS BIGINT)"));
        EXPECT_THROW(juntas.corre(), std::runtime_error);
        EXPECT_TRUE(outras.isEmpty());
    }
    prontaDepois();

    // A write is no read, and a read short of a value is not run: refused
    // (the second after the first was sent to a server), nothing written.
    for (const QString& segunda : {QStringLiteral("DELETE FROM t WHERE a = ?"),
                                   QStringLiteral("SELECT a FROM t WHERE a = ? AND b = ?")}) {
        SCOPED_TRACE(segunda.toStdString());
        LeiturasJuntas juntas(db());
        juntas.junta(QStringLiteral("SELECT a FROM t"), {}, [](const InstrucaoDirecta&) {});
        juntas.junta(segunda, {1}, [](const InstrucaoDirecta&) {});
        try {
            juntas.corre();
            ADD_FAILURE() << "leitura junta aceite";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida);
        }
        prontaDepois();
    }
}

// A write transaction begun with its first run and committed with its last
// (on a server in their pipelines): what it wrote is there once committed; a
// statement that fails in the committing run leaves nothing written; a read
// joined after the commit that fails leaves the save as it is.
TEST_F(Juntas, TransaccaoComecadaEConfirmadaNasLeituras)
{
    const auto grava = [&](const QString& ultima, QStringList& lidas) {
        Transacao t(db(), Transacao::Inicio::Junto);
        LeiturasJuntas guardas(db(), t);
        guardas.junta(QStringLiteral("SELECT count(*) FROM t"), {},
                      [&lidas](const InstrucaoDirecta& q) { lidas << QStringLiteral("n:%1").arg(q.inteiro(0)); });
        guardas.corre();
        LeiturasJuntas escritas(db(), t);
        escritas.junta(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"), {6, QStringLiteral("seis")});
        escritas.junta(ultima, {std::numeric_limits<qint64>::min()});
        escritas.juntaDepois(QStringLiteral("SELECT b FROM t WHERE a = ?"), {6},
                             [&lidas](const InstrucaoDirecta& q) { lidas << QStringLiteral("depois:%1").arg(q.texto(0)); });
        escritas.correEConfirma();
    };
    const auto seis = [&] { return Sql::valor(db(), "SELECT count(*) FROM t WHERE a = 6").toInt(); };
    struct Caso {
        const char* nome;
        QString ultima; // joined after the insert, before the commit
        bool gravado;
    } casos[] = {
        // The least integer's absolute value overflows on both engines.
        {"falha antes da confirmação", QStringLiteral("SELECT abs(CAST(? AS BIGINT))"), false},
        {"escrita recusada antes da confirmação", QStringLiteral("INSERT INTO t (a, b) VALUES (1, CAST(? AS TEXT))"),
         false},
        {"confirmada", QStringLiteral("SELECT count(*) FROM t WHERE a > CAST(? AS BIGINT)"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList lidas;
        if (c.gravado)
            grava(c.ultima, lidas);
        else
            EXPECT_THROW(grava(c.ultima, lidas), ErroBD);
        EXPECT_EQ(seis(), c.gravado ? 1 : 0);
        EXPECT_EQ(lidas, c.gravado ? QStringList({"n:4", "depois:seis"}) : QStringList({"n:4"}));
        EXPECT_EQ(Sql::valor(db(), "SELECT count(*) FROM t").toInt(), c.gravado ? 5 : 4);
    }

    // A read after the commit that fails: the save stands, its rows untold.
    {
        Transacao t(db(), Transacao::Inicio::Junto);
        LeiturasJuntas escritas(db(), t);
        escritas.junta(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"), {7, QStringLiteral("sete")});
        bool lida = false;
        escritas.juntaDepois(QStringLiteral("SELECT abs(CAST(? AS BIGINT))"), {std::numeric_limits<qint64>::min()},
                             [&lida](const InstrucaoDirecta&) { lida = true; });
        escritas.correEConfirma();
        EXPECT_FALSE(lida);
    }
    EXPECT_EQ(Sql::valor(db(), "SELECT count(*) FROM t WHERE a = 7").toInt(), 1);
    executa(db(), "DELETE FROM t WHERE a > 4");
    prontaDepois();
}

// On a server a statement that failed leaves its transaction refusing all but
// its end, and a COMMIT would end it in a rollback reported as done: the
// joined commit refuses it, nothing of it written.
TEST_F(Juntas, TransaccaoFalhadaNaoSeConfirmaJunta)
{
    SO_SERVIDOR("uma transacção que falhou num servidor");
    {
        Transacao t(db(), Transacao::Inicio::Junto);
        LeiturasJuntas guardas(db(), t);
        guardas.junta(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"), {8, QStringLiteral("oito")});
        guardas.junta(QStringLiteral("SELECT abs(CAST(? AS BIGINT))"), {std::numeric_limits<qint64>::min()});
        EXPECT_THROW(guardas.corre(), ErroBD);
        // The commit alone in its run.
        LeiturasJuntas fim(db(), t);
        const quint64 antes = transacoesConfirmadas();
        EXPECT_THROW(fim.correEConfirma(), ErroBD);
        EXPECT_EQ(transacoesConfirmadas(), antes);
    }
    EXPECT_EQ(Sql::valor(db(), "SELECT count(*) FROM t WHERE a = 8").toInt(), 0);
    prontaDepois();
}
