// Find in a long previewed listing: a text only the last row holds, so
// that every page is looked through; and a page whose every row holds it.
#include "ListagemSintetica.h"

#include "printing/ControloImpressao.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ProcuraNaUltimaPagina(benchmark::State& estado)
{
    ControloImpressao vp;
    if (!ListagemSintetica::regista(vp, 20000))
        estado.SkipWithError("Init falhou");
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
    if (!ListagemSintetica::regista(vp, 60))
        estado.SkipWithError("Init falhou");
    for (auto _ : estado) {
        double posicao = 0;
        benchmark::DoNotOptimize(vp.procura(QStringLiteral("material"), false, 1, 1, posicao));
    }
}
BENCHMARK(BM_ProcuraPaginaCheia)->Unit(benchmark::kMillisecond);

} // namespace
