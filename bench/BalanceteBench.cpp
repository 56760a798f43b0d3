// The budget-against-execution balance by heading on the completed chart of
// the budget benchmarks' year (AnoPlano) at 50,000, 200,000 and 1,000,000
// movements: every heading with the split, its rows, and from the
// destination's answer to its first preview page drawn, against the
// balance's own statements run bare.
#include "AnoPlano.h"
#include "Confere.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "RegistaListagem.h"
#include "Simples.h"
#include "SimplesPg.h"
#include "Tamanhos.h"

#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "balances/BalancetePlano.h"
#include "balances/ui/ImpressaoBalancetePlano.h"

#include <QImage>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

namespace {

BalancetePlano::Criterios criterios()
{
    BalancetePlano::Criterios c;
    c.rubricaInicial = QStringLiteral("01");
    c.rubricaFinal = QStringLiteral("99");
    c.dataInicial = QStringLiteral("2026-03-01");
    c.dataFinal = QStringLiteral("2026-12-31");
    c.divide = true;
    return c;
}

// The balance's statements bare: the budget movements by kind for each
// heading and cost centre, apart those up to the last day; the commitments
// and expenses (a commitment by its date, an expense by its sheet's, linked
// requisitions left out, days that are no days too) before and within the
// period; the chart and the cost centres.
struct Leitura {
    Simples::Base base;
    Simples::Instrucao orcamento;
    Simples::Instrucao execucao;
    Simples::Instrucao plano;
    Simples::Instrucao centros;

    explicit Leitura(const QString& caminho)
        : base(caminho)
        , orcamento(base.h(),
                    "SELECT conta, centrocusto, SUM(CASE WHEN substr(tipo, 1, 1) = 'I' COLLATE NOCASE THEN valor END), "
                    "SUM(CASE WHEN substr(tipo, 1, 1) = 'R' COLLATE NOCASE THEN valor END), "
                    "SUM(CASE WHEN substr(tipo, 1, 1) = 'A' COLLATE NOCASE THEN valor END), "
                    "SUM(CASE WHEN ate AND substr(tipo, 1, 1) = 'I' COLLATE NOCASE THEN valor END), "
                    "SUM(CASE WHEN ate AND substr(tipo, 1, 1) = 'R' COLLATE NOCASE THEN valor END), "
                    "SUM(CASE WHEN ate AND substr(tipo, 1, 1) = 'A' COLLATE NOCASE THEN valor END), "
                    "COUNT(CASE WHEN ate THEN 1 END) FROM (SELECT conta, centrocusto, data, tipo, valor, "
                    "data <= ?1 AND date(data, '+0 days') = data AS ate FROM movplano) "
                    "WHERE conta IS NOT NULL GROUP BY conta, centrocusto")
        , execucao(base.h(),
                   "SELECT rubrica, centrocusto, SUM(CASE WHEN cativo AND dia < ?1 THEN v END), "
                   "SUM(CASE WHEN cativo AND dia >= ?1 THEN v END), SUM(CASE WHEN NOT cativo AND dia < ?1 THEN v END), "
                   "SUM(CASE WHEN NOT cativo AND dia >= ?1 THEN v END) "
                   "FROM (SELECT rubrica, centrocusto, situacao = 'C' COLLATE BINARY AS cativo, "
                   "CASE WHEN afecta = '-' THEN -valor ELSE valor END AS v, "
                   "CASE WHEN situacao = 'C' COLLATE BINARY THEN data "
                   "ELSE coalesce(nullif(trim(datafolha), ''), data) END AS dia "
                   "FROM movfor WHERE rubrica IS NOT NULL "
                   "AND (situacao = 'C' COLLATE BINARY OR situacao = 'P' COLLATE BINARY) AND NOT "
                   "(movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = trim(movfor.numero))) "
                   "LIMIT -1) WHERE dia <= ?2 AND date(dia, '+0 days') = dia GROUP BY rubrica, centrocusto")
        , plano(base.h(), "SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY CODIGO")
        , centros(base.h(), "SELECT CODIGO, DESCRICAO FROM centrocusto ORDER BY CODIGO")
    {
        const BalancetePlano::Criterios c = criterios();
        orcamento.texto(1, c.dataFinal);
        execucao.texto(1, c.dataInicial).texto(2, c.dataFinal);
    }

    void percorre()
    {
        benchmark::DoNotOptimize(orcamento.percorre());
        benchmark::DoNotOptimize(execucao.percorre());
        benchmark::DoNotOptimize(plano.percorre());
        benchmark::DoNotOptimize(centros.percorre());
    }

    // Headings, and the six figures of every row.
    Confere::Figuras figuras()
    {
        Confere::Figuras f{0, std::vector<std::int64_t>(6, 0)};
        sqlite3_stmt* s = orcamento.s();
        while (sqlite3_step(s) == SQLITE_ROW) {
            f.somas[0] += sqlite3_column_int64(s, 2);
            f.somas[1] += sqlite3_column_int64(s, 3) - sqlite3_column_int64(s, 4);
        }
        sqlite3_reset(s);
        s = execucao.s();
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < 4; ++i)
                f.somas[std::size_t(2 + i)] += sqlite3_column_int64(s, 2 + i);
        sqlite3_reset(s);
        f.linhas = plano.percorre();
        return f;
    }
};

// The movement headings' figures add up to every row's.
Confere::Figuras figuras(const std::vector<BalancetePlano::Rubrica>& rubricas)
{
    Confere::Figuras f{std::int64_t(rubricas.size()), std::vector<std::int64_t>(6, 0)};
    for (const auto& r : rubricas) {
        if (r.tipoConta != u"M")
            continue;
        const BalancetePlano::Figuras& g = r.figuras;
        std::size_t i = 0;
        for (Montante m : {g.inicial, g.revisao, g.cativosAntes, g.cativos, g.executadoAntes, g.executado})
            f.somas[i++] += m.bruto();
    }
    return f;
}

// The program's figures on `db` against the bare statements' (on a file
// or a server).
template <class L>
void confere(QSqlDatabase& db, L& l)
{
    Confere::iguais("BalancetePlano", figuras(BalancetePlano::rubricas(db, criterios())), l.figuras());
}

// The program's printed rows: every heading of every kind with its
// cost-centre lines.
std::vector<LinhaListagem> linhasPrograma(QSqlDatabase& db)
{
    const BalancetePlano::Criterios c = criterios();
    return ImpressaoBalancetePlano::linhas(BalancetePlano::rubricas(db, c), c.tipo);
}

void BM_BalanceteSomaSimples(benchmark::State& estado)
{
    Leitura l(AnoPlano::caminho(int(estado.range(0))));
    for (auto _ : estado)
        l.percorre();
}

// Every heading of every kind with its cost-centre lines.
void BM_BalanceteLinhas(benchmark::State& estado)
{
    Ligacao ligacao(AnoPlano::caminho(int(estado.range(0))));
    {
        Leitura l(ligacao.db().databaseName());
        confere(ligacao.db(), l);
    }
    Confere::mede(estado, [&] { return linhasPrograma(ligacao.db()); });
}

// Every heading of every kind with its cost-centre lines, as the window
// prints it once the destination is answered: the rows, the entity's name,
// every page laid out. `linhas` gets the rows' count.
bool regista(ControloImpressao& vp, QSqlDatabase& db, std::size_t& linhas)
{
    const BalancetePlano::Criterios c = criterios();
    ImpressaoBalancetePlano::Cabecalho cabecalho;
    cabecalho.rubricaInicial = c.rubricaInicial;
    cabecalho.rubricaFinal = c.rubricaFinal;
    cabecalho.centroCusto = cabecalho.tipo = QStringLiteral("*");
    cabecalho.dataInicial = QStringLiteral("01-03-2026");
    cabecalho.dataFinal = QStringLiteral("31-12-2026");
    const auto rubricas = BalancetePlano::rubricas(db, c);
    const std::vector<LinhaListagem> l = ImpressaoBalancetePlano::linhas(rubricas, c.tipo);
    linhas = l.size();
    if (const auto configura = Configuracao::registo(db))
        cabecalho.entidade = Sql::texto(configura->value(QStringLiteral("titulo")));
    DescricaoListagem d = ImpressaoBalancetePlano::descricao(QStringLiteral("Balancete do Plano"), cabecalho);
    d.mostraProgresso = false;
    return registaListagem(vp, d, l, 1);
}

// The same, and the first page drawn.
void BM_BalancetePrimeiraPagina(benchmark::State& estado)
{
    Ligacao ligacao(AnoPlano::caminho(int(estado.range(0))));
    int paginas = 0;
    std::size_t linhas = 0;
    for (auto _ : estado) {
        ControloImpressao vp;
        if (!regista(vp, ligacao.db(), linhas)) {
            estado.SkipWithError("Init falhou");
            break;
        }
        paginas = vp.documento().numeroPaginas();
        const QImage primeira = RenderizadorPagina::imagem(vp.documento().pagina(1), 96);
        benchmark::DoNotOptimize(primeira.constBits());
    }
    if (linhas < std::size_t(AnoOrcamento::Rubricas))
        estado.SkipWithError("rubricas em falta");
    estado.counters["paginas"] = paginas;
    estado.counters["linhas"] = double(linhas);
}

// The whole document exported to PDF, against the balance's statements bare
// and the same document drawn on a bare QPdfWriter.
void BM_BalancetePdf(benchmark::State& estado)
{
    Ligacao ligacao(AnoPlano::caminho(int(estado.range(0))));
    std::size_t linhas = 0;
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), linhas); });
}

void BM_BalancetePdfSimples(benchmark::State& estado)
{
    Ligacao ligacao(AnoPlano::caminho(int(estado.range(0))));
    Leitura l(ligacao.db().databaseName());
    confere(ligacao.db(), l);
    std::size_t linhas = 0;
    ParPdf::simples(
        estado, "BalancetePlano", [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), linhas); },
        [&] { l.percorre(); });
}

BENCHMARK(BM_BalanceteSomaSimples)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_BalanceteLinhas)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_BalancetePrimeiraPagina)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_BalancetePdf)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_BalancetePdfSimples)->Apply(Tamanhos::movimentos);

// On a server year (AnoPlano::endereco, up to 200,000 movements): the same
// statements as the server runs them ($n; the kind's letter upper-cased, the
// exact compares on a plain-text copy, the link's number compared as the
// code it is) bare on libpq, against the program on a Ligacao to the same
// year; the figures checked equal first.
struct LeituraServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao orcamento;
    SimplesPg::Instrucao execucao;
    SimplesPg::Instrucao plano;
    SimplesPg::Instrucao centros;

    // On a connection of its own, or on the program's (emprestada).
    explicit LeituraServidor(const QString& endereco, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada)
        , orcamento(base.c(),
                    "SELECT conta, centrocusto, SUM(CASE WHEN upper(substr(tipo, 1, 1)) = 'I' THEN valor END), "
                    "SUM(CASE WHEN upper(substr(tipo, 1, 1)) = 'R' THEN valor END), "
                    "SUM(CASE WHEN upper(substr(tipo, 1, 1)) = 'A' THEN valor END), "
                    "SUM(CASE WHEN ate AND upper(substr(tipo, 1, 1)) = 'I' THEN valor END), "
                    "SUM(CASE WHEN ate AND upper(substr(tipo, 1, 1)) = 'R' THEN valor END), "
                    "SUM(CASE WHEN ate AND upper(substr(tipo, 1, 1)) = 'A' THEN valor END), "
                    "COUNT(CASE WHEN ate THEN 1 END) FROM (SELECT conta, centrocusto, data, tipo, valor, "
                    "data <= $1 AND date(data, '+0 days') = data AS ate FROM movplano) AS m "
                    "WHERE conta IS NOT NULL GROUP BY conta, centrocusto")
        , execucao(base.c(),
                   "SELECT rubrica, centrocusto, SUM(CASE WHEN cativo AND dia < $1 THEN v END), "
                   "SUM(CASE WHEN cativo AND dia >= $1 THEN v END), SUM(CASE WHEN NOT cativo AND dia < $1 THEN v END), "
                   "SUM(CASE WHEN NOT cativo AND dia >= $1 THEN v END) "
                   "FROM (SELECT rubrica, centrocusto, CAST(situacao AS TEXT) = 'C' AS cativo, "
                   "CASE WHEN afecta = '-' THEN -valor ELSE valor END AS v, "
                   "CASE WHEN CAST(situacao AS TEXT) = 'C' THEN data "
                   "ELSE coalesce(nullif(trim(datafolha), ''), data) END AS dia "
                   "FROM movfor WHERE rubrica IS NOT NULL AND CAST(situacao AS TEXT) IN ('C', 'P') AND NOT "
                   "(movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao "
                   "WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT))) "
                   "LIMIT 9223372036854775807) AS m "
                   "WHERE dia <= $2 AND date(dia, '+0 days') = dia GROUP BY rubrica, centrocusto")
        , plano(base.c(), "SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY CODIGO")
        , centros(base.c(), "SELECT CODIGO, DESCRICAO FROM centrocusto ORDER BY CODIGO")
    {
        const BalancetePlano::Criterios c = criterios();
        orcamento.texto(1, c.dataFinal);
        execucao.texto(1, c.dataInicial).texto(2, c.dataFinal);
    }

    void percorre()
    {
        benchmark::DoNotOptimize(orcamento.percorre());
        benchmark::DoNotOptimize(execucao.percorre());
        benchmark::DoNotOptimize(plano.percorre());
        benchmark::DoNotOptimize(centros.percorre());
    }

    Confere::Figuras figuras()
    {
        Confere::Figuras f{0, std::vector<std::int64_t>(6, 0)};
        PGresult* r = orcamento.corre();
        const SimplesPg::Figuras o = SimplesPg::soma(r, {2, 3, 4});
        PQclear(r);
        f.somas[0] = o.somas[0];
        f.somas[1] = o.somas[1] - o.somas[2];
        r = execucao.corre();
        const SimplesPg::Figuras e = SimplesPg::soma(r, {2, 3, 4, 5});
        PQclear(r);
        for (std::size_t i = 0; i < 4; ++i)
            f.somas[2 + i] = e.somas[i];
        f.linhas = plano.percorre().linhas;
        return f;
    }
};

void BM_BalanceteSomaServidorSimples(benchmark::State& estado)
{
    LeituraServidor l(AnoPlano::endereco(int(estado.range(0))));
    for (auto _ : estado)
        l.percorre();
}

void BM_BalanceteLinhasServidor(benchmark::State& estado)
{
    const QString& endereco = AnoPlano::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    {
        LeituraServidor l(endereco);
        confere(ligacao.db(), l);
    }
    Confere::mede(estado, [&] { return linhasPrograma(ligacao.db()); });
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_BalanceteParServidor(benchmark::State& estado)
{
    ParServidor::listagem<LeituraServidor>(estado, AnoPlano::endereco(int(estado.range(0))),
                                           confere<LeituraServidor>, linhasPrograma);
}

BENCHMARK_SERVIDOR(BM_BalanceteSomaServidorSimples, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_BalanceteLinhasServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_BalanceteParServidor, Tamanhos::movimentosServidor);

} // namespace
