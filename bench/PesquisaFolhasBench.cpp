// The print window's sheet search over a year of payment-sheet lines,
// against the bare reading of the same lines in the same order.
#include "DadosFolhas.h"

#include "sheets/PesquisaFolhas.h"

#include <benchmark/benchmark.h>

namespace {

DadosFolhas& dados() { return DadosFolhas::instancia(); }

// The same lines in the same order, stepped to the end and nothing more.
void BM_LeituraSimplesMovFolha(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    int n = 0;
    for (auto _ : estado) {
        QSqlQuery q = Sql::executa(ligacao.db(),
                                   QStringLiteral("SELECT numfolha, datafolha, aberto, afecta, datafact, valor "
                                                  "FROM movfolha WHERE natureza = ? ORDER BY numfolha"),
                                   {QStringLiteral("F")});
        n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    estado.counters["linhas"] = n;
}
BENCHMARK(BM_LeituraSimplesMovFolha)->Unit(benchmark::kMillisecond);

// Second argument 1: a date range (the half year), 0: none.
void BM_PesquisaFolhas(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    const FiltroFolhas filtro = estado.range(0)
                                    ? FiltroFolhas{QStringLiteral("F"), QStringLiteral("2026-01-01"),
                                                   QStringLiteral("2026-06-30"), QStringLiteral("0000000000")}
                                    : FiltroFolhas{QStringLiteral("F"), {}, {}, QStringLiteral("0000000000")};
    std::size_t folhas = 0;
    for (auto _ : estado) {
        folhas = PesquisaFolhas(ligacao.db(), filtro).size();
        benchmark::DoNotOptimize(folhas);
    }
    estado.counters["folhas"] = double(folhas);
}
BENCHMARK(BM_PesquisaFolhas)->Arg(0)->Arg(1)->ArgName("datas")->Unit(benchmark::kMillisecond);

// Every line in number order, as the payment-sheet window's search reads them.
void BM_LeituraSimplesTodasAsLinhas(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    int n = 0;
    for (auto _ : estado) {
        QSqlQuery q = Sql::executa(ligacao.db(),
                                   QStringLiteral("SELECT numfolha, datafolha, aberto, afecta, valor, natureza, "
                                                  "fornecedor, conta, tipfact, numfact FROM movfolha "
                                                  "ORDER BY numfolha"));
        n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    estado.counters["linhas"] = n;
}
BENCHMARK(BM_LeituraSimplesTodasAsLinhas)->Unit(benchmark::kMillisecond);

// The payment-sheet window's search with the supplier filter ticked.
void BM_PesquisaFolhasPorFornecedor(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    FiltroFolhas filtro;
    filtro.sinalOutro = 0;
    filtro.fornecedor = QStringLiteral("00000123");
    std::size_t folhas = 0;
    for (auto _ : estado) {
        folhas = PesquisaFolhas(ligacao.db(), filtro).size();
        benchmark::DoNotOptimize(folhas);
    }
    estado.counters["folhas"] = double(folhas);
}
BENCHMARK(BM_PesquisaFolhasPorFornecedor)->Unit(benchmark::kMillisecond);

} // namespace
