// The supplier day book over the budget benchmarks' year at 50,000, 200,000
// and 1,000,000 movements: its rows by date and by heading (with the
// suppliers' names and remarks), for the whole year and for one month, each
// against the bare statement of the same rows (same filters, order, join and
// signed amount) stepped to its end; the figures of both checked equal before
// timing. And the whole document of each order.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "RegistaListagem.h"
#include "Simples.h"
#include "SimplesPg.h"

#include "ledger/DiarioFornecedores.h"
#include "ledger/ui/ImpressaoDiarioFornecedores.h"

#include "core/Ligacao.h"
#include "printing/ControloImpressao.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

// A year, or March alone.
DiarioFornecedores::Criterios periodo(bool mes)
{
    DiarioFornecedores::Criterios c;
    c.dataInicial = mes ? QStringLiteral("2026-03-01") : QStringLiteral("2026-01-01");
    c.dataFinal = mes ? QStringLiteral("2026-03-31") : QStringLiteral("2026-12-31");
    return c;
}

// What the program prints of the rows: how many, and their signed sum.
template <class Movimento>
Simples::Instrucao::Figuras figuras(const std::vector<Movimento>& movimentos)
{
    Simples::Instrucao::Figuras f;
    for (const auto& m : movimentos) {
        ++f.linhas;
        f.soma += m.valor ? m.valor->bruto() : 0;
    }
    return f;
}

Simples::Instrucao::Figuras figuras(const DiarioFornecedores::Resultado& r) { return figuras(r.movimentos); }

Simples::Instrucao::Figuras figuras(const DiarioFornecedores::ResultadoRubricas& r)
{
    Simples::Instrucao::Figuras f;
    for (const auto& g : r.rubricas) {
        const auto deste = figuras(g.movimentos);
        if (deste.soma != g.subtotal.bruto())
            return {};
        f.linhas += deste.linhas;
        f.soma += deste.soma;
    }
    return f;
}

// The yardstick's statement: the day book's rows in the period, the amount
// signed, the date a real day; by heading with the name and both remarks.
std::string instrucao(bool porRubrica)
{
    std::string sql = "SELECT m.data, m.fornecedor, m.tipo, m.numero, m.centrocusto, m.rubrica, m.situacao, "
                      "CASE WHEN m.afecta = '-' THEN -m.valor ELSE m.valor END";
    if (porRubrica)
        sql += ", f.NOME, m.observa1, m.observa2 FROM movfor m LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor";
    else
        sql += " FROM movfor m";
    sql += " WHERE m.natureza = 'F' AND m.data >= ? AND m.data <= ? AND date(m.data, '+0 days') = m.data ORDER BY ";
    sql += porRubrica ? "m.rubrica, " : "";
    return sql + "m.data, m.tipo, m.fornecedor, m.record";
}

Simples::Instrucao::Figuras bruta(Simples::Instrucao& q, bool mes)
{
    const auto c = periodo(mes);
    return q.texto(1, c.dataInicial).texto(2, c.dataFinal).percorre(7);
}

template <typename Resultado>
Resultado programa(QSqlDatabase& db, bool porRubrica, bool mes);

template <>
DiarioFornecedores::Resultado programa(QSqlDatabase& db, bool, bool mes)
{
    return DiarioFornecedores::porData(db, periodo(mes));
}

template <>
DiarioFornecedores::ResultadoRubricas programa(QSqlDatabase& db, bool, bool mes)
{
    return DiarioFornecedores::porRubrica(db, periodo(mes));
}

// Both paths give the same figures, or the pair is no measure. On the
// connection the program path is then timed on: its first statement runs at
// SQLite's own settings, as any connection's does.
template <typename Resultado>
bool confere(benchmark::State& estado, QSqlDatabase& db, bool porRubrica, bool mes)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    const auto deles = figuras(programa<Resultado>(db, porRubrica, mes));
    Simples::Base base(caminho);
    Simples::Instrucao q(base.h(), instrucao(porRubrica).c_str());
    const auto nossas = bruta(q, mes);
    if (deles != nossas || nossas.linhas == 0) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return false;
    }
    estado.counters["linhas"] = double(nossas.linhas);
    return true;
}

void leitura(benchmark::State& estado, bool porRubrica)
{
    const bool mes = estado.range(1) != 0;
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    Simples::Base base(caminho);
    Simples::Instrucao q(base.h(), instrucao(porRubrica).c_str());
    const auto esperadas = bruta(q, mes);
    for (auto _ : estado)
        if (bruta(q, mes) != esperadas)
            estado.SkipWithError("linhas em falta");
    estado.counters["linhas"] = double(esperadas.linhas);
}

template <typename Resultado>
void linhas(benchmark::State& estado, bool porRubrica)
{
    const bool mes = estado.range(1) != 0;
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    if (!confere<Resultado>(estado, ligacao.db(), porRubrica, mes))
        return;
    for (auto _ : estado)
        benchmark::DoNotOptimize(programa<Resultado>(ligacao.db(), porRubrica, mes));
}

void argumentos(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"movimentos", "mes"})->Unit(benchmark::kMillisecond);
    for (const int n : {50000, 200000, 1000000})
        for (const int mes : {0, 1})
            b->Args({n, mes});
}

void BM_DiarioDataLeitura(benchmark::State& estado) { leitura(estado, false); }
BENCHMARK(BM_DiarioDataLeitura)->Apply(argumentos);

void BM_DiarioDataLinhas(benchmark::State& estado) { linhas<DiarioFornecedores::Resultado>(estado, false); }
BENCHMARK(BM_DiarioDataLinhas)->Apply(argumentos);

void BM_DiarioRubricaLeitura(benchmark::State& estado) { leitura(estado, true); }
BENCHMARK(BM_DiarioRubricaLeitura)->Apply(argumentos);

void BM_DiarioRubricaLinhas(benchmark::State& estado)
{
    linhas<DiarioFornecedores::ResultadoRubricas>(estado, true);
}
BENCHMARK(BM_DiarioRubricaLinhas)->Apply(argumentos);

// The whole document of the period (a year, or March alone): rows, pages
// laid out.
bool regista(ControloImpressao& vp, QSqlDatabase& db, bool porRubrica, bool mes)
{
    ImpressaoDiarioFornecedores::Cabecalho c;
    c.entidade = QStringLiteral("Junta de Freguesia");
    c.tipo = c.fornecedor = c.rubrica = c.centroCusto = c.situacao = QStringLiteral("*");
    c.dataInicial = mes ? QStringLiteral("01-03-2026") : QStringLiteral("01-01-2026");
    c.dataFinal = mes ? QStringLiteral("31-03-2026") : QStringLiteral("31-12-2026");
    DescricaoListagem d = porRubrica ? ImpressaoDiarioFornecedores::descricaoPorRubrica(c)
                                     : ImpressaoDiarioFornecedores::descricaoPorData(c);
    d.mostraProgresso = false;
    const std::vector<LinhaListagem> l =
        porRubrica ? ImpressaoDiarioFornecedores::linhasPorRubrica(DiarioFornecedores::porRubrica(db, periodo(mes)))
                   : ImpressaoDiarioFornecedores::linhasPorData(DiarioFornecedores::porData(db, periodo(mes)));
    return registaListagem(vp, d, l, porRubrica ? std::optional<int>(1) : std::nullopt);
}

// A month's document.
void documento(benchmark::State& estado, bool porRubrica)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    ParPdf::documento(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), porRubrica, true); });
}

void BM_DiarioDataDocumento(benchmark::State& estado) { documento(estado, false); }
BENCHMARK(BM_DiarioDataDocumento)->Arg(50000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

void BM_DiarioRubricaDocumento(benchmark::State& estado) { documento(estado, true); }
BENCHMARK(BM_DiarioRubricaDocumento)->Arg(50000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// The document exported to PDF, at the rows pair's arguments; against the
// bare statement, its figures checked equal first, and the same document
// drawn on a bare QPdfWriter.
void pdf(benchmark::State& estado, bool porRubrica)
{
    const bool mes = estado.range(1) != 0;
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), porRubrica, mes); });
}

template <typename Resultado>
void pdfSimples(benchmark::State& estado, bool porRubrica)
{
    const bool mes = estado.range(1) != 0;
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    if (!confere<Resultado>(estado, ligacao.db(), porRubrica, mes))
        return;
    Simples::Base base(ligacao.db().databaseName());
    Simples::Instrucao q(base.h(), instrucao(porRubrica).c_str());
    ParPdf::simples(
        estado, porRubrica ? "DiarioRubrica" : "DiarioData",
        [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), porRubrica, mes); },
        [&] { benchmark::DoNotOptimize(bruta(q, mes)); });
}

void BM_DiarioDataPdf(benchmark::State& estado) { pdf(estado, false); }
void BM_DiarioDataPdfSimples(benchmark::State& estado) { pdfSimples<DiarioFornecedores::Resultado>(estado, false); }
void BM_DiarioRubricaPdf(benchmark::State& estado) { pdf(estado, true); }
void BM_DiarioRubricaPdfSimples(benchmark::State& estado)
{
    pdfSimples<DiarioFornecedores::ResultadoRubricas>(estado, true);
}
BENCHMARK(BM_DiarioDataPdf)->Apply(argumentos);
BENCHMARK(BM_DiarioDataPdfSimples)->Apply(argumentos);
BENCHMARK(BM_DiarioRubricaPdf)->Apply(argumentos);
BENCHMARK(BM_DiarioRubricaPdfSimples)->Apply(argumentos);

// On a server year (AnoOrcamento::endereco, up to 200,000 movements): the
// same statement as the server runs it ($1, $2) bare on libpq against the
// program on a Ligacao to the same year, the figures checked equal first.
std::string instrucaoServidor(bool porRubrica)
{
    std::string sql = instrucao(porRubrica);
    for (const char* n : {"1", "2"}) {
        const std::size_t i = sql.find('?');
        sql.replace(i, 1, std::string("$") + n);
    }
    return sql;
}

struct BrutoServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;
    // On a connection of its own, or on the program's (emprestada).
    BrutoServidor(const QString& endereco, bool porRubrica, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada), q(base.c(), instrucaoServidor(porRubrica).c_str())
    {
    }
    SimplesPg::Instrucao::Figuras bruta(bool mes)
    {
        const auto c = periodo(mes);
        return q.texto(1, c.dataInicial).texto(2, c.dataFinal).percorre(7);
    }
};

void leituraServidor(benchmark::State& estado, bool porRubrica)
{
    const bool mes = estado.range(1) != 0;
    BrutoServidor s(AnoOrcamento::endereco(int(estado.range(0))), porRubrica);
    const auto esperadas = s.bruta(mes);
    for (auto _ : estado)
        if (s.bruta(mes) != esperadas)
            estado.SkipWithError("linhas em falta");
    estado.counters["linhas"] = double(esperadas.linhas);
}

// The program's figures on `db` against the bare statement's on `s`; the
// bare figures when they agree, none (the benchmark skipped) otherwise.
template <typename Resultado>
std::optional<SimplesPg::Instrucao::Figuras> confereServidor(benchmark::State& estado, QSqlDatabase& db,
                                                             BrutoServidor& s, bool porRubrica, bool mes)
{
    const auto deles = figuras(programa<Resultado>(db, porRubrica, mes));
    const auto nossas = s.bruta(mes);
    if (deles.linhas != nossas.linhas || deles.soma != nossas.soma || nossas.linhas == 0) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return std::nullopt;
    }
    estado.counters["linhas"] = double(nossas.linhas);
    return nossas;
}

template <typename Resultado>
void linhasServidor(benchmark::State& estado, bool porRubrica)
{
    const bool mes = estado.range(1) != 0;
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    {
        BrutoServidor s(endereco, porRubrica);
        if (!confereServidor<Resultado>(estado, ligacao.db(), s, porRubrica, mes))
            return;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(programa<Resultado>(ligacao.db(), porRubrica, mes));
}

// The day book as linhasServidor runs it and its statement bare as
// leituraServidor reads it, in turn, each iteration both (ParServidor.h);
// the figures checked first as there.
template <typename Resultado>
void parServidor(benchmark::State& estado, bool porRubrica)
{
    const bool mes = estado.range(1) != 0;
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    BrutoServidor s(endereco, porRubrica, ParServidor::sessao(ligacao.db()));
    const auto esperadas = confereServidor<Resultado>(estado, ligacao.db(), s, porRubrica, mes);
    if (!esperadas)
        return;
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(programa<Resultado>(ligacao.db(), porRubrica, mes)); },
        [&] {
            if (s.bruta(mes) != *esperadas)
                estado.SkipWithError("linhas em falta");
        });
}

void argumentosServidor(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"movimentos", "mes"})->Unit(benchmark::kMillisecond);
    for (const int n : {50000, 200000})
        for (const int mes : {0, 1})
            b->Args({n, mes});
}

void BM_DiarioDataLeituraServidorSimples(benchmark::State& estado) { leituraServidor(estado, false); }
void BM_DiarioDataLinhasServidor(benchmark::State& estado)
{
    linhasServidor<DiarioFornecedores::Resultado>(estado, false);
}
void BM_DiarioRubricaLeituraServidorSimples(benchmark::State& estado) { leituraServidor(estado, true); }
void BM_DiarioRubricaLinhasServidor(benchmark::State& estado)
{
    linhasServidor<DiarioFornecedores::ResultadoRubricas>(estado, true);
}
void BM_DiarioDataParServidor(benchmark::State& estado) { parServidor<DiarioFornecedores::Resultado>(estado, false); }
void BM_DiarioRubricaParServidor(benchmark::State& estado)
{
    parServidor<DiarioFornecedores::ResultadoRubricas>(estado, true);
}
BENCHMARK_SERVIDOR(BM_DiarioDataLeituraServidorSimples, argumentosServidor);
BENCHMARK_SERVIDOR(BM_DiarioDataLinhasServidor, argumentosServidor);
BENCHMARK_SERVIDOR(BM_DiarioDataParServidor, argumentosServidor);
BENCHMARK_SERVIDOR(BM_DiarioRubricaLeituraServidorSimples, argumentosServidor);
BENCHMARK_SERVIDOR(BM_DiarioRubricaLinhasServidor, argumentosServidor);
BENCHMARK_SERVIDOR(BM_DiarioRubricaParServidor, argumentosServidor);

} // namespace
