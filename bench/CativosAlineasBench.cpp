// The open commitments listing and the balance by alínea over the budget
// benchmarks' year (AnoOrcamento). The listing's rows stand beside the bare
// read of the commitments in date order stepped to its end; the balance's
// document, every alínea, to its first page beside the bare grouped sum of
// every heading (BM_SomaAgrupadaSimples).
#include "AnoOrcamento.h"
#include "Simples.h"

#include "reports/BalanceteAlineas.h"
#include "reports/CativosEmAberto.h"
#include "reports/ui/ImpressaoBalanceteAlineas.h"
#include "reports/ui/ImpressaoCativosEmAberto.h"

#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"


#include <benchmark/benchmark.h>

namespace {

void BM_CativosLeituraSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho());
    Simples::Instrucao q(base.h(), "SELECT data, rubrica, centrocusto, fornecedor, tipo, numero, valor "
                                   "FROM movfor WHERE situacao = 'C' ORDER BY data");
    std::int64_t n = 0;
    for (auto _ : estado) {
        n = q.percorre();
        benchmark::DoNotOptimize(n);
    }
    estado.counters["linhas"] = n;
}
BENCHMARK(BM_CativosLeituraSimples)->Unit(benchmark::kMillisecond);

// Every open commitment of the year, each made a printed line.
void BM_CativosEmAbertoLinhas(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    const CativosEmAberto::Criterios c{{}, {}, {}, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};
    std::size_t n = 0;
    for (auto _ : estado) {
        const auto linhas = ImpressaoCativosEmAberto::linhas(CativosEmAberto::cativos(ligacao.db(), c));
        n = linhas.size();
        benchmark::DoNotOptimize(linhas);
    }
    estado.counters["linhas"] = double(n);
}
BENCHMARK(BM_CativosEmAbertoLinhas)->Unit(benchmark::kMillisecond);

// The balance of the year by alínea or by group, every alínea: the engine's
// pass, the blocks, and the whole document laid out, as the preview gets it.
void balancete(benchmark::State& estado, BalanceteAlineas::Agrupamento agrupamento)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    const BalanceteAlineas::Criterios c{{}, true, agrupamento, QStringLiteral("2026-01-01"),
                                        QStringLiteral("2026-12-31")};
    int paginas = 0;
    for (auto _ : estado) {
        DescricaoListagem d = ImpressaoBalanceteAlineas::descricao(
            QStringLiteral("Balancete do Plano por Alíneas"), {QStringLiteral("Junta"), {}, {}}, agrupamento);
        d.mostraProgresso = false;
        const auto linhas = ImpressaoBalanceteAlineas::linhas(BalanceteAlineas::blocos(ligacao.db(), c), agrupamento);
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, d.titulo, 0, QStringLiteral("S"), 1) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoListagem(job, d).imprime(linhas);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
    }
    estado.counters["paginas"] = paginas;
}

void BM_BalanceteAlineasDocumento(benchmark::State& estado)
{
    balancete(estado, BalanceteAlineas::Agrupamento::Alineas);
}
BENCHMARK(BM_BalanceteAlineasDocumento)->Unit(benchmark::kMillisecond);

void BM_BalanceteGruposDocumento(benchmark::State& estado)
{
    balancete(estado, BalanceteAlineas::Agrupamento::Plano);
}
BENCHMARK(BM_BalanceteGruposDocumento)->Unit(benchmark::kMillisecond);

} // namespace
