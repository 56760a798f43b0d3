// The chart listing with budget figures, every heading of every kind with the
// split by cost centre, over the year's budget movements, on the completed
// chart of the budget benchmarks' year at 50,000, 200,000 and 1,000,000
// movements. The yardstick runs the listing's statements bare: the budget
// movements of the period summed by kind for each heading and cost centre,
// the chart and the cost centres.
#include "AnoPlano.h"
#include "AnoServidor.h"
#include "Confere.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "RegistaListagem.h"
#include "Simples.h"
#include "SimplesPg.h"
#include "Tamanhos.h"

#include "planlistings/PlanoOrcamento.h"
#include "planlistings/ui/ImpressaoPlanoOrcamento.h"

#include "core/Ligacao.h"
#include "printing/ControloImpressao.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

PlanoOrcamento::Criterios todas()
{
    PlanoOrcamento::Criterios c;
    c.rubricaInicial = QStringLiteral("01");
    c.rubricaFinal = QStringLiteral("99");
    c.dataInicial = QStringLiteral("2026-01-01");
    c.dataFinal = QStringLiteral("2026-12-31");
    c.divide = true;
    return c;
}

struct Leitura {
    Simples::Base base;
    Simples::Instrucao somas;
    Simples::Instrucao plano;
    Simples::Instrucao centros;

    explicit Leitura(const QString& caminho)
        : base(caminho)
        , somas(base.h(), "SELECT conta, centrocusto, SUM(CASE WHEN substr(tipo, 1, 1) = 'I' COLLATE NOCASE THEN valor END), "
                          "SUM(CASE WHEN substr(tipo, 1, 1) = 'R' COLLATE NOCASE THEN valor END), "
                          "SUM(CASE WHEN substr(tipo, 1, 1) = 'A' COLLATE NOCASE THEN valor END) FROM movplano "
                          "WHERE conta IS NOT NULL AND data >= ?1 AND data <= ?2 GROUP BY conta, centrocusto")
        , plano(base.h(), "SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY CODIGO")
        , centros(base.h(), "SELECT CODIGO, DESCRICAO FROM centrocusto ORDER BY CODIGO")
    {
        const PlanoOrcamento::Criterios c = todas();
        somas.texto(1, c.dataInicial).texto(2, c.dataFinal);
    }

    void percorre()
    {
        benchmark::DoNotOptimize(somas.percorre());
        benchmark::DoNotOptimize(plano.percorre());
        benchmark::DoNotOptimize(centros.percorre());
    }

    // Headings, and the initial allocations and revisions of every row.
    Confere::Figuras figuras()
    {
        Confere::Figuras f{0, {0, 0}};
        sqlite3_stmt* s = somas.s();
        while (sqlite3_step(s) == SQLITE_ROW) {
            f.somas[0] += sqlite3_column_int64(s, 2);
            f.somas[1] += sqlite3_column_int64(s, 3) - sqlite3_column_int64(s, 4);
        }
        sqlite3_reset(s);
        f.linhas = plano.percorre();
        return f;
    }
};

// The movement headings' figures add up to every row's.
Confere::Figuras figuras(const std::vector<PlanoOrcamento::Rubrica>& rubricas)
{
    Confere::Figuras f{std::int64_t(rubricas.size()), {0, 0}};
    for (const auto& r : rubricas) {
        if (r.tipoConta != u"M")
            continue;
        f.somas[0] += r.figuras.inicial.bruto();
        f.somas[1] += r.figuras.revisao.bruto();
    }
    return f;
}

void BM_PlanoOrcamentoSomaSimples(benchmark::State& estado)
{
    Leitura l(AnoPlano::caminho(int(estado.range(0))));
    for (auto _ : estado)
        l.percorre();
}

// Every heading with its figures and the split by cost centre.
void BM_PlanoOrcamentoLinhas(benchmark::State& estado)
{
    Ligacao ligacao(AnoPlano::caminho(int(estado.range(0))));
    {
        Leitura l(ligacao.db().databaseName());
        Confere::iguais("PlanoOrcamento", figuras(PlanoOrcamento::rubricas(ligacao.db(), todas())), l.figuras());
    }
    Confere::mede(estado, [&] {
        return ImpressaoPlanoOrcamento::linhas(PlanoOrcamento::rubricas(ligacao.db(), todas()), QStringLiteral("T"));
    });
}

// The whole document: rows and pages laid out.
bool regista(ControloImpressao& vp, QSqlDatabase& db)
{
    ImpressaoPlanoOrcamento::Cabecalho c;
    c.entidade = QStringLiteral("Junta de Freguesia");
    c.rubricaInicial = QStringLiteral("01");
    c.rubricaFinal = QStringLiteral("99");
    c.centroCusto = c.tipo = QStringLiteral("*");
    c.dataInicial = QStringLiteral("01-01-2026");
    c.dataFinal = QStringLiteral("31-12-2026");
    DescricaoListagem d = ImpressaoPlanoOrcamento::descricao(QStringLiteral("Listagem do Plano (Orçamento)"), c);
    d.mostraProgresso = false;
    const auto linhas = ImpressaoPlanoOrcamento::linhas(PlanoOrcamento::rubricas(db, todas()), QStringLiteral("T"));
    return registaListagem(vp, d, linhas);
}

void BM_PlanoOrcamentoDocumento(benchmark::State& estado)
{
    Ligacao ligacao(AnoPlano::caminho(int(estado.range(0))));
    ParPdf::documento(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

// The document exported to PDF, against the bare statements and the same
// document drawn on a bare QPdfWriter.
void BM_PlanoOrcamentoPdf(benchmark::State& estado)
{
    Ligacao ligacao(AnoPlano::caminho(int(estado.range(0))));
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

void BM_PlanoOrcamentoPdfSimples(benchmark::State& estado)
{
    Ligacao ligacao(AnoPlano::caminho(int(estado.range(0))));
    Leitura l(ligacao.db().databaseName());
    Confere::iguais("PlanoOrcamento", figuras(PlanoOrcamento::rubricas(ligacao.db(), todas())), l.figuras());
    ParPdf::simples(
        estado, "PlanoOrcamento", [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); },
        [&] { l.percorre(); });
}

BENCHMARK(BM_PlanoOrcamentoSomaSimples)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_PlanoOrcamentoLinhas)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_PlanoOrcamentoDocumento)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_PlanoOrcamentoPdf)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_PlanoOrcamentoPdfSimples)->Apply(Tamanhos::movimentos);

// On a server year (the completed chart's year copied to the server): the
// rows through the program's own Ligacao against the listing's statements
// as the server receives them, bare on libpq, every row read; the figures
// checked equal first as on the file. At 50,000 and 200,000 movements.
const QString& endereco(int movimentos)
{
    return AnoServidor::copia(AnoPlano::caminho(movimentos), QStringLiteral("publ_bench_plano_%1").arg(movimentos));
}

struct LeituraServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao somas;
    SimplesPg::Instrucao plano;
    SimplesPg::Instrucao centros;

    // On a connection of its own, or on the program's (emprestada).
    explicit LeituraServidor(const QString& endereco, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada)
        , somas(base.c(), "SELECT conta, centrocusto, SUM(CASE WHEN tipo LIKE 'I%' THEN valor END), "
                          "SUM(CASE WHEN tipo LIKE 'R%' THEN valor END), SUM(CASE WHEN tipo LIKE 'A%' THEN valor END) "
                          "FROM movplano WHERE conta IS NOT NULL AND data >= $1 AND data <= $2 "
                          "GROUP BY conta, centrocusto")
        , plano(base.c(), "SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY CODIGO")
        , centros(base.c(), "SELECT CODIGO, DESCRICAO FROM centrocusto ORDER BY CODIGO")
    {
        const PlanoOrcamento::Criterios c = todas();
        somas.texto(1, c.dataInicial).texto(2, c.dataFinal);
    }

    void percorre()
    {
        benchmark::DoNotOptimize(somas.percorre());
        benchmark::DoNotOptimize(plano.percorre());
        benchmark::DoNotOptimize(centros.percorre());
    }

    Confere::Figuras figuras()
    {
        Confere::Figuras f{0, {0, 0}};
        PGresult* r = somas.corre();
        for (int l = 0; l < PQntuples(r); ++l) {
            f.somas[0] += std::strtoll(PQgetvalue(r, l, 2), nullptr, 10);
            f.somas[1] += std::strtoll(PQgetvalue(r, l, 3), nullptr, 10) - std::strtoll(PQgetvalue(r, l, 4), nullptr, 10);
        }
        PQclear(r);
        f.linhas = plano.percorre().linhas;
        return f;
    }
};

void BM_PlanoOrcamentoSomaServidorSimples(benchmark::State& estado)
{
    const QString& e = endereco(int(estado.range(0)));
    LeituraServidor l(e);
    {
        Ligacao ligacao(e);
        Confere::iguais("PlanoOrcamentoServidor", figuras(PlanoOrcamento::rubricas(ligacao.db(), todas())),
                        l.figuras());
    }
    for (auto _ : estado)
        l.percorre();
}

void BM_PlanoOrcamentoLinhasServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco(int(estado.range(0))));
    Confere::mede(estado, [&] {
        return ImpressaoPlanoOrcamento::linhas(PlanoOrcamento::rubricas(ligacao.db(), todas()), QStringLiteral("T"));
    });
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_PlanoOrcamentoParServidor(benchmark::State& estado)
{
    const QString& e = endereco(int(estado.range(0)));
    Ligacao ligacao(e);
    LeituraServidor l(e, ParServidor::sessao(ligacao.db()));
    Confere::iguais("PlanoOrcamentoServidor", figuras(PlanoOrcamento::rubricas(ligacao.db(), todas())), l.figuras());
    ParServidor::mede(
        estado,
        [&] {
            benchmark::DoNotOptimize(ImpressaoPlanoOrcamento::linhas(PlanoOrcamento::rubricas(ligacao.db(), todas()),
                                                                     QStringLiteral("T")));
        },
        [&] { l.percorre(); });
}

BENCHMARK_SERVIDOR(BM_PlanoOrcamentoSomaServidorSimples, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_PlanoOrcamentoLinhasServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_PlanoOrcamentoParServidor, Tamanhos::movimentosServidor);

} // namespace
