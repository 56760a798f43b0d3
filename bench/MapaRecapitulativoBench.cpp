// The recapitulative map over the budget benchmarks' year at 50,000, 200,000
// and 1,000,000 movements (its processed sheet lines, about three in ten of
// the movements): its rows (lines, requisitions, totals and cover list)
// against the bare run of the map's three statements stepped to their ends,
// the figures of both checked equal before timing; the whole document, and
// it exported to PDF against the bare statements and a bare drawing of it.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"
#include "Tamanhos.h"

#include "ledger/MapaRecapitulativo.h"
#include "ledger/ui/ImpressaoMapaRecapitulativo.h"

#include "core/Ligacao.h"
#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

MapaRecapitulativo::Criterios ano()
{
    return {QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), Montante(), {}};
}

// The map's three statements: the requisitions of the lines, the lines by
// supplier with the name, and the cover list's suppliers.
const std::string Linhas =
    " WHERE m.natureza = 'F' AND m.aberto = 'N' AND m.datafact >= ?1 AND m.datafact <= ?2";
const std::string Requisicoes = "SELECT m.rowid, l.reqnum FROM ligacao l JOIN movfolha m ON m.fornecedor = "
                                "l.fornecedor AND m.tipfact = l.facttipo AND m.numfact = l.facnum" +
                                Linhas + " ORDER BY l.rowid";
const std::string Documentos = "SELECT m.rowid, m.fornecedor, f.NOME, f.CONTRIBUINTE, m.datafact, m.numfact, "
                               "m.valor, m.numfolha, m.datafolha FROM movfolha m JOIN fornecedor f ON "
                               "m.fornecedor = f.CODIGO" +
                               Linhas + " ORDER BY m.fornecedor, m.datafact, m.rowid";
const std::string Rosto = "SELECT f.CODIGO, f.NOME, f.MORADA, f.CodPost, t.DESCRICAO, f.TELEFONE, f.CONTRIBUINTE "
                          "FROM movfolha m JOIN fornecedor f ON m.fornecedor = f.CODIGO JOIN tabpostal t ON "
                          "f.CodPost = t.Codigo" +
                          Linhas + " GROUP BY f.CODIGO HAVING COALESCE(SUM(m.valor), 0) >= ?3 ORDER BY f.CODIGO";

struct Bruta {
    Simples::Base base;
    Simples::Instrucao requisicoes, documentos, rosto;
    explicit Bruta(int movimentos)
        : base(AnoOrcamento::caminho(movimentos))
        , requisicoes(base.h(), Requisicoes.c_str())
        , documentos(base.h(), Documentos.c_str())
        , rosto(base.h(), Rosto.c_str())
    {
    }
    // Lines and their sum; suppliers of the cover list.
    std::pair<Simples::Instrucao::Figuras, std::int64_t> corre()
    {
        const auto c = ano();
        requisicoes.texto(1, c.dataInicial).texto(2, c.dataFinal).percorre();
        const auto f = documentos.texto(1, c.dataInicial).texto(2, c.dataFinal).percorre(6);
        return {f, rosto.texto(1, c.dataInicial).texto(2, c.dataFinal).inteiro(3, 0).percorre()};
    }
};

void BM_MapaLeitura(benchmark::State& estado)
{
    Bruta b(int(estado.range(0)));
    const auto esperadas = b.corre();
    for (auto _ : estado)
        if (b.corre() != esperadas)
            estado.SkipWithError("linhas em falta");
    estado.counters["linhas"] = double(esperadas.first.linhas);
}
BENCHMARK(BM_MapaLeitura)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// The map's lines, their sum and the cover list's suppliers against the bare
// statements'.
bool confere(QSqlDatabase& db, int movimentos)
{
    const auto r = MapaRecapitulativo::calcula(db, ano());
    Simples::Instrucao::Figuras f;
    for (const auto& fornecedor : r.fornecedores) {
        for (const auto& d : fornecedor.documentos) {
            ++f.linhas;
            f.soma += d.valor.bruto();
        }
    }
    Bruta b(movimentos);
    const auto esperadas = b.corre();
    return f == esperadas.first && std::int64_t(r.rosto.size()) == esperadas.second && !r.rosto.empty();
}

void BM_MapaLinhas(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    QSqlDatabase& db = ligacao.db();
    if (!confere(db, int(estado.range(0))))
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
    for (auto _ : estado)
        benchmark::DoNotOptimize(MapaRecapitulativo::calcula(db, ano()));
}
BENCHMARK(BM_MapaLinhas)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// On a server year: the map's three statements as the server runs them
// (its "$n"; the cover list grouped by every column it gives), bare on
// libpq, their figures checked equal to the map's first; and the map's rows
// through the program's connection.
const std::string LinhasServidor =
    " WHERE m.natureza = 'F' AND m.aberto = 'N' AND m.datafact >= $1 AND m.datafact <= $2";
const std::string RequisicoesServidor = "SELECT m.rowid, l.reqnum FROM ligacao l JOIN movfolha m ON m.fornecedor = "
                                        "l.fornecedor AND m.tipfact = l.facttipo AND m.numfact = l.facnum" +
                                        LinhasServidor + " ORDER BY l.rowid";
const std::string DocumentosServidor = "SELECT m.rowid, m.fornecedor, f.NOME, f.CONTRIBUINTE, m.datafact, m.numfact, "
                                       "m.valor, m.numfolha, m.datafolha FROM movfolha m JOIN fornecedor f ON "
                                       "m.fornecedor = f.CODIGO" +
                                       LinhasServidor + " ORDER BY m.fornecedor, m.datafact, m.rowid";
const std::string RostoServidor =
    "SELECT f.CODIGO, f.NOME, f.MORADA, f.CodPost, t.DESCRICAO, f.TELEFONE, f.CONTRIBUINTE "
    "FROM movfolha m JOIN fornecedor f ON m.fornecedor = f.CODIGO JOIN tabpostal t ON f.CodPost = t.Codigo" +
    LinhasServidor +
    " GROUP BY f.CODIGO, f.NOME, f.MORADA, f.CodPost, t.DESCRICAO, f.TELEFONE, f.CONTRIBUINTE "
    "HAVING COALESCE(SUM(m.valor), 0) >= $3 ORDER BY f.CODIGO";

struct BrutaServidor {
    // Lines and their sum; suppliers of the cover list.
    using Figuras = std::pair<SimplesPg::Instrucao::Figuras, std::int64_t>;

    SimplesPg::Base base;
    SimplesPg::Instrucao requisicoes, documentos, rosto;
    // On a connection of its own, or on the program's (emprestada).
    explicit BrutaServidor(int movimentos, pg_conn* emprestada = nullptr)
        : base(AnoOrcamento::endereco(movimentos), emprestada)
        , requisicoes(base.c(), RequisicoesServidor.c_str())
        , documentos(base.c(), DocumentosServidor.c_str())
        , rosto(base.c(), RostoServidor.c_str())
    {
    }
    Figuras corre()
    {
        const auto c = ano();
        requisicoes.texto(1, c.dataInicial).texto(2, c.dataFinal).percorre();
        const auto f = documentos.texto(1, c.dataInicial).texto(2, c.dataFinal).percorre(6);
        return {f, rosto.texto(1, c.dataInicial).texto(2, c.dataFinal).inteiro(3, 0).percorre().linhas};
    }
};

// The map's lines, their sum and the cover list's suppliers through the
// program's connection against the bare statements' figures.
bool confereServidor(QSqlDatabase& db, const BrutaServidor::Figuras& esperadas)
{
    const auto r = MapaRecapitulativo::calcula(db, ano());
    SimplesPg::Instrucao::Figuras f;
    for (const auto& fornecedor : r.fornecedores) {
        for (const auto& d : fornecedor.documentos) {
            ++f.linhas;
            f.soma += d.valor.bruto();
        }
    }
    return f == esperadas.first && std::int64_t(r.rosto.size()) == esperadas.second && !r.rosto.empty();
}

// The yardstick's timed work: its figures as they were first.
void leituraServidor(benchmark::State& estado, BrutaServidor& b, const BrutaServidor::Figuras& esperadas)
{
    if (b.corre() != esperadas)
        estado.SkipWithError("linhas em falta");
}

void BM_MapaLeituraServidor(benchmark::State& estado)
{
    BrutaServidor b(int(estado.range(0)));
    const auto esperadas = b.corre();
    {
        Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
        if (!confereServidor(ligacao.db(), esperadas)) {
            estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
            return;
        }
    }
    for (auto _ : estado)
        leituraServidor(estado, b, esperadas);
    estado.counters["linhas"] = double(esperadas.first.linhas);
}

void BM_MapaLinhasServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(MapaRecapitulativo::calcula(ligacao.db(), ano()));
}

// The two above in turn, each iteration both (ParServidor.h); the figures
// checked first as there.
void BM_MapaParServidor(benchmark::State& estado)
{
    const int movimentos = int(estado.range(0));
    Ligacao ligacao(AnoOrcamento::endereco(movimentos));
    BrutaServidor b(movimentos, ParServidor::sessao(ligacao.db()));
    const auto esperadas = b.corre();
    if (!confereServidor(ligacao.db(), esperadas)) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(MapaRecapitulativo::calcula(ligacao.db(), ano())); },
        [&] { leituraServidor(estado, b, esperadas); });
}

// 50,000 and 200,000 movements: a year of a million takes minutes to copy.
BENCHMARK_SERVIDOR(BM_MapaLeituraServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_MapaLinhasServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_MapaParServidor, Tamanhos::movimentosServidor);

// The rows read, both parts laid out.
bool regista(ControloImpressao& vp, QSqlDatabase& db)
{
    const auto r = MapaRecapitulativo::calcula(db, ano());
    const auto partes = ImpressaoMapaRecapitulativo::partes(QStringLiteral("Junta de Freguesia"), r, true);
    cPrinter job;
    if (job.Init(&vp, partes.front().descricao.titulo, 0, QStringLiteral("S"), 1) != 0)
        return false;
    for (std::size_t i = 0; i < partes.size(); ++i) {
        if (i > 0)
            job.PNP();
        DescricaoListagem d = partes[i].descricao;
        d.mostraProgresso = false;
        ImpressaoListagem(job, d).imprime(partes[i].linhas);
    }
    vp.terminaDocumento();
    return true;
}

void BM_MapaDocumento(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    ParPdf::documento(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}
BENCHMARK(BM_MapaDocumento)->Arg(50000)->ArgName("movimentos")->Unit(benchmark::kMillisecond)->Iterations(1);

// The map exported to PDF; against its three statements bare, the figures
// checked equal first, and the same document drawn on a bare QPdfWriter.
void BM_MapaPdf(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

void BM_MapaPdfSimples(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    if (!confere(ligacao.db(), int(estado.range(0)))) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    Bruta b(int(estado.range(0)));
    ParPdf::simples(
        estado, "MapaRecapitulativo", [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); },
        [&] { benchmark::DoNotOptimize(b.corre()); });
}
BENCHMARK(BM_MapaPdf)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_MapaPdfSimples)->Apply(Tamanhos::movimentos);

} // namespace
