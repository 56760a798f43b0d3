#include "BaseTeste.h"
#include "LugaresAno.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "core/LocalAno.h"
#include "core/Sql.h"
#include "yearchange/MudancaAno.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <memory>

namespace {

// What the year change of a server year sends, counted by a relay between it
// and the server: a workstation reaches the server over a network, where
// each wait for the server costs.
class MudancaAnoIdasVoltas : public BaseTeste {
protected:
    void TearDown() override
    {
        LugaresAno::limpa(caminhoBase());
        BaseTeste::TearDown();
    }
};

void mostra(const ProxyCorte::Contagem& c)
{
    if (qEnvironmentVariableIsEmpty("PUBL_MOSTRA_INSTRUCOES"))
        return;
    QTextStream err(stderr);
    err << "ligacoes " << c.ligacoes << " instrucoes " << c.instrucoes << " idas e voltas " << c.idasEVoltas
        << '\n';
    for (const QByteArray& t : c.textos)
        err << "  " << t.left(160) << '\n';
}

} // namespace

// Many headings and cost centres with budget movements: the opening
// movements, the catalogue and the copy cost a few statements, whatever the
// number of headings; the copy, two a table; the connections, four (the
// server's lock and its databases, the open year, the new year, the kept
// copy's rights).
TEST_F(MudancaAnoIdasVoltas, PoucasInstrucoesQualquerQueSejaOOrcamento)
{
    SO_SERVIDOR("conta o que chega ao servidor");
    QSqlDatabase& db = criaBaseAno(2026);
    // 400 headings, each with two cost centres.
    Sql::executa(db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) "
                     "SELECT '01.' || lpad(CAST(n AS TEXT), 4, '0'), 'Rúbrica', 'M' FROM generate_series(1, 400) n");
    Sql::executa(db, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor) "
                     "SELECT '01.' || lpad(CAST(n / 2 + 1 AS TEXT), 4, '0'), 'C' || CAST(n % 2 AS TEXT), "
                     "'2026-03-01', 'I', 10000 * (n + 1) FROM generate_series(0, 799) n");
    auto proxy = proxyPara(caminhoBase());
    const QString aberto = atravesDe(*proxy, comoAdministrador(caminhoBase()));
    QElapsedTimer corrida;
    corrida.start();
    try {
        MudancaAno::abre({aberto, QStringLiteral("2027"), true, true});
    } catch (...) {
        mostra(proxy->contagem());
        throw;
    }
    const qint64 segundos = corrida.elapsed() / 1000;
    const ProxyCorte::Contagem c = proxy->contagem();
    mostra(c);

    // The lock's touches go by the time the run takes, not by what the year
    // holds: one a second at most (never one at each table, each step of
    // the preparation or each thousand rows), besides the statement that
    // sets each of the five steps' bound.
    int copias = 0;
    int toques = 0;
    int passos = 0;
    for (const QByteArray& t : c.textos) {
        if (t.startsWith("COPY "))
            ++copias;
        else if (t == "SELECT 1")
            ++toques;
        else if (t.startsWith("SELECT x.ms, set_config('statement_timeout'"))
            ++passos;
    }
    EXPECT_EQ(passos, 5);
    EXPECT_LE(toques, segundos + 1);
    copias += toques;
    EXPECT_EQ(c.ligacoes, 4);
    // Besides the copy (90 statements and 99 round trips when written):
    // each connection's start and the driver's set-up (three start-up
    // exchanges and five statements each), the new year's layout and its
    // upgrade (about forty: a statement's prepare goes with its first run,
    // the catalogue is read again once after the tables and once after the
    // indexes, each index costs one round trip), the change's own
    // statements (about twenty, and the mark each of its three writes sends
    // in its commit's round trip; the five steps' bounds), the kept copy's
    // rights (four besides its connection's). One a heading would be
    // hundreds more.
    EXPECT_LE(c.instrucoes - copias, 102);
    EXPECT_LE(c.idasEVoltas - copias, 107);

    // The opening movements are all there.
    Ligacao nova(comoAdministrador(LugaresAno::novo(comoAdministrador(caminhoBase()), 2027)));
    EXPECT_EQ(Sql::inteiro(Sql::valor(nova.db(), "SELECT count(*) FROM movplano")), 800);
}
