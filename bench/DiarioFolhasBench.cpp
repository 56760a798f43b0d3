// The payment-sheet journal and the sheet-summary window's search over a
// year of sheet lines, each against the bare statement over the same lines
// stepped to its end; and the journal's whole document.
#include "AnoOrcamento.h"
#include "DadosFolhas.h"
#include "Simples.h"

#include "reports/DiarioFolhas.h"
#include "reports/ui/ImpressaoDiarioFolhas.h"
#include "sheets/PesquisaFolhas.h"

#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

const DiarioFolhas::Criterios Ano{false, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};

// The yardstick: the bare statement (Simples) on the same file, prepared
// once, each row stepped to and each column read.
void BM_DiarioFolhasLeituraSimples(benchmark::State& estado)
{
    Simples::Base base(DadosFolhas::instancia().caminho);
    Simples::Instrucao q(base.h(), "SELECT numfolha, datafolha, afecta, valor, descv, datafact "
                                   "FROM movfolha WHERE natureza = 'F' ORDER BY numfolha");
    for (auto _ : estado)
        if (q.percorre() != DadosFolhas::Linhas)
            estado.SkipWithError("linhas em falta");
}
BENCHMARK(BM_DiarioFolhasLeituraSimples)->Unit(benchmark::kMillisecond);

// The journal's rows for the year: each line, or one a sheet.
void BM_DiarioFolhasLinhas(benchmark::State& estado)
{
    Ligacao ligacao(DadosFolhas::instancia().caminho);
    const bool resumo = estado.range(0) != 0;
    for (auto _ : estado) {
        const auto linhas = ImpressaoDiarioFolhas::linhas(DiarioFolhas::folhas(ligacao.db(), Ano), resumo);
        // Each sheet ends with its break test in the detailed journal.
        const std::size_t esperadas = resumo ? DadosFolhas::Folhas : DadosFolhas::Linhas + DadosFolhas::Folhas;
        if (linhas.size() != esperadas)
            estado.SkipWithError("linhas em falta");
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_DiarioFolhasLinhas)->Arg(0)->Arg(1)->ArgName("resumo")->Unit(benchmark::kMillisecond);

// The sheet-summary window's search over the year, net of withholdings.
void BM_PesquisaFolhasLiquida(benchmark::State& estado)
{
    Ligacao ligacao(DadosFolhas::instancia().caminho);
    FiltroFolhas filtro{QStringLiteral("F"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), {}};
    filtro.liquido = true;
    for (auto _ : estado) {
        const auto folhas = PesquisaFolhas(ligacao.db(), filtro);
        if (folhas.size() != DadosFolhas::Folhas)
            estado.SkipWithError("folhas em falta");
        benchmark::DoNotOptimize(folhas);
    }
}
BENCHMARK(BM_PesquisaFolhasLiquida)->Unit(benchmark::kMillisecond);

// The detailed journal's whole document: rows, pages laid out.
void BM_DiarioFolhasDocumento(benchmark::State& estado)
{
    Ligacao ligacao(DadosFolhas::instancia().caminho);
    ImpressaoDiarioFolhas::Cabecalho c;
    c.entidade = QStringLiteral("Junta de Freguesia");
    c.dataInicial = QStringLiteral("01-01-2026");
    c.dataFinal = QStringLiteral("31-12-2026");
    int paginas = 0;
    for (auto _ : estado) {
        DescricaoListagem d = ImpressaoDiarioFolhas::descricao(QStringLiteral("Diário de Folhas de Pagamento "), c);
        d.mostraProgresso = false;
        const auto linhas = ImpressaoDiarioFolhas::linhas(DiarioFolhas::folhas(ligacao.db(), Ano), false);
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, d.titulo, 0, QStringLiteral("S")) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoListagem(job, d).imprime(linhas);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_DiarioFolhasDocumento)->Unit(benchmark::kMillisecond);

// The journal over the budget benchmarks' year at 50,000, 200,000 and
// 1,000,000 movements (its supplier sheet lines) against the bare run of the
// journal's own statement: every line in number order, as the runs need, the
// figures of both (lines of the year and their signed sum) checked equal
// before timing.
const char* const DiarioInstrucao = "SELECT numfolha, natureza, datafolha, afecta, valor, conta, centrocusto, "
                                    "fornecedor, tipfact, numfact FROM movfolha ORDER BY numfolha, rowid";

void BM_DiarioFolhasInstrucaoSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho(int(estado.range(0))));
    Simples::Instrucao q(base.h(), DiarioInstrucao);
    const auto linhas = q.percorre();
    for (auto _ : estado)
        if (q.percorre() != linhas)
            estado.SkipWithError("linhas em falta");
    estado.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_DiarioFolhasInstrucaoSimples)
    ->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

void BM_DiarioFolhasAno(benchmark::State& estado)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    Ligacao ligacao(caminho);
    {
        Simples::Instrucao::Figuras f;
        for (const auto& folha : DiarioFolhas::folhas(ligacao.db(), Ano)) {
            f.linhas += std::int64_t(folha.linhas.size());
            f.soma += folha.soma.bruto();
        }
        Simples::Base base(caminho);
        Simples::Instrucao q(base.h(), "SELECT COUNT(*), SUM(CASE WHEN afecta = '-' THEN -valor ELSE valor END) "
                                       "FROM movfolha WHERE COALESCE(natureza, '') <> 'O' COLLATE BINARY AND datafolha >= '2026-01-01' AND "
                                       "datafolha <= '2026-12-31' AND date(datafolha, '+0 days') = datafolha");
        sqlite3_stmt* s = q.s();
        const bool iguais = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) == f.linhas &&
                            sqlite3_column_int64(s, 1) == f.soma && f.linhas > 0;
        sqlite3_reset(s);
        if (!iguais)
            estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(DiarioFolhas::folhas(ligacao.db(), Ano));
}
BENCHMARK(BM_DiarioFolhasAno)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

} // namespace
