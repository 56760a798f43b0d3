// The payment-sheet journal and the sheet-summary window's search over a
// year of sheet lines, each against the bare statement over the same lines
// stepped to its end; and the journal's whole document.
#include "DadosFolhas.h"
#include "Simples.h"

#include "reports/DiarioFolhas.h"
#include "reports/ui/ImpressaoDiarioFolhas.h"
#include "sheets/PesquisaFolhas.h"

#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include <benchmark/benchmark.h>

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

} // namespace
