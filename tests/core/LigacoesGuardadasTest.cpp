#include "BaseTeste.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "core/Sql.h"

#include <QThread>

#include <memory>
#include <vector>

namespace {

class LigacoesGuardadas : public BaseTeste {
protected:
    static qint64 processo(Ligacao& l) { return Sql::valor(l.db(), "SELECT pg_backend_pid()").toLongLong(); }

    // How many of the sessions `processos` the server still has once those
    // closed have left it (a session leaves a moment after its client).
    int vivas(const std::vector<qint64>& processos, int esperadas)
    {
        int n = 0;
        for (int vez = 0; vez < 100; ++vez) {
            n = 0;
            for (const qint64 p : processos)
                n += Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {p}));
            if (n <= esperadas)
                break;
            QThread::msleep(10);
        }
        return n;
    }

    void SetUp() override
    {
        BaseTeste::SetUp();
        if (anosNoServidor())
            db = &criaBaseAno();
    }

    QSqlDatabase* db = nullptr;
};

} // namespace

// A window opened after another closed signs on with no new session: no
// connection, no statement, the same server process. A window opened while
// another is open has its own; one is kept for a year, no more.
TEST_F(LigacoesGuardadas, JanelaSeguinteTomaALigacaoDaQueFechou)
{
    SO_SERVIDOR("as sessões de um servidor");
    const auto proxy = proxyPara(caminhoBase());
    const QString local = atravesDe(*proxy, caminhoBase());
    qint64 primeira = 0;
    {
        const auto janela = Ligacao::daJanela(local);
        primeira = processo(*janela);
    }
    proxy->zeraContagem();
    {
        const auto janela = Ligacao::daJanela(local);
        EXPECT_EQ(proxy->contagem().ligacoes, 0);
        EXPECT_EQ(proxy->contagem().instrucoes, 0);
        EXPECT_EQ(processo(*janela), primeira);
        const auto outra = Ligacao::daJanela(local);
        EXPECT_NE(processo(*outra), primeira);
        EXPECT_EQ(proxy->contagem().ligacoes, 1);
    }

    std::vector<qint64> processos;
    {
        std::vector<std::unique_ptr<Ligacao>> janelas;
        for (int i = 0; i < 3; ++i) {
            janelas.push_back(Ligacao::daJanela(local));
            processos.push_back(processo(*janelas.back()));
        }
    }
    EXPECT_EQ(vivas(processos, 1), 1);
    LigacaoLeitura::fecha();
}

// A window that goes with a transaction open leaves no session behind: its
// transaction is undone with it, and the next window has a session of its
// own.
TEST_F(LigacoesGuardadas, TransaccaoAbertaNaoFicaGuardada)
{
    SO_SERVIDOR("as sessões de um servidor");
    qint64 antes = 0;
    {
        const auto janela = Ligacao::daJanela(caminhoBase());
        antes = processo(*janela);
        ASSERT_TRUE(janela->db().transaction());
        Sql::executa(janela->db(), "INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0002', 'São Miguel')");
    }
    const auto seguinte = Ligacao::daJanela(caminhoBase());
    EXPECT_NE(processo(*seguinte), antes);
    EXPECT_EQ(Sql::inteiro(Sql::valor(seguinte->db(), "SELECT count(*) FROM Ilhas")), 0);
    EXPECT_EQ(vivas({antes}, 0), 0);
}

// The sessions kept end where the year is to be had alone (the shared
// read connection closed): no other station for the recovery's check.
TEST_F(LigacoesGuardadas, FechadasQuandoOAnoETidoSo)
{
    SO_SERVIDOR("as sessões de um servidor");
    fechaBaseAno();
    Ligacao::daJanela(caminhoBase()).reset();
    Ligacao so(caminhoBase());
    EXPECT_TRUE(Dialecto::outrosLigados(so.db()));
    LigacaoLeitura::fecha();
    EXPECT_FALSE(Dialecto::outrosLigados(so.db()));
}

// A kept session the server ended meanwhile: the next window's first read
// opens a new one.
TEST_F(LigacoesGuardadas, SessaoTerminadaEnquantoGuardadaReabre)
{
    SO_SERVIDOR("as sessões de um servidor");
    qint64 antes = 0;
    {
        const auto janela = Ligacao::daJanela(caminhoBase());
        antes = processo(*janela);
    }
    Sql::valor(*db, "SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)", {antes});
    const auto janela = Ligacao::daJanela(caminhoBase());
    EXPECT_EQ(Sql::inteiro(Sql::valor(janela->db(), "SELECT count(*) FROM Ilhas")), 0);
    EXPECT_NE(processo(*janela), antes);
    LigacaoLeitura::fecha();
}
