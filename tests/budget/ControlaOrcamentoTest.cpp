// The check as a window asks it, on the shared read connection to the open
// year: its one message, what it sees of other connections, and the file
// still free for the repair and the upgrade.
#include "BaseTeste.h"
#include "MovimentosTeste.h"
#include "RespostasDialogo.h"

#include "budget/ControloOrcamento.h"
#include "budget/SomasOrcamento.h"
#include "budget/ui/ControlaOrcamento.h"
#include "budget/ui/VeOrcamentoSaldo.h"
#include "core/Esquema.h"
#include "core/FicheiroAno.h"
#include "core/HandleSqlite.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "core/Reparacao.h"
#include "core/Transacao.h"
#include "shell/ActualizaBaseDados.h"
#include "shell/Sessao.h"

#include <QDir>

#include <sqlite3.h>

#include <memory>

namespace {

// The year file is made here, not by criaBaseAno(), so that no connection of
// the fixture stays open on it.
class ControlaTeste : public BaseTeste {
protected:
    // Only the file and the globals are prepared here. The shared read connection opens later,
    // when a check first asks for it, so the tests can watch it open and close.
    void SetUp() override
    {
        BaseTeste::SetUp();
        caminho_ = criaAno(2026, M("100"));
        QDir::setCurrent(pasta());
        abre(caminho_);
        ConfControlo = "A";
        ConfExcedeDota = false;
    }
    // The shared connection is closed before the base fixture ends, so it does not outlast the
    // test whose file it reads.
    void TearDown() override
    {
        LigacaoLeitura::fecha();
        ConfExcedeDota = false;
        BaseTeste::TearDown();
    }

    // A year file whose heading has the allocation.
    QString criaAno(int ano, Montante dotacaoAno)
    {
        const QString caminho = QDir(pasta()).filePath(FicheiroAno::nome(ano));
        Esquema::criaBaseDadosAno(caminho);
        // This connection is local and closes on return, leaving the new file with no open handle
        // from here.
        Ligacao l(caminho);
        dotacao(l.db(), Rubrica, "I", dotacaoAno);
        return caminho;
    }
    // Opens no connection: it only points the globals at the file, and the next check has to
    // notice the change.
    void abre(const QString& caminho)
    {
        FicheiroBaseDados = caminho;
        BaseDados = QFileInfo(caminho).fileName();
    }

    QString caminho_;
};

// Statements of the connection that are still stepping (holding a read).
int activas(QSqlDatabase& db)
{
    // Passing nullptr gets the first statement of the connection. A statement counts as busy once
    // stepped and until it is reset or has run to its end.
    int n = 0;
    sqlite3* h = handleSqlite(db);
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
        n += sqlite3_stmt_busy(s) ? 1 : 0;
    return n;
}

} // namespace

TEST_F(ControlaTeste, UmaMensagemSoQuandoNaoCabe)
{
    struct Caso {
        const char* valor;
        bool excede;
        bool continua;
        const char* mensagem;
    };
    // With nothing spent, the balance is the full 100: an equal amount passes in silence, and one
    // ten-thousandth more is refused or only warned about, according to ConfExcedeDota.
    const Caso casos[] = {
        {"100", false, true, nullptr},
        {"100.0001", false, false, "Excedeu o Orçamento. Impossível Continuar ."},
        {"100.0001", true, true, "Atenção que excedeu o Orçamento para a Rúbrica:01.01.01.010101.A"},
    };
    for (const Caso& c : casos) {
        ConfExcedeDota = c.excede;
        RespostasDialogo respostas;
        EXPECT_EQ(ControlaOrcamento(Rubrica, 12, M(c.valor), ""), c.continua) << c.valor;
        EXPECT_EQ(respostas.textos(), c.mensagem ? QStringList{c.mensagem} : QStringList{}) << c.valor;
    }
}

// With no movements, balance and budget are both 100. Each of the four other spellings gives zero
// and one message, so the codes are matched exactly, case included.
TEST_F(ControlaTeste, OrcaSaldoEmTextoSoSOuO)
{
    Ligacao l(caminho_);
    RespostasDialogo respostas;
    EXPECT_EQ(VeOrcamentoSaldo(l.db(), Rubrica, 5, "S", ""), M("100"));
    EXPECT_EQ(VeOrcamentoSaldo(l.db(), Rubrica, 5, "O", ""), M("100"));
    EXPECT_TRUE(respostas.textos().isEmpty());
    for (const char* errado : {"s", "o", "", "SO"})
        EXPECT_EQ(VeOrcamentoSaldo(l.db(), Rubrica, 5, errado, ""), M("0")) << errado;
    EXPECT_EQ(respostas.textos(),
              QStringList(4, "Parâmetro OrcaSaldo na função VeOrcamentoSaldo , mal definido !"));
}

TEST_F(ControlaTeste, VeOQueOutraLigacaoGravouENadaFicaActivo)
{
    RespostasDialogo respostas;
    EXPECT_TRUE(ControlaOrcamento(Rubrica, 1, M("100"), ""));
    // A statement left mid-step would hold its read transaction open, and with it an old view of
    // the file.
    EXPECT_EQ(activas(LigacaoLeitura::db()), 0);
    {
        Ligacao janela(caminho_);
        Transacao t(janela.db());
        poe(janela.db(), processado(1, M("0.0001")));
        EXPECT_TRUE(ControlaOrcamento(Rubrica, 1, M("100"), "")); // not committed yet
        t.commit();
    }
    // Once committed, the 0.0001 leaves 99.9999, so the same 100 no longer fits. The budget stays
    // 100 because it comes from the allocations alone.
    EXPECT_FALSE(ControlaOrcamento(Rubrica, 1, M("100"), ""));
    EXPECT_EQ(OrcamentoPeriodo(Rubrica, ""), M("100"));
    EXPECT_EQ(CativosRubrica(Rubrica, "2026-01-01", "2026-12-31", ""), M("0"));
    EXPECT_EQ(activas(LigacaoLeitura::db()), 0);
}

TEST_F(ControlaTeste, ReparacaoEActualizacaoTemOFicheiroSo)
{
    RespostasDialogo respostas;
    EXPECT_TRUE(ControlaOrcamento(Rubrica, 1, M("1"), ""));
    ASSERT_TRUE(LigacaoLeitura::aberta());
    EXPECT_TRUE(ActualizaBaseDados());
    EXPECT_FALSE(LigacaoLeitura::aberta());
    // This check reopens the shared connection, so the repair starts with it open and has to cope
    // with that.
    EXPECT_TRUE(ControlaOrcamento(Rubrica, 1, M("1"), ""));
    EXPECT_NO_THROW(Reparacao::repara(FicheiroBaseDados));
    EXPECT_TRUE(ControlaOrcamento(Rubrica, 1, M("100"), "")); // reopened on the repaired file
}

TEST_F(ControlaTeste, OutroAnoReabreEASaidaFecha)
{
    const QString outro = criaAno(2027, M("5"));
    EXPECT_EQ(OrcamentoPeriodo(Rubrica, ""), M("100"));
    abre(outro);
    EXPECT_EQ(OrcamentoPeriodo(Rubrica, ""), M("5"));
    ConfControlo = "T";
    // Under "T" the quota is a quarter of the year: 5 / 4 = 1.25. An explicit "A" in the next call
    // overrides the global.
    EXPECT_EQ(OrcamentoPeriodo(Rubrica, ""), M("1.25"));
    EXPECT_EQ(OrcamentoPeriodo(Rubrica, "", "A"), M("5")); // as the transfers ask it
    ConfControlo = "A";
    Sessao::terminou(false);
    EXPECT_FALSE(LigacaoLeitura::aberta());
}
