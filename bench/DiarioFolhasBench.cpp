// The payment-sheet journal and the sheet-summary window's search over a
// year of sheet lines, each against the bare statement over the same lines
// stepped to its end; the journal's whole document, and it exported to PDF
// against the bare statement and a bare drawing of it.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "DadosFolhas.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "RegistaListagem.h"
#include "Simples.h"
#include "SimplesPg.h"
#include "Tamanhos.h"

#include "sheetreports/DiarioFolhas.h"
#include "sheetreports/ui/ImpressaoDiarioFolhas.h"
#include "sheets/PesquisaFolhas.h"

#include "printing/ControloImpressao.h"

#include <benchmark/benchmark.h>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace {

const DiarioFolhas::Criterios Ano{false, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};

// The yardstick: the bare statement (Simples) on the same file, prepared
// once, each row stepped to and each column read.
void BM_DiarioFolhasLeituraSimples(benchmark::State& estado)
{
    Simples::Base base(DadosFolhas::instancia().caminho);
    Simples::Instrucao q(base.h(), "SELECT numfolha, datafolha, afecta, valor, descv, datafact "
                                   "FROM movfolha WHERE natureza = 'F' ORDER BY numfolha");
    for (auto _ : estado)
        if (q.percorre() != DadosFolhas::Linhas)
            estado.SkipWithError("linhas em falta");
}
BENCHMARK(BM_DiarioFolhasLeituraSimples)->Unit(benchmark::kMillisecond);

// The journal's rows for the year once: each line, or one a sheet.
void linhasDiario(benchmark::State& estado, QSqlDatabase& db, bool resumo)
{
    const auto linhas = ImpressaoDiarioFolhas::linhas(DiarioFolhas::folhas(db, Ano), resumo);
    // Each sheet ends with its break test in the detailed journal.
    const std::size_t esperadas = resumo ? DadosFolhas::Folhas : DadosFolhas::Linhas + DadosFolhas::Folhas;
    if (linhas.size() != esperadas)
        estado.SkipWithError("linhas em falta");
    benchmark::DoNotOptimize(linhas);
}

void BM_DiarioFolhasLinhas(benchmark::State& estado)
{
    Ligacao ligacao(DadosFolhas::instancia().caminho);
    const bool resumo = estado.range(0) != 0;
    for (auto _ : estado)
        linhasDiario(estado, ligacao.db(), resumo);
}
BENCHMARK(BM_DiarioFolhasLinhas)->Arg(0)->Arg(1)->ArgName("resumo")->Unit(benchmark::kMillisecond);

// The sheet-summary window's search over the year, net of withholdings.
FiltroFolhas filtroLiquido()
{
    FiltroFolhas filtro{QStringLiteral("F"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), {}};
    filtro.liquido = true;
    return filtro;
}

// The search once.
void pesquisaLiquida(benchmark::State& estado, QSqlDatabase& db, const FiltroFolhas& filtro)
{
    const auto folhas = PesquisaFolhas(db, filtro);
    if (folhas.size() != DadosFolhas::Folhas)
        estado.SkipWithError("folhas em falta");
    benchmark::DoNotOptimize(folhas);
}

void BM_PesquisaFolhasLiquida(benchmark::State& estado)
{
    Ligacao ligacao(DadosFolhas::instancia().caminho);
    const FiltroFolhas filtro = filtroLiquido();
    for (auto _ : estado)
        pesquisaLiquida(estado, ligacao.db(), filtro);
}
BENCHMARK(BM_PesquisaFolhasLiquida)->Unit(benchmark::kMillisecond);

// The detailed journal's whole document of the year: rows, pages laid out.
bool regista(ControloImpressao& vp, QSqlDatabase& db)
{
    ImpressaoDiarioFolhas::Cabecalho c;
    c.entidade = QStringLiteral("Junta de Freguesia");
    c.dataInicial = QStringLiteral("01-01-2026");
    c.dataFinal = QStringLiteral("31-12-2026");
    DescricaoListagem d = ImpressaoDiarioFolhas::descricao(QStringLiteral("Diário de Folhas de Pagamento "), c);
    d.mostraProgresso = false;
    const auto linhas = ImpressaoDiarioFolhas::linhas(DiarioFolhas::folhas(db, Ano), false);
    return registaListagem(vp, d, linhas);
}

void BM_DiarioFolhasDocumento(benchmark::State& estado)
{
    Ligacao ligacao(DadosFolhas::instancia().caminho);
    ParPdf::documento(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}
BENCHMARK(BM_DiarioFolhasDocumento)->Unit(benchmark::kMillisecond);

// The journal over the budget benchmarks' year at 50,000, 200,000 and
// 1,000,000 movements (its supplier sheet lines) against the bare run of the
// journal's own statement: every line in number order, as the runs need, the
// figures of both (lines of the year and their signed sum) checked equal
// before timing.
const char* const DiarioInstrucao = "SELECT numfolha, natureza, datafolha, afecta, valor, conta, centrocusto, "
                                    "fornecedor, tipfact, numfact FROM movfolha ORDER BY numfolha, rowid";

void BM_DiarioFolhasInstrucaoSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho(int(estado.range(0))));
    Simples::Instrucao q(base.h(), DiarioInstrucao);
    const auto linhas = q.percorre();
    for (auto _ : estado)
        if (q.percorre() != linhas)
            estado.SkipWithError("linhas em falta");
    estado.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_DiarioFolhasInstrucaoSimples)
    ->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// The journal's lines of the year and their signed sum.
Simples::Instrucao::Figuras figurasDiario(QSqlDatabase& db)
{
    Simples::Instrucao::Figuras f;
    for (const auto& folha : DiarioFolhas::folhas(db, Ano)) {
        f.linhas += std::int64_t(folha.linhas.size());
        f.soma += folha.soma.bruto();
    }
    return f;
}

// The journal's figures against the bare statement's.
bool confere(QSqlDatabase& db, const QString& caminho)
{
    const Simples::Instrucao::Figuras f = figurasDiario(db);
    Simples::Base base(caminho);
    Simples::Instrucao q(base.h(), "SELECT COUNT(*), SUM(CASE WHEN afecta = '-' THEN -valor ELSE valor END) "
                                   "FROM movfolha WHERE COALESCE(natureza, '') <> 'O' COLLATE BINARY AND datafolha >= '2026-01-01' AND "
                                   "datafolha <= '2026-12-31' AND date(datafolha, '+0 days') = datafolha");
    sqlite3_stmt* s = q.s();
    const bool iguais = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) == f.linhas &&
                        sqlite3_column_int64(s, 1) == f.soma && f.linhas > 0;
    sqlite3_reset(s);
    return iguais;
}

void BM_DiarioFolhasAno(benchmark::State& estado)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    Ligacao ligacao(caminho);
    if (!confere(ligacao.db(), caminho))
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
    for (auto _ : estado)
        benchmark::DoNotOptimize(DiarioFolhas::folhas(ligacao.db(), Ano));
}
BENCHMARK(BM_DiarioFolhasAno)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// The journal of the year exported to PDF; against the journal's statement
// bare, the figures checked equal first, and the same document drawn on a
// bare QPdfWriter.
void BM_DiarioFolhasPdf(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

void BM_DiarioFolhasPdfSimples(benchmark::State& estado)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    Ligacao ligacao(caminho);
    if (!confere(ligacao.db(), caminho)) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    Simples::Base base(caminho);
    Simples::Instrucao q(base.h(), DiarioInstrucao);
    ParPdf::simples(
        estado, "DiarioFolhas", [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); },
        [&] { benchmark::DoNotOptimize(q.percorre()); });
}
BENCHMARK(BM_DiarioFolhasPdf)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_DiarioFolhasPdfSimples)->Apply(Tamanhos::movimentos);

// On a server year (the same rows copied): each statement as the server runs
// it bare on libpq, against the program on a Ligacao to the same year; the
// figures checked equal first.
const QString& enderecoFolhas()
{
    return AnoServidor::copia(DadosFolhas::instancia().caminho, QStringLiteral("publ_bench_folhas"));
}

// The yardstick's lines, in the order the program's statements read them
// (ties by rowid) and with the search's columns: with the yardstick's six
// columns and no rowid the server's planner sorts the whole table by its
// case-blind number (an external sort, three times the time of the read
// through the number's index that it takes here).
const char* const LeituraFolhasServidor =
    "SELECT numfolha, datafolha, aberto, afecta, datafact, valor, natureza, fornecedor, conta, tipfact, numfact, "
    "descv, avnum, avdat FROM movfolha WHERE natureza = 'F' ORDER BY numfolha, rowid";

// The bare lines: how many, their signed sum and their signed sum net of
// withholdings.
struct FigurasFolhas {
    std::int64_t linhas = 0, soma = 0, liquida = 0;
};

// The yardstick's lines bare, on a connection of its own or on the
// program's (emprestada).
struct LeituraFolhas {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    explicit LeituraFolhas(pg_conn* emprestada = nullptr)
        : base(enderecoFolhas(), emprestada), q(base.c(), LeituraFolhasServidor)
    {
    }

    // Every row read; whether all the lines came.
    bool percorre() { return q.percorre().linhas == DadosFolhas::Linhas; }

    FigurasFolhas figuras()
    {
        PGresult* r = q.corre();
        FigurasFolhas f;
        for (int l = 0; l < PQntuples(r); ++l) {
            const std::int64_t sinal = std::strcmp(PQgetvalue(r, l, 3), "-") == 0 ? -1 : 1;
            const std::int64_t valor = std::strtoll(PQgetvalue(r, l, 5), nullptr, 10);
            ++f.linhas;
            f.soma += sinal * valor;
            f.liquida += sinal * (valor - std::strtoll(PQgetvalue(r, l, 11), nullptr, 10));
        }
        PQclear(r);
        return f;
    }

    // The journal's lines of the year and their signed sum against the
    // bare lines'.
    bool confereDiario(QSqlDatabase& db)
    {
        const FigurasFolhas f = figuras();
        const Simples::Instrucao::Figuras p = figurasDiario(db);
        return p.linhas == f.linhas && p.soma == f.soma && f.linhas == DadosFolhas::Linhas;
    }

    // The net search's sheets and the sum of their totals against the bare
    // lines' net sum.
    bool confereLiquida(QSqlDatabase& db, const FiltroFolhas& filtro)
    {
        const FigurasFolhas f = figuras();
        std::int64_t soma = 0;
        const auto folhas = PesquisaFolhas(db, filtro);
        for (const auto& folha : folhas)
            soma += folha.total.bruto();
        return folhas.size() == DadosFolhas::Folhas && soma == f.liquida;
    }
};

void BM_DiarioFolhasLeituraServidorSimples(benchmark::State& estado)
{
    LeituraFolhas l;
    for (auto _ : estado)
        if (!l.percorre())
            estado.SkipWithError("linhas em falta");
}

void BM_DiarioFolhasLinhasServidor(benchmark::State& estado)
{
    Ligacao ligacao(enderecoFolhas());
    const bool resumo = estado.range(0) != 0;
    if (!LeituraFolhas().confereDiario(ligacao.db())) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    for (auto _ : estado)
        linhasDiario(estado, ligacao.db(), resumo);
}

void BM_PesquisaFolhasLiquidaServidor(benchmark::State& estado)
{
    Ligacao ligacao(enderecoFolhas());
    const FiltroFolhas filtro = filtroLiquido();
    if (!LeituraFolhas().confereLiquida(ligacao.db(), filtro)) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    for (auto _ : estado)
        pesquisaLiquida(estado, ligacao.db(), filtro);
}

// The program's path on `ligacao` and the bare lines in turn, each iteration
// both (ParServidor.h), once `confere` has found their figures equal.
template <class Confere, class Programa>
void parFolhas(benchmark::State& estado, Ligacao& ligacao, Confere&& confere, Programa&& programa)
{
    LeituraFolhas l(ParServidor::sessao(ligacao.db()));
    if (!confere(l)) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    ParServidor::mede(estado, programa, [&] {
        if (!l.percorre())
            estado.SkipWithError("linhas em falta");
    });
}

void BM_DiarioFolhasParServidor(benchmark::State& estado)
{
    Ligacao ligacao(enderecoFolhas());
    const bool resumo = estado.range(0) != 0;
    parFolhas(
        estado, ligacao, [&](LeituraFolhas& l) { return l.confereDiario(ligacao.db()); },
        [&] { linhasDiario(estado, ligacao.db(), resumo); });
}

void BM_PesquisaFolhasLiquidaParServidor(benchmark::State& estado)
{
    Ligacao ligacao(enderecoFolhas());
    const FiltroFolhas filtro = filtroLiquido();
    parFolhas(
        estado, ligacao, [&](LeituraFolhas& l) { return l.confereLiquida(ligacao.db(), filtro); },
        [&] { pesquisaLiquida(estado, ligacao.db(), filtro); });
}

void resumoServidor(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1)->ArgName("resumo")->Unit(benchmark::kMillisecond);
}
void unidadeServidor(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }
BENCHMARK_SERVIDOR(BM_DiarioFolhasLeituraServidorSimples, unidadeServidor);
BENCHMARK_SERVIDOR(BM_DiarioFolhasLinhasServidor, resumoServidor);
BENCHMARK_SERVIDOR(BM_DiarioFolhasParServidor, resumoServidor);
BENCHMARK_SERVIDOR(BM_PesquisaFolhasLiquidaServidor, unidadeServidor);
BENCHMARK_SERVIDOR(BM_PesquisaFolhasLiquidaParServidor, unidadeServidor);

// The journal over the budget year on a server (AnoOrcamento::endereco, up
// to 200,000 movements): its statement bare, and its figures (lines of the
// year, their signed sum) checked against the program's first.
const char* const DiarioInstrucaoServidor = "SELECT numfolha, natureza, datafolha, afecta, valor, conta, centrocusto, "
                                            "fornecedor, tipfact, numfact FROM movfolha ORDER BY numfolha, rowid";

// The journal's statement bare, its lines counted on a first run.
struct InstrucaoDiarioServidor {
    SimplesPg::Instrucao q;
    std::int64_t linhas;

    explicit InstrucaoDiarioServidor(SimplesPg::Base& base)
        : q(base.c(), DiarioInstrucaoServidor), linhas(q.percorre().linhas)
    {
    }

    // Every row read; whether as many came.
    bool percorre() { return q.percorre().linhas == linhas; }
};

void BM_DiarioFolhasInstrucaoServidorSimples(benchmark::State& estado)
{
    SimplesPg::Base base(AnoOrcamento::endereco(int(estado.range(0))));
    InstrucaoDiarioServidor q(base);
    for (auto _ : estado)
        if (!q.percorre())
            estado.SkipWithError("linhas em falta");
    estado.counters["linhas"] = double(q.linhas);
}

// The journal's lines of the year and their signed sum on `db` against the
// same counted bare on `base`.
bool confereAnoServidor(QSqlDatabase& db, SimplesPg::Base& base)
{
    const Simples::Instrucao::Figuras f = figurasDiario(db);
    SimplesPg::Instrucao q(base.c(), "SELECT COUNT(*), SUM(CASE WHEN afecta = '-' THEN -valor ELSE valor END) "
                                     "FROM movfolha WHERE CAST(coalesce(natureza, '') AS TEXT) <> 'O' "
                                     "AND datafolha >= '2026-01-01' AND datafolha <= '2026-12-31' "
                                     "AND date(datafolha, '+0 days') = datafolha");
    PGresult* r = q.corre();
    const bool iguais = PQntuples(r) == 1 && std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10) == f.linhas &&
                        std::strtoll(PQgetvalue(r, 0, 1), nullptr, 10) == f.soma && f.linhas > 0;
    PQclear(r);
    return iguais;
}

void BM_DiarioFolhasAnoServidor(benchmark::State& estado)
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    {
        SimplesPg::Base base(endereco);
        if (!confereAnoServidor(ligacao.db(), base)) {
            estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
            return;
        }
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(DiarioFolhas::folhas(ligacao.db(), Ano));
}

// BM_DiarioFolhasAnoServidor and BM_DiarioFolhasInstrucaoServidorSimples in
// turn, each iteration both (ParServidor.h); the figures checked first as
// there.
void BM_DiarioFolhasAnoParServidor(benchmark::State& estado)
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    SimplesPg::Base base(endereco, ParServidor::sessao(ligacao.db()));
    if (!confereAnoServidor(ligacao.db(), base)) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    InstrucaoDiarioServidor q(base);
    estado.counters["linhas"] = double(q.linhas);
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(DiarioFolhas::folhas(ligacao.db(), Ano)); },
        [&] {
            if (!q.percorre())
                estado.SkipWithError("linhas em falta");
        });
}

void movimentosServidor(benchmark::internal::Benchmark* b)
{
    b->Arg(50000)->Arg(200000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);
}
BENCHMARK_SERVIDOR(BM_DiarioFolhasInstrucaoServidorSimples, movimentosServidor);
BENCHMARK_SERVIDOR(BM_DiarioFolhasAnoServidor, movimentosServidor);
BENCHMARK_SERVIDOR(BM_DiarioFolhasAnoParServidor, movimentosServidor);

} // namespace
