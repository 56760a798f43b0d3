// The print window's sheet search over a year of payment-sheet lines,
// against the bare reading of the same lines in the same order.
#include "DadosFolhas.h"
#include "Simples.h"

#include "salaries/AvisosLancamento.h"
#include "sheets/PesquisaFolhas.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

DadosFolhas& dados() { return DadosFolhas::instancia(); }

// The yardstick: a statement over the lines bare (Simples) on the same file,
// prepared once, each row stepped to and each column read.
void percorre(benchmark::State& estado, const char* sql, const char* natureza = nullptr)
{
    Simples::Base base(dados().caminho);
    Simples::Instrucao q(base.h(), sql);
    std::int64_t n = 0;
    for (auto _ : estado) {
        if (natureza)
            q.texto(1, natureza);
        n = q.percorre();
    }
    estado.counters["linhas"] = double(n);
}

// A search run again and again; the sheets it found counted.
void pesquisa(benchmark::State& estado, const std::function<std::vector<FolhaEncontrada>(QSqlDatabase&)>& procura)
{
    Ligacao ligacao(dados().caminho);
    std::size_t folhas = 0;
    for (auto _ : estado) {
        folhas = procura(ligacao.db()).size();
        benchmark::DoNotOptimize(folhas);
    }
    estado.counters["folhas"] = double(folhas);
}

// The same lines in the same order.
void BM_LeituraSimplesMovFolha(benchmark::State& estado)
{
    percorre(estado,
             "SELECT numfolha, datafolha, aberto, afecta, datafact, valor "
             "FROM movfolha WHERE natureza = ? ORDER BY numfolha",
             "F");
}
BENCHMARK(BM_LeituraSimplesMovFolha)->Unit(benchmark::kMillisecond);

// Second argument 1: a date range (the half year), 0: none.
void BM_PesquisaFolhas(benchmark::State& estado)
{
    const FiltroFolhas filtro = estado.range(0)
                                    ? FiltroFolhas{QStringLiteral("F"), QStringLiteral("2026-01-01"),
                                                   QStringLiteral("2026-06-30"), QStringLiteral("0000000000")}
                                    : FiltroFolhas{QStringLiteral("F"), {}, {}, QStringLiteral("0000000000")};
    pesquisa(estado, [&](QSqlDatabase& db) { return PesquisaFolhas(db, filtro); });
}
BENCHMARK(BM_PesquisaFolhas)->Arg(0)->Arg(1)->ArgName("datas")->Unit(benchmark::kMillisecond);

// Every line in number order, as the payment-sheet window's search reads them.
void BM_LeituraSimplesTodasAsLinhas(benchmark::State& estado)
{
    percorre(estado,
             "SELECT numfolha, datafolha, aberto, afecta, valor, natureza, "
             "fornecedor, conta, tipfact, numfact FROM movfolha ORDER BY numfolha");
}
BENCHMARK(BM_LeituraSimplesTodasAsLinhas)->Unit(benchmark::kMillisecond);

// The payment-sheet window's search with the supplier filter ticked.
void BM_PesquisaFolhasPorFornecedor(benchmark::State& estado)
{
    FiltroFolhas filtro;
    filtro.sinalOutro = 0;
    filtro.fornecedor = QStringLiteral("00000123");
    pesquisa(estado, [&](QSqlDatabase& db) { return PesquisaFolhas(db, filtro); });
}
BENCHMARK(BM_PesquisaFolhasPorFornecedor)->Unit(benchmark::kMillisecond);

// Every column the sheet search reads, the notice included, in its order.
void BM_LeituraSimplesAvisos(benchmark::State& estado)
{
    percorre(estado,
             "SELECT numfolha, datafolha, aberto, afecta, datafact, valor, natureza, fornecedor, "
             "conta, tipfact, numfact, descv, avnum, avdat "
             "FROM movfolha WHERE natureza = ? ORDER BY numfolha, rowid",
             "F");
}
BENCHMARK(BM_LeituraSimplesAvisos)->Unit(benchmark::kMillisecond);

// The posting-notice window's search: processed supplier sheets of the half
// year with their notices.
void BM_PesquisaAvisos(benchmark::State& estado)
{
    pesquisa(estado, [](QSqlDatabase& db) {
        return AvisosLancamento::folhas(db, QStringLiteral("F"), QStringLiteral("2026-01-01"),
                                        QStringLiteral("2026-06-30"));
    });
}
BENCHMARK(BM_PesquisaAvisos)->Unit(benchmark::kMillisecond);

} // namespace
