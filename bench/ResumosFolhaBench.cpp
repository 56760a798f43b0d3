// The two boxed summaries of a supplier payment sheet (its lines by
// programme; its suppliers with what each is paid) over the budget
// benchmarks' year at 50,000, 200,000 and 1,000,000 movements, for the sheet
// in the middle of the year's numbers, each against the bare run of the same
// statements (the header lines and place of the settings, then the sheet's
// lines); the figures of both checked equal before timing.
#include "AnoOrcamento.h"
#include "Simples.h"

#include "core/Ligacao.h"
#include "reports/ResumoFolha1.h"
#include "reports/ResumoFolha2.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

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
    std::int64_t n = 0;
    for (auto _ : estado)
        n = configura.percorre() + q.percorre();
    estado.counters["linhas"] = double(n);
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

} // namespace
