// The budget check of one heading and the whole plan's figures, on the
// budget benchmarks' year (AnoOrcamento), each against the bare statement it
// stands beside (Simples: the engine's API, prepared once, same pragmas).
#include "AnoOrcamento.h"
#include "Simples.h"

#include "budget/ControloOrcamento.h"
#include "budget/FigurasRubricas.h"
#include "budget/ui/ControlaOrcamento.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "core/Sql.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// Making the year file itself: one transaction, statements prepared once.
// The file made is the one the benchmarks below read.
void BM_GeraAno(benchmark::State& estado)
{
    for (auto _ : estado)
        AnoOrcamento::refaz();
}
BENCHMARK(BM_GeraAno)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bare indexed range sum of one heading, the yardstick of the check.
void BM_SomaRubricaSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho());
    Simples::Instrucao q(base.h(), "SELECT SUM(valor) FROM movfor WHERE rubrica = ?");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.texto(1, AnoOrcamento::rubricaMedida()).inteiro());
}
BENCHMARK(BM_SomaRubricaSimples)->Unit(benchmark::kMicrosecond);

// The check of that heading for December, as a window asks it: no connection
// given, monthly control, every month's movements and commitments.
void BM_ControlaOrcamentoDezembro(benchmark::State& estado)
{
    BaseDados = AnoOrcamento::caminho();
    ConfControlo = QStringLiteral("M");
    // An amount that always fits, so that no box is shown.
    const Montante valor = Montante::deUnidades(-1'000'000'000);
    for (auto _ : estado)
        benchmark::DoNotOptimize(ControlaOrcamento(AnoOrcamento::rubricaMedida(), 12, valor, QString(), QStringLiteral("00000007")));
    LigacaoLeitura::fecha();
}
BENCHMARK(BM_ControlaOrcamentoDezembro)->Unit(benchmark::kMicrosecond);

// The bare grouped sum of every heading, the yardstick of the whole-plan pass.
void BM_SomaAgrupadaSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho());
    Simples::Instrucao q(base.h(), "SELECT rubrica, SUM(valor) FROM movfor GROUP BY rubrica");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.percorre());
}
BENCHMARK(BM_SomaAgrupadaSimples)->Unit(benchmark::kMillisecond);

// Every heading's figures for the whole year, as the balance listings ask them.
void BM_FigurasRubricasAno(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    for (auto _ : estado)
        benchmark::DoNotOptimize(
            FigurasRubricas(ligacao.db(), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")).size());
}
BENCHMARK(BM_FigurasRubricasAno)->Unit(benchmark::kMillisecond);

} // namespace
