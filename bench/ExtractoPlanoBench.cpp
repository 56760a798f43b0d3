// The heading statement of 100 headings of the budget benchmarks' year
// (about 10,000 movements), movement dates written, against a bare indexed
// sum per heading and a bare read of the headings' rows.
#include "AnoOrcamento.h"
#include "Simples.h"

#include "reports/ExtractoPlano.h"
#include "reports/ui/ImpressaoExtractoPlano.h"

#include "core/Ligacao.h"
#include "core/MainMod.h"


#include <benchmark/benchmark.h>

namespace {

using AnoOrcamento::rubrica;

// rubrica(0) to rubrica(99): the codes from 01.01.01 to 01.01.05.
constexpr int Cabecas = 100;
const ExtractoPlano::Criterios Criterios{QStringLiteral("01.01.01"), QStringLiteral("01.01.05"), {},
                                         QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};

void BM_ExtractoPlanoLeituraSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho());
    Simples::Instrucao soma(base.h(), "SELECT SUM(valor) FROM movfor WHERE rubrica = ?");
    Simples::Instrucao linhas(base.h(), "SELECT situacao, valor, afecta, centrocusto, folhanum, tipo, numero, "
                                        "AvNum, AvDat, data, datafolha FROM movfor WHERE rubrica = ?");
    std::int64_t n = 0;
    for (auto _ : estado) {
        n = 0;
        for (int i = 0; i < Cabecas; ++i) {
            const QString r = rubrica(i);
            benchmark::DoNotOptimize(soma.texto(1, r).inteiro());
            n += linhas.texto(1, r).percorre();
        }
    }
    estado.counters["movimentos"] = n;
}
BENCHMARK(BM_ExtractoPlanoLeituraSimples)->Unit(benchmark::kMillisecond);

// The statement's headings, their dates written in one transaction, and
// their printed rows.
void BM_ExtractoPlanoRubricas(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    std::size_t linhas = 0;
    for (auto _ : estado) {
        const auto rubricas = ExtractoPlano::rubricas(ligacao.db(), Criterios);
        if (rubricas.size() != Cabecas)
            estado.SkipWithError("rubricas em falta");
        linhas = ImpressaoExtractoPlano::listagem({}, {}, rubricas).linhas.size();
        benchmark::DoNotOptimize(linhas);
    }
    estado.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_ExtractoPlanoRubricas)->Unit(benchmark::kMillisecond);

} // namespace
