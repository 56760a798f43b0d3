// A long listing through the shared report layout: header, rows, page
// breaks with carried totals, footers and the totals line.
#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<LinhaListagem> linhas(int n)
{
    std::vector<LinhaListagem> r;
    r.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        r.push_back({LinhaListagem::Tipo::Detalhe,
                     {QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')),
                      QStringLiteral("Fornecedor %1 - material de escritório e consumíveis diversos").arg(i),
                      Montante::deCentimos(100000 + i * 7), Montante::deCentimos(i % 997)},
                     {}});
    return r;
}

void BM_Listagem20000Linhas(benchmark::State& estado)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::BalanceteFornecedores);
    d.entidade = QStringLiteral("Junta de Freguesia");
    d.colunas = {{QStringLiteral("Código"), 0, false, {}},
                 {QStringLiteral("Nome"), 20, false, 90.0},
                 {QStringLiteral("Débito"), 160, true, {}},
                 {QStringLiteral("Crédito"), 197, true, {}}};
    const std::vector<LinhaListagem> rows = linhas(20000);
    int paginas = 0;
    for (auto _ : estado) {
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, QStringLiteral("Balancete")) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoListagem(job, d).imprime(rows);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
        benchmark::DoNotOptimize(paginas);
    }
    estado.counters["paginas"] = paginas;
    estado.SetItemsProcessed(estado.iterations() * 20000);
}
BENCHMARK(BM_Listagem20000Linhas)->Unit(benchmark::kMillisecond);

} // namespace
