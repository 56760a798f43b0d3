#include "BaseTeste.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <thread>

// What becomes on the server of a station's session lost with a write open
// in it (its COMMIT never arrived): it holds the rows it wrote from every
// station only until the server's bound on an idle transaction ends it, or
// until the station, back, ends it itself.

namespace {

class SessaoPerdida : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'antes')");
    }

    QString descricao() { return Sql::texto(Sql::valor(*db, "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'B1'")); }
    bool sessaoNoServidor(int processo)
    {
        return Sql::valor(*db, "SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {processo}).toInt() > 0;
    }

    // A station's write of the row B1 through `proxy`, left open on the
    // server: the line goes silent as its COMMIT leaves (`corte`), and every
    // attempt to reach the server again is silent too; `calada` runs then,
    // beside it. The clerk reads that the save may have been made. Returns
    // the session's server process.
    int gravacaoCalada(ProxyCorte& proxy, Ligacao& posto, ProxyCorte::Corte corte,
                       const std::function<void()>& calada = {})
    {
        Transacao t(posto.db());
        const int processo = Sql::valor(posto.db(), "SELECT pg_backend_pid()").toInt();
        Sql::executa(posto.db(), "UPDATE bancos SET DESCRICAO = 'calado' WHERE CODIGO = 'B1'");
        proxy.calaDepoisDoCorte(true);
        proxy.arma(corte);
        std::thread aoCalar;
        if (calada)
            aoCalar = std::thread([&] {
                const QDeadlineTimer prazo(30000);
                while (!proxy.cortou() && !prazo.hasExpired())
                    QThread::msleep(2);
                calada();
            });
        try {
            t.commit();
            ADD_FAILURE() << "um commit calado dado por feito";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.detalhe(), Dialecto::textoGravacaoIncerta());
        }
        if (aoCalar.joinable())
            aoCalar.join();
        EXPECT_TRUE(proxy.cortou());
        return processo;
    }

    // Another station's save of the row B1, run again as a window runs it
    // (repeteConflitos), `corridas` counting its runs: the clerk's error,
    // empty once it was made.
    QString outroPostoGrava(int& corridas)
    {
        try {
            Ligacao outro(caminhoBase());
            repeteConflitos([&] {
                ++corridas;
                Transacao t(outro.db());
                Sql::executa(outro.db(), "UPDATE bancos SET DESCRICAO = 'outro posto' WHERE CODIGO = 'B1'");
                t.commit();
            });
            return {};
        } catch (const ErroBD& e) {
            return e.detalhe();
        }
    }

    // What became of another station's save of the row (outroPostoGrava),
    // begun as a station's save was cut as `corte`, the server's bound on an
    // idle transaction made `limite` for both; the silent lines' bounds
    // short.
    struct OutroPosto {
        int processo = 0; // the cut save's session
        QString erro;
        int corridas = 0;
        qint64 feita = -1; // milliseconds from the cut
    };
    OutroPosto outroPostoDepoisDoCorte(ProxyCorte::Corte corte, int limite)
    {
        const EsperasCurtas esperas(2000, 1000);
        const LimiteOciosaCurto curto(limite);
        const auto proxy = proxyPara(caminhoBase());
        Ligacao posto(atravesDe(*proxy, caminhoBase()));
        OutroPosto r;
        QElapsedTimer desdeOCorte;
        r.processo = gravacaoCalada(*proxy, posto, corte, [&] {
            desdeOCorte.start();
            r.erro = outroPostoGrava(r.corridas);
            r.feita = desdeOCorte.elapsed();
        });
        return r;
    }

    QSqlDatabase* db = nullptr;
};

} // namespace

// The bounds the server keeps on a program's session over the network, as
// the README gives them: probes after 8 s quiet, every 4 s, what it sends
// given up after 16 s unanswered, a transaction idle 20 s ended.
TEST_F(SessaoPerdida, LimitesDaSessaoNoServidor)
{
    SO_SERVIDOR("os limites de uma sessão do servidor");
    const auto proxy = proxyPara(caminhoBase());
    Ligacao posto(atravesDe(*proxy, caminhoBase()));
    const auto ajuste = [&](const char* nome) {
        return Sql::texto(Sql::valor(posto.db(), "SELECT setting FROM pg_settings WHERE name = ?",
                                     {QString::fromLatin1(nome)}));
    };
    EXPECT_EQ(ajuste("tcp_keepalives_idle"), "8");
    EXPECT_EQ(ajuste("tcp_keepalives_interval"), "4");
    EXPECT_EQ(ajuste("tcp_keepalives_count"), "2");
    EXPECT_EQ(ajuste("tcp_user_timeout"), "16000");
    EXPECT_EQ(ajuste("idle_in_transaction_session_timeout"), "20000");
}

// The line goes silent as the COMMIT of an UPDATE leaves, the server's side
// of it kept up (the relay answers for the station, as a VPN or a NAT in
// between may), and the station never comes back. Another station's save of
// the same row waits on the row's lock; the server ends the lost session
// once its transaction stayed idle for its bound, and the other save is made
// then, within the five seconds of its lock wait, not refused as locked.
TEST_F(SessaoPerdida, OutroPostoGravaALinhaAoFimDoLimite)
{
    SO_SERVIDOR("uma sessão perdida com uma gravação aberta no servidor");
    constexpr int Limite = 3000;
    const OutroPosto r = outroPostoDepoisDoCorte(ProxyCorte::Corte::SilencioComOCommit, Limite);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    // Ended by the bound: not before it, and within the lock's wait, at the
    // first run.
    EXPECT_EQ(r.corridas, 1);
    EXPECT_GE(r.feita, Limite - 500);
    EXPECT_LT(r.feita, 5000);
    EXPECT_EQ(descricao(), "outro posto");
    EXPECT_FALSE(sessaoNoServidor(r.processo));
}

// The line goes silent in the middle of what the save sent as its COMMIT
// left: the relay passed the save's mark on and kept the COMMIT. The server
// wrote the mark, and waits for the rest with the rows held; neither its
// bound on an idle transaction (kept between round trips only) nor its
// probes of the line (the relay answers them) end that. Another station's
// save meets the lock and, its five seconds over, ends the session stalled
// longer than the bound, and is made on its run again.
TEST_F(SessaoPerdida, OutroPostoTerminaUmaGravacaoParadaAMeio)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    constexpr int Limite = 1000, Bloqueio = 5000;
    const OutroPosto r = outroPostoDepoisDoCorte(ProxyCorte::Corte::SilencioAntesDoCommit, Limite);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.corridas, 2);
    EXPECT_GE(r.feita, Bloqueio - 500);
    EXPECT_LT(r.feita, 2 * Bloqueio);
    EXPECT_EQ(descricao(), "outro posto");
    EXPECT_FALSE(sessaoNoServidor(r.processo));
}

// The same save lost, the server's bound far off; the line comes back. The
// station's next save of the row ends its own lost session first, and is
// made at once, not refused after the lock's five seconds as held by
// another user.
TEST_F(SessaoPerdida, PostoDeVoltaTerminaASuaSessaoPerdida)
{
    SO_SERVIDOR("uma sessão perdida com uma gravação aberta no servidor");
    const EsperasCurtas esperas(2000, 1000);
    const auto proxy = proxyPara(caminhoBase());
    Ligacao posto(atravesDe(*proxy, caminhoBase()));
    const int processo = gravacaoCalada(*proxy, posto, ProxyCorte::Corte::SilencioComOCommit);
    ASSERT_TRUE(sessaoNoServidor(processo));
    proxy->calaDepoisDoCorte(false);
    QElapsedTimer relogio;
    relogio.start();
    Transacao t(posto.db());
    Sql::executa(posto.db(), "UPDATE bancos SET DESCRICAO = 'de volta' WHERE CODIGO = 'B1'");
    t.commit();
    EXPECT_LT(relogio.elapsed(), 2500);
    EXPECT_EQ(descricao(), "de volta");
    EXPECT_FALSE(sessaoNoServidor(processo));
}

// The station ends its own lost session only: a session of the same
// process number that is not its own (another connection's, here one still
// open) is left alone.
TEST_F(SessaoPerdida, SoTerminaUmaSessaoSua)
{
    SO_SERVIDOR("as sessões de um servidor");
    Ligacao outra(caminhoBase());
    const int deOutra = Sql::valor(outra.db(), "SELECT pg_backend_pid()").toInt();
    Ligacao::terminaSessao(*db, deOutra);
    EXPECT_TRUE(sessaoNoServidor(deOutra));
    EXPECT_EQ(Sql::valor(outra.db(), "SELECT 1").toInt(), 1);
}
