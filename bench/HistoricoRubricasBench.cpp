// The period history of headings on the budget benchmarks' year: the
// listing of every heading to its first preview page against the bare sum
// by heading and month, and "&Calcular" for one heading against the bare sum
// of that heading.
#include "AnoOrcamento.h"
#include "Simples.h"

#include "budget/PeriodosOrcamento.h"
#include "core/EDivNumeros.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"
#include "reports/HistoricoRubricas.h"
#include "reports/ui/ImpressaoHistoricoRubricas.h"

#include <QImage>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// The yardstick: every movement's amount by heading and month, bare
// (Simples) on the same file, read to the end.
void BM_SomaRubricaMesSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho());
    Simples::Instrucao q(base.h(), "SELECT rubrica, substr(data, 6, 2), SUM(valor) FROM movfor GROUP BY 1, 2");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.percorre());
}
BENCHMARK(BM_SomaRubricaMesSimples)->Unit(benchmark::kMillisecond);

// The listing of every heading under monthly control, as the window prints
// it: the figures, the rows, every page laid out and the first one drawn.
void BM_ListagemHistoricoPrimeiraPagina(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    int paginas = 0;
    std::size_t blocos = 0;
    for (auto _ : estado) {
        const HistoricoRubricas::Listagem l = HistoricoRubricas::calcula(ligacao.db(), "", "99", "");
        blocos = l.blocos.size();
        DescricaoListagem d = ImpressaoHistoricoRubricas::descricao(l.controlo);
        d.mostraProgresso = false;
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, d.titulo, 0, QStringLiteral("S"), 1) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoListagem(job, d).imprime(ImpressaoHistoricoRubricas::linhas(l));
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
        const QImage primeira = RenderizadorPagina::imagem(vp.documento().pagina(1), 96);
        benchmark::DoNotOptimize(primeira.constBits());
    }
    if (blocos != std::size_t(AnoOrcamento::Rubricas))
        estado.SkipWithError("rubricas em falta");
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_ListagemHistoricoPrimeiraPagina)->Unit(benchmark::kMillisecond);

// "&Calcular" for one heading: its periods read on the window's connection
// and written as the list shows them.
void BM_CalcularUmaRubrica(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    const EDivNumeros numeros;
    for (auto _ : estado) {
        const HistoricoRubrica h = historicoRubrica(ligacao.db(), AnoOrcamento::rubricaMedida(), QString());
        for (const PeriodoOrcamento& p : h.periodos)
            for (const Montante& m : {p.orcamentado, p.executado, p.cativo, p.saldo})
                benchmark::DoNotOptimize(numeros.FDNum(m, 2));
    }
}
BENCHMARK(BM_CalcularUmaRubrica)->Unit(benchmark::kMicrosecond);

} // namespace
