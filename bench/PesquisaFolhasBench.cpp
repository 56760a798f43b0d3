// The print window's sheet search over a year of payment-sheet lines,
// against the bare reading of the same lines in the same order.
#include "AnoServidor.h"
#include "Confere.h"
#include "DadosFolhas.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"


#include "salaries/AvisosLancamento.h"
#include "sheets/PesquisaFolhas.h"

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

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

// On a server year (the lines' server copy): each search through the
// program's own Ligacao against its statement as the server receives it, run
// bare on libpq (SimplesPg), every column of every row read. First the
// sheets and the sum of their totals checked equal to what the lines give,
// grouped bare: the sheets of a trimmed number whose lines meet the filters.
const QString& endereco() { return AnoServidor::copia(dados().caminho, QStringLiteral("publ_bench_folhas")); }

const char* const ColunasServidor = "SELECT numfolha, datafolha, aberto, afecta, datafact, valor, natureza, "
                                    "fornecedor, conta, tipfact, numfact, descv, avnum, avdat FROM movfolha ";

// $1 the sign of any other afecta, $2 and $3 the dates, $4 the supplier
// (Null: any), $5 1 to leave the open sheets out, $6 the kind (Null: any).
const char* const FolhasServidor =
    "SELECT COUNT(*), SUM(t) FROM (SELECT SUM(CASE WHEN afecta = '-' THEN -valor WHEN afecta = '+' THEN valor "
    "ELSE $1 * valor END) AS t, bool_or(datafolha >= $2 AND datafolha <= $3) AS d, "
    "bool_or($4::text IS NULL OR fornecedor = $4) AS f, bool_and($5 = 0 OR aberto <> 'S') AS a "
    "FROM movfolha WHERE $6::text IS NULL OR natureza = $6 GROUP BY trim(numfolha)) AS x WHERE d AND f AND a";

struct FiltroServidor {
    const char* sql;
    const char* natureza; // bound as $1 of the statement, or none
    int sinalOutro = 1;
    const char* dataIni = "0000-00-00";
    const char* dataFim = "9999-99-99";
    const char* fornecedor = nullptr;
    int semAbertas = 0;
};

void pesquisaServidor(benchmark::State& estado,
                      const std::function<std::vector<FolhaEncontrada>(QSqlDatabase&)>& procura)
{
    Ligacao ligacao(endereco());
    std::size_t folhas = 0;
    for (auto _ : estado) {
        folhas = procura(ligacao.db()).size();
        benchmark::DoNotOptimize(folhas);
    }
    estado.counters["folhas"] = double(folhas);
}

// Whether the program's search on `db` and the same filter's sheets bare on
// `base` give the same sheets and total.
bool iguais(SimplesPg::Base& base, const FiltroServidor& f, QSqlDatabase& db,
            const std::function<std::vector<FolhaEncontrada>(QSqlDatabase&)>& procura)
{
    std::int64_t total = 0;
    const std::vector<FolhaEncontrada> encontradas = procura(db);
    for (const FolhaEncontrada& e : encontradas)
        total += e.total.bruto();
    SimplesPg::Instrucao folhas(base.c(), FolhasServidor);
    folhas.inteiro(1, f.sinalOutro).texto(2, f.dataIni).texto(3, f.dataFim).texto(4, f.fornecedor);
    folhas.inteiro(5, f.semAbertas).texto(6, f.natureza);
    PGresult* r = folhas.corre();
    const std::int64_t n = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
    const std::int64_t soma = std::strtoll(PQgetvalue(r, 0, 1), nullptr, 10);
    PQclear(r);
    return n == std::int64_t(encontradas.size()) && soma == total && n != 0;
}

// The filter's kind bound to its statement `q`, when it names one.
void liga(SimplesPg::Instrucao& q, const FiltroServidor& f)
{
    if (f.natureza)
        q.texto(1, f.natureza);
}

void percorreServidor(benchmark::State& estado, const FiltroServidor& f,
                      const std::function<std::vector<FolhaEncontrada>(QSqlDatabase&)>& procura)
{
    SimplesPg::Base base(endereco());
    SimplesPg::Instrucao q(base.c(), f.sql);
    liga(q, f);
    {
        Ligacao ligacao(endereco());
        if (!iguais(base, f, ligacao.db(), procura)) {
            estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
            return;
        }
    }
    Confere::mede(estado, [&] { return q.percorre().linhas; });
}

// A search as pesquisaServidor runs it and its lines bare as percorreServidor
// reads them, in turn, each iteration both (ParServidor.h); the figures
// checked first as there.
void parServidor(benchmark::State& estado, const FiltroServidor& f,
                 const std::function<std::vector<FolhaEncontrada>(QSqlDatabase&)>& procura)
{
    Ligacao ligacao(endereco());
    SimplesPg::Base base(endereco(), ParServidor::sessao(ligacao.db()));
    if (!iguais(base, f, ligacao.db(), procura)) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    SimplesPg::Instrucao q(base.c(), f.sql);
    liga(q, f);
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(procura(ligacao.db()).size()); },
        [&] { benchmark::DoNotOptimize(q.percorre().linhas); });
}

FiltroFolhas filtroImpressao(bool datas)
{
    return datas ? FiltroFolhas{QStringLiteral("F"), QStringLiteral("2026-01-01"), QStringLiteral("2026-06-30"),
                                QStringLiteral("0000000000")}
                 : FiltroFolhas{QStringLiteral("F"), {}, {}, QStringLiteral("0000000000")};
}

FiltroFolhas filtroFornecedor()
{
    FiltroFolhas filtro;
    filtro.sinalOutro = 0;
    filtro.fornecedor = QStringLiteral("00000123");
    return filtro;
}

std::vector<FolhaEncontrada> avisos(QSqlDatabase& db)
{
    return AvisosLancamento::folhas(db, QStringLiteral("F"), QStringLiteral("2026-01-01"),
                                    QStringLiteral("2026-06-30"));
}

const std::string PorNatureza = std::string(ColunasServidor) + "WHERE natureza = $1 ORDER BY numfolha, rowid";
const std::string Todas = std::string(ColunasServidor) + "ORDER BY numfolha, rowid";

void BM_PesquisaFolhasServidor(benchmark::State& estado)
{
    const FiltroFolhas filtro = filtroImpressao(estado.range(0));
    pesquisaServidor(estado, [&](QSqlDatabase& db) { return PesquisaFolhas(db, filtro); });
}

// The printing search's lines bare: the kind "F", with the dates of
// filtroImpressao(datas) or none.
FiltroServidor filtroImpressaoServidor(bool datas)
{
    FiltroServidor f{PorNatureza.c_str(), "F"};
    if (datas) {
        f.dataIni = "2026-01-01";
        f.dataFim = "2026-06-30";
    }
    return f;
}

void BM_PesquisaFolhasServidorSimples(benchmark::State& estado)
{
    const bool datas = estado.range(0);
    const FiltroFolhas filtro = filtroImpressao(datas);
    percorreServidor(estado, filtroImpressaoServidor(datas),
                     [&](QSqlDatabase& db) { return PesquisaFolhas(db, filtro); });
}

void BM_PesquisaFolhasParServidor(benchmark::State& estado)
{
    const bool datas = estado.range(0);
    const FiltroFolhas filtro = filtroImpressao(datas);
    parServidor(estado, filtroImpressaoServidor(datas), [&](QSqlDatabase& db) { return PesquisaFolhas(db, filtro); });
}

std::vector<FolhaEncontrada> porFornecedor(QSqlDatabase& db)
{
    static const FiltroFolhas filtro = filtroFornecedor();
    return PesquisaFolhas(db, filtro);
}

// The supplier search's lines bare: every kind, the supplier of
// filtroFornecedor(), another afecta counted as nothing.
FiltroServidor filtroFornecedorServidor()
{
    FiltroServidor f{Todas.c_str(), nullptr, 0};
    f.fornecedor = "00000123";
    return f;
}

void BM_PesquisaFolhasPorFornecedorServidor(benchmark::State& estado) { pesquisaServidor(estado, porFornecedor); }

void BM_PesquisaFolhasPorFornecedorServidorSimples(benchmark::State& estado)
{
    percorreServidor(estado, filtroFornecedorServidor(), porFornecedor);
}

void BM_PesquisaFolhasPorFornecedorParServidor(benchmark::State& estado)
{
    parServidor(estado, filtroFornecedorServidor(), porFornecedor);
}

// The notices' search lines bare: supplier sheets of the half year, the open
// ones left out.
FiltroServidor filtroAvisosServidor()
{
    FiltroServidor f{PorNatureza.c_str(), "F"};
    f.dataIni = "2026-01-01";
    f.dataFim = "2026-06-30";
    f.semAbertas = 1;
    return f;
}

void BM_PesquisaAvisosServidor(benchmark::State& estado) { pesquisaServidor(estado, avisos); }

void BM_PesquisaAvisosServidorSimples(benchmark::State& estado)
{
    percorreServidor(estado, filtroAvisosServidor(), avisos);
}

void BM_PesquisaAvisosParServidor(benchmark::State& estado) { parServidor(estado, filtroAvisosServidor(), avisos); }

void datas(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->ArgName("datas")->Unit(benchmark::kMillisecond); }
void emMilissegundos(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }
BENCHMARK_SERVIDOR(BM_PesquisaFolhasServidor, datas);
BENCHMARK_SERVIDOR(BM_PesquisaFolhasServidorSimples, datas);
BENCHMARK_SERVIDOR(BM_PesquisaFolhasParServidor, datas);
BENCHMARK_SERVIDOR(BM_PesquisaFolhasPorFornecedorServidor, emMilissegundos);
BENCHMARK_SERVIDOR(BM_PesquisaFolhasPorFornecedorServidorSimples, emMilissegundos);
BENCHMARK_SERVIDOR(BM_PesquisaFolhasPorFornecedorParServidor, emMilissegundos);
BENCHMARK_SERVIDOR(BM_PesquisaAvisosServidor, emMilissegundos);
BENCHMARK_SERVIDOR(BM_PesquisaAvisosServidorSimples, emMilissegundos);
BENCHMARK_SERVIDOR(BM_PesquisaAvisosParServidor, emMilissegundos);

} // namespace
