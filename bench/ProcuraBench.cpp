// Find in a long previewed listing: a text only the last row holds, so
// that every page is looked through; and a page whose every row holds it.
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"

#include <benchmark/benchmark.h>

namespace {

// 20000 rows, 60 a page.
void listagem(cPrinter& job, int linhas)
{
    for (int i = 0; i < linhas; ++i) {
        if (i > 0 && i % 60 == 0)
            job.PNP();
        const double y = 30 + (i % 60) * 4;
        job.L(QStringLiteral("Fornecedor %1 - material de escritório e consumíveis diversos").arg(i), y, 0, 60.0);
        job.r(QStringLiteral("%1,%2").arg(1000 + i * 7).arg(i % 100, 2, 10, QChar(u'0')), y, job.MX());
    }
}

void BM_ProcuraNaUltimaPagina(benchmark::State& estado)
{
    ControloImpressao vp;
    cPrinter job;
    if (job.Init(&vp, QStringLiteral("Listagem")) != 0)
        estado.SkipWithError("Init falhou");
    listagem(job, 20000);
    vp.terminaDocumento();
    for (auto _ : estado) {
        double posicao = 0;
        const int r = vp.procura(QStringLiteral("FORNECEDOR 19999 "), false, 1, vp.numeroPaginas(), posicao);
        if (r != vp.numeroPaginas())
            estado.SkipWithError("não encontrou");
    }
}
BENCHMARK(BM_ProcuraNaUltimaPagina)->Unit(benchmark::kMillisecond);

void BM_ProcuraPaginaCheia(benchmark::State& estado)
{
    ControloImpressao vp;
    cPrinter job;
    if (job.Init(&vp, QStringLiteral("Listagem")) != 0)
        estado.SkipWithError("Init falhou");
    listagem(job, 60);
    vp.terminaDocumento();
    for (auto _ : estado) {
        double posicao = 0;
        benchmark::DoNotOptimize(vp.procura(QStringLiteral("material"), false, 1, 1, posicao));
    }
}
BENCHMARK(BM_ProcuraPaginaCheia)->Unit(benchmark::kMillisecond);

} // namespace
