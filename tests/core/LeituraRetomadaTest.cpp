#include "BaseTeste.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "controls/ModeloConsulta.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/RegistoCarregado.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace {

// A station's connection through a relay that can end its session the way
// a server's end reaches the program late: the next message finds the line
// gone.
class LeituraRetomada : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        if (!anosNoServidor())
            return;
        Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'Banco Um'), ('B2', 'Banco Dois')");
        proxy = proxyPara(caminhoBase());
        posto = std::make_unique<Ligacao>(atravesDe(*proxy, caminhoBase()));
    }
    QSqlDatabase* db = nullptr;
    std::unique_ptr<ProxyCorte> proxy;
    std::unique_ptr<Ligacao> posto;
};

} // namespace

// Every way a window reads outside a transaction runs the read once more on
// the session opened again; a write outside one is never run again (it may
// have been made), and says the connection was lost.
TEST_F(LeituraRetomada, LeituraForaDeTransaccaoCorreDeNovoNaSessaoReaberta)
{
    SO_SERVIDOR("corta a ligação ao servidor");
    QSqlDatabase& d = posto->db();
    const struct {
        const char* nome;
        std::function<QString()> le;
    } leituras[] = {
        {"Sql::valor", [&] { return Sql::texto(Sql::valor(d, "SELECT DESCRICAO FROM bancos WHERE CODIGO = ?", {"B1"})); }},
        {"RegistoCarregado::le",
         [&] { return Sql::texto(RegistoCarregado::le(d, "bancos", {{"CODIGO", "B2"}})->valor("DESCRICAO")); }},
        {"LeiturasJuntas",
         [&] {
             QString r;
             LeiturasJuntas juntas(d);
             for (const char* codigo : {"B1", "B2"})
                 juntas.junta("SELECT DESCRICAO FROM bancos WHERE CODIGO = ?", {codigo},
                              [&r](const InstrucaoDirecta& q) { r += q.texto(0) + u';'; });
             juntas.corre();
             return r;
         }},
        {"ModeloConsulta",
         [&] {
             ModeloConsulta m;
             m.carrega(d, "SELECT DESCRICAO FROM bancos ORDER BY CODIGO");
             return m.index(1, 0).data().toString();
         }},
    };
    const QString esperado[] = {"Banco Um", "Banco Dois", "Banco Um;Banco Dois;", "Banco Dois"};
    for (std::size_t i = 0; i < std::size(leituras); ++i) {
        SCOPED_TRACE(leituras[i].nome);
        // Read once, so that the statement is prepared on the session that goes.
        EXPECT_EQ(leituras[i].le(), esperado[i]);
        proxy->cortaNaProximaMensagem();
        EXPECT_EQ(leituras[i].le(), esperado[i]);
        EXPECT_TRUE(proxy->cortou());
    }

    const QString muda = QStringLiteral("UPDATE bancos SET DESCRICAO = ? WHERE CODIGO = ?");
    Sql::executa(d, muda, {"nada", "B9"}); // prepared on the session that goes
    proxy->cortaNaProximaMensagem();
    try {
        Sql::executa(d, muda, {"fora", "B1"});
        ADD_FAILURE() << "uma escrita cortada correu de novo";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::SemLigacaoServidor);
    }
    EXPECT_EQ(Sql::valor(*db, "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'B1'").toString(), "Banco Um");
}

// A write begun in its first pipeline on a session the server ended: nothing
// was done in it, so the run is made again, its start with it, on the session
// opened again, and the save is made once.
TEST_F(LeituraRetomada, TransaccaoJuntaComecaDeNovoNaSessaoReaberta)
{
    SO_SERVIDOR("corta a ligação ao servidor");
    QSqlDatabase& d = posto->db();
    const auto grava = [&](const QString& codigo) {
        Transacao t(d, Transacao::Inicio::Junto);
        LeiturasJuntas guardas(d, t);
        bool existe = false;
        guardas.junta("SELECT 1 FROM bancos WHERE CODIGO = ?", {codigo}, [&existe](const InstrucaoDirecta&) {
            existe = true;
        });
        guardas.junta("SELECT count(*) FROM bancos", {}, [](const InstrucaoDirecta&) {});
        guardas.corre();
        if (existe)
            return false;
        LeiturasJuntas escritas(d, t);
        escritas.junta("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, ?)", {codigo, "Banco Novo"});
        escritas.correEConfirma();
        return true;
    };
    // Once, so that the statements are prepared on the session that goes.
    ASSERT_TRUE(grava("B3"));
    proxy->cortaNaProximaMensagem();
    EXPECT_TRUE(grava("B4"));
    EXPECT_TRUE(proxy->cortou());
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM bancos WHERE CODIGO IN ('B3', 'B4')").toInt(), 2);
}

// A line gone silent under a list (no reset): nothing the program sends is
// acknowledged any more, and its connection is found lost within its bound
// (what was sent and goes unacknowledged that long: tcp_user_timeout); the
// list reads again on a new one, with one attempt to connect. Where that
// line is silent too, the list says the connection is lost once that
// attempt's own bound has gone: within both, as the README gives them.
TEST_F(LeituraRetomada, LeituraNumaLinhaCaladaCorreDeNovoDentroDoLimite)
{
    SO_SERVIDOR("cala a ligação ao servidor");
    constexpr int Rede = 1000, Tentativa = 2;
    const EsperasCurtas esperas(Rede);
    for (const bool novasCaladas : {false, true}) {
        SCOPED_TRACE(novasCaladas ? "novas ligações caladas" : "novas ligações atendidas");
        proxy = proxyPara(caminhoBase());
        posto = std::make_unique<Ligacao>(atravesDe(*proxy, caminhoBase()));
        Dialecto::defineEsperaLigacao(posto->db(), Tentativa);
        const auto lista = [&] {
            ModeloConsulta m;
            m.carrega(posto->db(), "SELECT DESCRICAO FROM bancos ORDER BY CODIGO");
            return m.index(1, 0).data().toString();
        };
        EXPECT_EQ(lista(), "Banco Dois");
        proxy->calaDepoisDoCorte(novasCaladas);
        proxy->calaJa();
        QElapsedTimer relogio;
        relogio.start();
        try {
            EXPECT_EQ(lista(), "Banco Dois");
            EXPECT_FALSE(novasCaladas) << "uma lista lida numa linha calada";
        } catch (const ErroBD& e) {
            EXPECT_TRUE(novasCaladas) << e.detalhe().toStdString();
            EXPECT_EQ(e.numero(), ErroBD::SemLigacaoServidor);
        }
        // Found lost by the bound, not by an end the line told; and not
        // left to the relay's end of a silent line, half a minute on.
        EXPECT_GE(relogio.elapsed(), Rede - 500);
        EXPECT_LT(relogio.elapsed(), 2 * (Rede + Tentativa * 1000));
        EXPECT_TRUE(proxy->cortou());
        EXPECT_EQ(proxy->contagem().ligacoes, 2);
    }
}
