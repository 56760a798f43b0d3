// The salary postings listing over the budget benchmarks' year, against the
// bare statement that reads the same postings in date order stepped to its
// end.
#include "AnoOrcamento.h"
#include "Simples.h"

#include "reports/DiarioOrdenados.h"
#include "reports/ui/ImpressaoDiarioOrdenados.h"

#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/Sql.h"


#include <benchmark/benchmark.h>

namespace {


int postings(QSqlDatabase& db)
{
    return int(Sql::inteiro(Sql::valor(db, QStringLiteral("SELECT COUNT(*) FROM movfor WHERE natureza = 'O'"))));
}

void BM_DiarioOrdenadosLeituraSimples(benchmark::State& estado)
{
    int esperados = 0;
    {
        Ligacao ligacao(AnoOrcamento::caminho());
        esperados = postings(ligacao.db());
    }
    Simples::Base base(AnoOrcamento::caminho());
    Simples::Instrucao q(base.h(), "SELECT data, rubrica, centrocusto, folhanum, valor FROM movfor "
                                   "WHERE natureza = 'O' ORDER BY data");
    for (auto _ : estado) {
        if (q.percorre() != esperados)
            estado.SkipWithError("lançamentos em falta");
    }
    estado.counters["linhas"] = esperados;
}
BENCHMARK(BM_DiarioOrdenadosLeituraSimples)->Unit(benchmark::kMillisecond);

// The listing's rows for the whole year, every heading and cost centre:
// the postings read and each made a printed line.
void BM_DiarioOrdenadosLinhas(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    const int esperados = postings(ligacao.db());
    const DiarioOrdenados::Criterios c{{}, {}, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};
    for (auto _ : estado) {
        const auto linhas = ImpressaoDiarioOrdenados::linhas(DiarioOrdenados::lancamentos(ligacao.db(), c));
        if (int(linhas.size()) != esperados)
            estado.SkipWithError("lançamentos em falta");
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_DiarioOrdenadosLinhas)->Unit(benchmark::kMillisecond);

} // namespace
