// The open commitments listing and the balance by alínea over the budget
// benchmarks' year (AnoOrcamento).
#include "ListagemPeriodo.h"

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

// The open commitments (every heading, cost centre and supplier): the bare
// statement reads the period's commitments whose dates are real days, less
// the linked requisitions, in date order.
struct Cativos {
    static constexpr const char* Nome = "CativosEmAberto";
    static constexpr const char* Leitura =
        "SELECT data, rubrica, centrocusto, fornecedor, tipo, numero, valor FROM movfor "
        "WHERE situacao = 'C' COLLATE BINARY AND data >= ? AND data <= ? AND date(data, '+0 days') = data "
        "AND NOT (movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = trim(movfor.numero))) "
        "ORDER BY data, rowid";
    static constexpr std::initializer_list<int> Somas{6};
    // As the server runs it: the exact compare on a plain-text copy, the
    // link's number compared as the code it is.
    static constexpr const char* LeituraServidor =
        "SELECT data, rubrica, centrocusto, fornecedor, tipo, numero, valor FROM movfor "
        "WHERE CAST(situacao AS TEXT) = 'C' AND data >= $1 AND data <= $2 AND date(data, '+0 days') = data "
        "AND NOT (movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao "
        "WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT))) ORDER BY data, rowid";

    static std::vector<CativosEmAberto::Cativo> le(QSqlDatabase& db, const QString& inicial, const QString& final)
    {
        return CativosEmAberto::cativos(db, {{}, {}, {}, inicial, final});
    }
    static Confere::Figuras figuras(const std::vector<CativosEmAberto::Cativo>& v)
    {
        Confere::Figuras f{std::int64_t(v.size()), {0}};
        for (const auto& c : v)
            f.somas[0] += c.valor.bruto();
        return f;
    }
    static std::vector<LinhaListagem> linhas(const std::vector<CativosEmAberto::Cativo>& v)
    {
        return ImpressaoCativosEmAberto::linhas(v);
    }
    static DescricaoListagem descricao(const QString& inicial, const QString& final)
    {
        return ImpressaoCativosEmAberto::descricao(QStringLiteral("Cativos em Aberto"),
                                                   {QStringLiteral("Junta de Freguesia"), QStringLiteral("*"),
                                                    QStringLiteral("*"), QStringLiteral("*"), inicial, final});
    }
};

void BM_CativosLeituraSimples(benchmark::State& e) { ListagemPeriodo::leituraSimples<Cativos>(e); }
void BM_CativosEmAbertoLinhas(benchmark::State& e) { ListagemPeriodo::linhas<Cativos>(e); }
void BM_CativosEmAbertoDocumento(benchmark::State& e) { ListagemPeriodo::documento<Cativos>(e); }
BENCHMARK(BM_CativosLeituraSimples)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_CativosEmAbertoLinhas)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_CativosEmAbertoDocumento)->Apply(ListagemPeriodo::tamanhos);

void BM_CativosEmAbertoPdf(benchmark::State& e) { ListagemPeriodo::pdf<Cativos>(e); }
void BM_CativosEmAbertoPdfSimples(benchmark::State& e) { ListagemPeriodo::pdfSimples<Cativos>(e); }
BENCHMARK(BM_CativosEmAbertoPdf)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_CativosEmAbertoPdfSimples)->Apply(ListagemPeriodo::tamanhos);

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

void BM_CativosLeituraServidorSimples(benchmark::State& e) { ListagemPeriodo::leituraServidor<Cativos>(e); }
void BM_CativosEmAbertoLinhasServidor(benchmark::State& e) { ListagemPeriodo::linhasServidor<Cativos>(e); }
BENCHMARK_SERVIDOR(BM_CativosLeituraServidorSimples, ListagemPeriodo::tamanhosServidor);
BENCHMARK_SERVIDOR(BM_CativosEmAbertoLinhasServidor, ListagemPeriodo::tamanhosServidor);

} // namespace
