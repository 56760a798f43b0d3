#include "BaseTeste.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

namespace {

class AberturaLigacao : public BaseTeste {};

// What Qt's driver sends of itself on opening a connection, whatever the
// connection's options say: the server's version, whether a backslash
// escapes in a quoted text, the client's encoding, the date style and the
// form of binary values.
const QByteArrayList DoControlador = {"SELECT version()", "SELECT '\\\\' x", "SET CLIENT_ENCODING TO 'UNICODE'",
                                      "SET DATESTYLE TO 'ISO'", "SET bytea_output TO escape"};

} // namespace

// Opening a connection to a server year sends nothing of the program's own:
// the session's settings go with its start-up (lock waits, isolation, the
// schema; a reading connection's refusal to write), and only the driver's
// statements follow the password's exchange.
TEST_F(AberturaLigacao, SoAsInstrucoesDoControlador)
{
    SO_SERVIDOR("conta o que chega ao servidor");
    criaBaseAno();
    const auto proxy = proxyPara(caminhoBase());
    const QString local = atravesDe(*proxy, caminhoBase());
    for (const Ligacao::Uso uso : {Ligacao::Uso::Escrita, Ligacao::Uso::Leitura}) {
        const bool leitura = uso == Ligacao::Uso::Leitura;
        SCOPED_TRACE(leitura ? "leitura" : "escrita");
        proxy->zeraContagem();
        Ligacao ligacao(local, {}, uso);
        const ProxyCorte::Contagem c = proxy->contagem();
        EXPECT_EQ(c.ligacoes, 1);
        EXPECT_EQ(c.textos, DoControlador);
        EXPECT_EQ(c.instrucoes, DoControlador.size());
        // The start-up, the password's exchange (three at most), the driver's.
        EXPECT_LE(c.idasEVoltas, 3 + DoControlador.size());

        QSqlDatabase& db = ligacao.db();
        EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT current_setting('lock_timeout')")), "5s");
        EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT current_setting('default_transaction_isolation')")),
                  "repeatable read");
        EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT current_setting('default_transaction_read_only')")),
                  leitura ? "on" : "off");
    }
}

// A statement on its own runs at one snapshot and marks nothing as read; a
// write's transaction, begun on its own or joined to its first pipeline, is
// serializable, so that the guards it checks hold across stations.
TEST_F(AberturaLigacao, EscritaSerializavelLeituraSoltaNao)
{
    SO_SERVIDOR("o isolamento é do servidor");
    criaBaseAno();
    Ligacao ligacao(caminhoBase());
    QSqlDatabase& db = ligacao.db();
    const QString isolamento = QStringLiteral("SELECT current_setting('transaction_isolation')");
    EXPECT_EQ(Sql::texto(Sql::valor(db, isolamento)), "repeatable read");
    {
        Transacao t(db);
        EXPECT_EQ(Sql::texto(Sql::valor(db, isolamento)), "serializable");
    }
    {
        Transacao t(db, Transacao::Inicio::Junto);
        QString dentro;
        LeiturasJuntas juntas(db, t);
        juntas.junta(isolamento, {}, [&dentro](const InstrucaoDirecta& q) { dentro = q.texto(0); });
        juntas.corre();
        EXPECT_EQ(dentro, "serializable");
    }
}

// A reading connection refuses a write, on either engine.
TEST_F(AberturaLigacao, LigacaoDeLeituraRecusaEscrever)
{
    criaBaseAno();
    Ligacao leitura(caminhoBase(), {}, Ligacao::Uso::Leitura);
    EXPECT_THROW(Sql::executa(leitura.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'Banco')"), ErroBD);
    EXPECT_EQ(Sql::inteiro(Sql::valor(leitura.db(), "SELECT count(*) FROM bancos")), 0);
    Ligacao escrita(caminhoBase());
    EXPECT_NO_THROW(Sql::executa(escrita.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'Banco')"));
}
