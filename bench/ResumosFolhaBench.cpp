// The two boxed summaries of a supplier payment sheet (its lines by
// programme; its suppliers with what each is paid) over the budget
// benchmarks' year at 50,000, 200,000 and 1,000,000 movements, for the sheet
// in the middle of the year's numbers, each against the bare run of the same
// statements (the header lines and place of the settings, then the sheet's
// lines); the figures of both checked equal before timing.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "Confere.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"

#include "core/Ligacao.h"
#include "sheetreports/ResumoFolha1.h"
#include "sheetreports/ResumoFolha2.h"

#include <benchmark/benchmark.h>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

const char* const Configura = "SELECT CAB1, CAB2, CAB3, CAB4, CAB5, local FROM configura ORDER BY rowid LIMIT 1";
const char* const Linhas1 = "SELECT f.conta, f.intervcom, f.codprogoper, fo.NOME, f.numfact, f.datafact, f.afecta, "
                            "f.valor, f.descv, f.datafolha, p.TITULO, p.DESPESA FROM movfolha f JOIN fornecedor fo "
                            "ON f.fornecedor = fo.CODIGO LEFT JOIN plano p ON p.CODIGO = substr(f.conta, 1, 5) "
                            "WHERE f.numfolha = ? ORDER BY f.conta, f.rowid";
const char* const Linhas2 = "SELECT f.fornecedor, f.conta, fo.NIB, fo.contribuinte, fo.NOME, f.afecta, f.valor, "
                            "f.descv FROM movfolha f JOIN fornecedor fo ON f.fornecedor = fo.CODIGO "
                            "WHERE f.numfolha = ? ORDER BY f.fornecedor, f.conta, f.rowid";
const char* const Sinal = "CASE f.afecta WHEN '+' THEN 1 WHEN '-' THEN -1 ELSE 0 END";

// The sheet in the middle of the year's numbers.
QString folhaMedia(Simples::Base& base)
{
    Simples::Instrucao q(base.h(), "SELECT numfolha FROM movfolha GROUP BY numfolha ORDER BY numfolha LIMIT 1 "
                                   "OFFSET (SELECT COUNT(DISTINCT numfolha) FROM movfolha) / 2");
    sqlite3_stmt* s = q.s();
    QString r;
    if (sqlite3_step(s) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_reset(s);
    return r;
}

// The figures both must give: the sheet's lines of suppliers on file (or
// its suppliers) and the signed sum of the column given.
Simples::Instrucao::Figuras figuras(Simples::Base& base, const QString& folha, const char* contagem,
                                    const char* valor)
{
    const std::string sql = std::string("SELECT ") + contagem + ", SUM(" + Sinal + " * " + valor +
                            ") FROM movfolha f JOIN fornecedor fo ON f.fornecedor = fo.CODIGO WHERE f.numfolha = ?";
    Simples::Instrucao q(base.h(), sql.c_str());
    q.texto(1, folha);
    sqlite3_stmt* s = q.s();
    Simples::Instrucao::Figuras r;
    if (sqlite3_step(s) == SQLITE_ROW)
        r = {sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)};
    sqlite3_reset(s);
    return r;
}

void BM_ResumoFolhaLeitura(benchmark::State& estado, const char* linhas)
{
    Simples::Base base(AnoOrcamento::caminho(int(estado.range(0))));
    const QString folha = folhaMedia(base);
    Simples::Instrucao configura(base.h(), Configura);
    Simples::Instrucao q(base.h(), linhas);
    q.texto(1, folha);
    Confere::mede(estado, [&] { return configura.percorre() + q.percorre(); });
}

void BM_ResumoFolha1Leitura(benchmark::State& estado) { BM_ResumoFolhaLeitura(estado, Linhas1); }
BENCHMARK(BM_ResumoFolha1Leitura)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMicrosecond);
void BM_ResumoFolha2Leitura(benchmark::State& estado) { BM_ResumoFolhaLeitura(estado, Linhas2); }
BENCHMARK(BM_ResumoFolha2Leitura)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMicrosecond);

void BM_ResumoFolha1(benchmark::State& estado)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    Simples::Base base(caminho);
    const QString folha = folhaMedia(base);
    Ligacao ligacao(caminho);
    Simples::Instrucao::Figuras programa;
    for (const ResumoFolha1::Grupo& g : ResumoFolha1::le(ligacao.db(), folha).grupos) {
        programa.linhas += std::int64_t(g.linhas.size());
        programa.soma += g.total().bruto();
    }
    if (!(programa == figuras(base, folha, "COUNT(*)", "f.valor")) || programa.linhas == 0)
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
    for (auto _ : estado)
        benchmark::DoNotOptimize(ResumoFolha1::le(ligacao.db(), folha));
}
BENCHMARK(BM_ResumoFolha1)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMicrosecond);

void BM_ResumoFolha2(benchmark::State& estado)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    Simples::Base base(caminho);
    const QString folha = folhaMedia(base);
    Ligacao ligacao(caminho);
    Simples::Instrucao::Figuras programa;
    for (const ResumoFolha2::Fornecedor& f : ResumoFolha2::le(ligacao.db(), folha).fornecedores) {
        ++programa.linhas;
        programa.soma += f.valor.bruto();
    }
    if (!(programa == figuras(base, folha, "COUNT(DISTINCT f.fornecedor)", "(f.valor - COALESCE(f.descv, 0))")) ||
        programa.linhas == 0)
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
    for (auto _ : estado)
        benchmark::DoNotOptimize(ResumoFolha2::le(ligacao.db(), folha));
}
BENCHMARK(BM_ResumoFolha2)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMicrosecond);

// On a server year (the budget year's server copy): each summary through the
// program's own Ligacao, against the settings' statement and the summary's
// own as the server receives them, bare on libpq (SimplesPg); the figures
// checked equal first, as on the file. The sheet is the file's middle one.
// The first summary's statement as the program writes it for both engines:
// the programme heading's code cast to the chart's type, so that its key
// finds it on the server.
const char* const Linhas1Servidor =
    "SELECT f.conta, f.intervcom, f.codprogoper, fo.NOME, f.numfact, f.datafact, f.afecta, f.valor, f.descv, "
    "f.datafolha, p.TITULO, p.DESPESA FROM movfolha f JOIN fornecedor fo ON f.fornecedor = fo.CODIGO "
    "LEFT JOIN plano p ON p.CODIGO = CAST(substr(f.conta, 1, 5) AS CITEXT) WHERE f.numfolha = $1 "
    "ORDER BY f.conta, f.rowid";

std::string servidor(const char* sql)
{
    std::string s(sql);
    const auto i = s.find('?');
    return i == std::string::npos ? s : s.replace(i, 1, "$1");
}

struct ResumoServidor {
    QString folha;
    SimplesPg::Base base;

    static QString folhaDe(int movimentos)
    {
        Simples::Base b(AnoOrcamento::caminho(movimentos));
        return folhaMedia(b);
    }

    // On a connection of its own, or on the program's (emprestada).
    explicit ResumoServidor(int movimentos, pg_conn* emprestada = nullptr)
        : folha(folhaDe(movimentos)), base(AnoOrcamento::endereco(movimentos), emprestada)
    {
    }

    Simples::Instrucao::Figuras figuras(const char* contagem, const char* valor)
    {
        const std::string sql = std::string("SELECT ") + contagem + ", SUM(" + Sinal + " * " + valor +
                                ") FROM movfolha f JOIN fornecedor fo ON f.fornecedor = fo.CODIGO WHERE f.numfolha = $1";
        SimplesPg::Instrucao q(base.c(), sql.c_str());
        PGresult* r = q.texto(1, folha).corre();
        const Simples::Instrucao::Figuras f{std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10),
                                            std::strtoll(PQgetvalue(r, 0, 1), nullptr, 10)};
        PQclear(r);
        return f;
    }
};

Simples::Instrucao::Figuras figuras1(const ResumoFolha1& resumo)
{
    Simples::Instrucao::Figuras f;
    for (const ResumoFolha1::Grupo& g : resumo.grupos) {
        f.linhas += std::int64_t(g.linhas.size());
        f.soma += g.total().bruto();
    }
    return f;
}

Simples::Instrucao::Figuras figuras2(const ResumoFolha2& resumo)
{
    Simples::Instrucao::Figuras f;
    for (const ResumoFolha2::Fornecedor& fo : resumo.fornecedores) {
        ++f.linhas;
        f.soma += fo.valor.bruto();
    }
    return f;
}

// A summary's bare read on a server (the settings' statement, then the
// summary's own), its figures checked first against the program's on the
// connection given.
struct LeituraResumo {
    ResumoServidor s;
    std::string linhasSql;
    SimplesPg::Instrucao configura;
    SimplesPg::Instrucao linhas;
    bool iguais = false;

    LeituraResumo(int movimentos, int resumo, QSqlDatabase& db, pg_conn* emprestada = nullptr)
        : s(movimentos, emprestada)
        , linhasSql(resumo == 1 ? std::string(Linhas1Servidor) : servidor(Linhas2))
        , configura(s.base.c(), Configura)
        , linhas(s.base.c(), linhasSql.c_str())
    {
        const Simples::Instrucao::Figuras programa =
            resumo == 1 ? figuras1(ResumoFolha1::le(db, s.folha)) : figuras2(ResumoFolha2::le(db, s.folha));
        const Simples::Instrucao::Figuras bruto =
            resumo == 1 ? s.figuras("COUNT(*)", "f.valor")
                        : s.figuras("COUNT(DISTINCT f.fornecedor)", "(f.valor - COALESCE(f.descv, 0))");
        iguais = programa == bruto && programa.linhas != 0;
        linhas.texto(1, s.folha);
    }

    std::int64_t percorre() { return configura.percorre().linhas + linhas.percorre().linhas; }
};

void BM_ResumoFolhaServidorLeitura(benchmark::State& estado, int resumo)
{
    const int movimentos = int(estado.range(0));
    std::optional<LeituraResumo> l;
    {
        Ligacao ligacao(AnoOrcamento::endereco(movimentos));
        l.emplace(movimentos, resumo, ligacao.db());
    }
    if (!l->iguais) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    Confere::mede(estado, [&] { return l->percorre(); });
}

// The program's summary and its bare read in turn, each iteration both
// (ParServidor.h).
void BM_ResumoFolhaParServidor(benchmark::State& estado, int resumo)
{
    const int movimentos = int(estado.range(0));
    Ligacao ligacao(AnoOrcamento::endereco(movimentos));
    LeituraResumo l(movimentos, resumo, ligacao.db(), ParServidor::sessao(ligacao.db()));
    if (!l.iguais) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    ParServidor::mede(
        estado,
        [&] {
            if (resumo == 1)
                benchmark::DoNotOptimize(ResumoFolha1::le(ligacao.db(), l.s.folha));
            else
                benchmark::DoNotOptimize(ResumoFolha2::le(ligacao.db(), l.s.folha));
        },
        [&] { benchmark::DoNotOptimize(l.percorre()); });
}

void BM_ResumoFolha1ParServidor(benchmark::State& estado) { BM_ResumoFolhaParServidor(estado, 1); }
void BM_ResumoFolha2ParServidor(benchmark::State& estado) { BM_ResumoFolhaParServidor(estado, 2); }

void BM_ResumoFolha1ServidorLeitura(benchmark::State& estado) { BM_ResumoFolhaServidorLeitura(estado, 1); }
void BM_ResumoFolha2ServidorLeitura(benchmark::State& estado) { BM_ResumoFolhaServidorLeitura(estado, 2); }

void BM_ResumoFolha1Servidor(benchmark::State& estado)
{
    const QString folha = ResumoServidor::folhaDe(int(estado.range(0)));
    Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(ResumoFolha1::le(ligacao.db(), folha));
}

void BM_ResumoFolha2Servidor(benchmark::State& estado)
{
    const QString folha = ResumoServidor::folhaDe(int(estado.range(0)));
    Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(ResumoFolha2::le(ligacao.db(), folha));
}

void tamanhosServidor(benchmark::internal::Benchmark* b)
{
    b->Arg(50000)->Arg(200000)->ArgName("movimentos")->Unit(benchmark::kMicrosecond);
}
BENCHMARK_SERVIDOR(BM_ResumoFolha1ServidorLeitura, tamanhosServidor);
BENCHMARK_SERVIDOR(BM_ResumoFolha1Servidor, tamanhosServidor);
BENCHMARK_SERVIDOR(BM_ResumoFolha2ServidorLeitura, tamanhosServidor);
BENCHMARK_SERVIDOR(BM_ResumoFolha2Servidor, tamanhosServidor);
BENCHMARK_SERVIDOR(BM_ResumoFolha1ParServidor, tamanhosServidor);
BENCHMARK_SERVIDOR(BM_ResumoFolha2ParServidor, tamanhosServidor);

} // namespace
