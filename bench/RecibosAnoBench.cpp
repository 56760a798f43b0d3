// The receipts window's sheet-line search (April to September, every
// supplier) and its grid of recorded receipts over the budget benchmarks'
// year at 50,000, 200,000 and 1,000,000 movements, each against the bare run
// of the same statements; the figures of both checked equal before timing.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "Confere.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"
#include "Tamanhos.h"

#include "core/Ligacao.h"
#include "receipts/LancamentosRecibos.h"
#include "receipts/RecibosRegistados.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const Inicio = "2026-04-01";
const char* const Fim = "2026-09-30";

// The search's three reads: the supplier names, the recorded receipts, and
// the lines of the sheets that can open in the period, in walk order.
const char* const Nomes = "SELECT CODIGO, NOME FROM fornecedor ORDER BY rowid";
const char* const Registados = "SELECT fornecedor, numfolha, rubrica, numrecibo FROM recibos ORDER BY rowid";
const char* const LinhasFolhas =
    "SELECT numfolha, datafolha, natureza, fornecedor, conta, afecta, valor, descv FROM movfolha "
    "WHERE trim(COALESCE(numfolha, ''), ' ' || char(9, 10, 11, 12, 13)) IN (SELECT trim(COALESCE(numfolha, ''), ' ' "
    "|| char(9, 10, 11, 12, 13)) FROM movfolha WHERE natureza = 'F' AND (substr(trim(datafolha), 1, 10) BETWEEN ?1 "
    "AND ?2 OR trim(datafolha) NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*')) "
    "ORDER BY numfolha, fornecedor, conta, rowid";

// The rows the search lists, computed bare: per sheet of the period, supplier
// and heading what the lines pay (sign x (valor - descv)), and per sheet the
// Treasury's withholdings (sign x descv) where they do not cancel out. On
// this year every line is a supplier line and a sheet's lines share its date.
const char* const Sinal = "CASE afecta WHEN '+' THEN 1 WHEN '-' THEN -1 ELSE 0 END";
const std::string FiguraLancamentos =
    std::string("SELECT n, v FROM (SELECT COUNT(*) AS n, 0 AS v FROM (SELECT 1 FROM movfolha WHERE datafolha BETWEEN ?1 "
                "AND ?2 GROUP BY trim(numfolha), fornecedor, trim(conta)) UNION ALL SELECT COUNT(*), 0 FROM (SELECT "
                "SUM(") + Sinal + " * COALESCE(descv, 0)) AS r FROM movfolha WHERE datafolha BETWEEN ?1 AND ?2 GROUP BY "
                "trim(numfolha) HAVING r <> 0) UNION ALL SELECT 0, SUM(" + Sinal +
    " * valor) FROM movfolha WHERE datafolha BETWEEN ?1 AND ?2)";

FiltroLancamentos filtro(const char* inicio = Inicio, const char* fim = Fim)
{
    return {QString::fromLatin1(inicio), QString::fromLatin1(fim), std::nullopt,
            QStringLiteral("O Tesoureiro da Fazenda Pública de Ponta Delgada")};
}

// The search's three statements bare over a window of sheet dates.
void leituraLancamentos(benchmark::State& estado, const char* inicio, const char* fim)
{
    Simples::Base base(AnoOrcamento::caminho(int(estado.range(0))));
    Simples::Instrucao nomes(base.h(), Nomes);
    Simples::Instrucao recibos(base.h(), Registados);
    Simples::Instrucao linhas(base.h(), LinhasFolhas);
    linhas.texto(1, inicio).texto(2, fim);
    Confere::mede(estado, [&] { return nomes.percorre() + recibos.percorre() + linhas.percorre(); });
}

void BM_LancamentosRecibosLeitura(benchmark::State& estado) { leituraLancamentos(estado, Inicio, Fim); }
BENCHMARK(BM_LancamentosRecibosLeitura)
    ->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

void BM_LancamentosRecibosAno(benchmark::State& estado)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    Ligacao ligacao(caminho);
    {
        const auto linhas = PesquisaLancamentos(ligacao.db(), filtro());
        Simples::Instrucao::Figuras programa{std::int64_t(linhas.size()), 0};
        std::int64_t comRecibo = 0;
        for (const LancamentoRecibo& l : linhas) {
            programa.soma += l.valor.bruto();
            comRecibo += l.recibo.isEmpty() ? 0 : 1;
        }
        // Its three rows: the supplier rows, the Treasury rows, the total.
        Simples::Base base(caminho);
        Simples::Instrucao q(base.h(), FiguraLancamentos.c_str());
        q.texto(1, Inicio).texto(2, Fim);
        const std::int64_t filas = q.percorre(0).soma;
        const Simples::Instrucao::Figuras bruto{filas, q.percorre(1).soma};
        if (!(programa == bruto) || programa.linhas == 0 || comRecibo == 0)
            estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(PesquisaLancamentos(ligacao.db(), filtro()));
}
BENCHMARK(BM_LancamentosRecibosAno)
    ->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// The Treasury receipts of the year: the search's row of each sheet's
// withholdings. Those rows come out of the search's one walk over the lines,
// so the program side is the search over the year and the yardstick its three
// statements over the year bare. Before timing, the search's Treasury rows
// are checked one by one against the same rows computed bare: per sheet of
// the year whose withholdings (sign x descv over all its lines) do not cancel
// out, their sum, the date, the trimmed heading of its last line in walk
// order and the first Treasury receipt recorded for the sheet. One text for
// both engines ("?N" numbered for the server).
const char* const AnoInicio = "2026-01-01";
const char* const AnoFim = "2026-12-31";
const std::string TesourariaBruta =
    std::string("SELECT g.f, g.data, (SELECT trim(conta) FROM movfolha AS l WHERE l.numfolha = g.f "
                "ORDER BY l.fornecedor DESC, l.conta DESC, l.rowid DESC LIMIT 1), g.r, "
                "COALESCE((SELECT numrecibo FROM recibos WHERE fornecedor = 'TESOU' AND numfolha = g.f "
                "ORDER BY rowid LIMIT 1), '') FROM (SELECT trim(numfolha) AS f, min(datafolha) AS data, SUM(") +
    Sinal + " * COALESCE(descv, 0)) AS r FROM movfolha WHERE datafolha BETWEEN ?1 AND ?2 GROUP BY trim(numfolha)) "
            "AS g WHERE g.r <> 0 ORDER BY g.f";

struct FilaTesouraria {
    QString folha;
    QString data;
    QString rubrica;
    std::int64_t valor = 0;
    QString recibo;
    bool operator==(const FilaTesouraria&) const = default;
};

std::vector<FilaTesouraria> tesouraria(const Lancamentos& linhas)
{
    std::vector<FilaTesouraria> r;
    for (const LancamentoRecibo& l : linhas)
        if (l.tesouraria())
            r.push_back({l.folha, l.data, l.rubrica, l.valor.bruto(), l.recibo});
    return r;
}

// The rows, their sum and those with a receipt, then row by row; a
// difference, or a year with no Treasury row or receipt, stops the run.
void confereTesouraria(const std::vector<FilaTesouraria>& programa, const std::vector<FilaTesouraria>& bruto)
{
    const auto figuras = [](const std::vector<FilaTesouraria>& v) {
        Confere::Figuras f{std::int64_t(v.size()), {0, 0}};
        for (const FilaTesouraria& t : v) {
            f.somas[0] += t.valor;
            f.somas[1] += t.recibo.isEmpty() ? 0 : 1;
        }
        return f;
    };
    const Confere::Figuras f = figuras(programa);
    Confere::iguais("RecibosTesouraria", f, figuras(bruto));
    if (f.linhas == 0 || f.somas[1] == 0) {
        std::fprintf(stderr, "RecibosTesouraria: no Treasury row or receipt in the year\n");
        std::abort();
    }
    const auto d = std::mismatch(programa.begin(), programa.end(), bruto.begin());
    if (d.first != programa.end()) {
        std::fprintf(stderr, "RecibosTesouraria: sheet %s: the program's row differs from the bare one (%s %s %lld %s "
                             "against %s %s %lld %s)\n",
                     qPrintable(d.first->folha), qPrintable(d.first->data), qPrintable(d.first->rubrica),
                     static_cast<long long>(d.first->valor), qPrintable(d.first->recibo), qPrintable(d.second->data),
                     qPrintable(d.second->rubrica), static_cast<long long>(d.second->valor),
                     qPrintable(d.second->recibo));
        std::abort();
    }
}

QString coluna(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
}

void BM_RecibosTesourariaLeitura(benchmark::State& estado) { leituraLancamentos(estado, AnoInicio, AnoFim); }
BENCHMARK(BM_RecibosTesourariaLeitura)->Apply(Tamanhos::movimentos);

// The search over the whole year, timed; its rows counted.
void pesquisaAno(benchmark::State& estado, QSqlDatabase& db)
{
    Confere::mede(estado, [&] { return PesquisaLancamentos(db, filtro(AnoInicio, AnoFim)); });
}

void BM_RecibosTesourariaAno(benchmark::State& estado)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    Ligacao ligacao(caminho);
    {
        Simples::Base base(caminho);
        Simples::Instrucao q(base.h(), TesourariaBruta.c_str());
        q.texto(1, AnoInicio).texto(2, AnoFim);
        std::vector<FilaTesouraria> bruto;
        while (sqlite3_step(q.s()) == SQLITE_ROW)
            bruto.push_back({coluna(q.s(), 0), coluna(q.s(), 1), coluna(q.s(), 2), sqlite3_column_int64(q.s(), 3),
                             coluna(q.s(), 4)});
        sqlite3_reset(q.s());
        confereTesouraria(tesouraria(PesquisaLancamentos(ligacao.db(), filtro(AnoInicio, AnoFim))), bruto);
    }
    pesquisaAno(estado, ligacao.db());
}
BENCHMARK(BM_RecibosTesourariaAno)->Apply(Tamanhos::movimentos);

// The grid's search: every receipt by number and sheet.
const char* const Grelha = "SELECT rowid, numrecibo, fornecedor, nomefor, numfolha, rubrica, valor FROM recibos "
                           "ORDER BY numrecibo, numfolha, rowid";

void BM_RecibosRegistadosLeitura(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho(int(estado.range(0))));
    Simples::Instrucao q(base.h(), Grelha);
    Confere::mede(estado, [&] { return q.percorre(); });
}
BENCHMARK(BM_RecibosRegistadosLeitura)
    ->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

void BM_RecibosRegistadosAno(benchmark::State& estado)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    Ligacao ligacao(caminho);
    {
        Simples::Instrucao::Figuras programa;
        for (const ReciboRegistado& r : RecibosRegistados::pesquisa(ligacao.db(), std::nullopt)) {
            ++programa.linhas;
            programa.soma += r.valor.bruto();
        }
        Simples::Base base(caminho);
        Simples::Instrucao q(base.h(), Grelha);
        if (!(q.percorre(6) == programa) || programa.linhas == 0)
            estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(RecibosRegistados::pesquisa(ligacao.db(), std::nullopt));
}
BENCHMARK(BM_RecibosRegistadosAno)
    ->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// On a server year (the budget year's server copy): the search and the grid
// through the program's own Ligacao, against their statements as the server
// receives them, bare on libpq (SimplesPg), every row read; the figures
// checked equal first, as on the file.
// The search's statement of lines as the program writes it for both engines
// (the blanks trimmed spelled out, glob called as a function).
const char* const LinhasFolhasServidor =
    "SELECT numfolha, datafolha, natureza, fornecedor, conta, afecta, valor, descv FROM movfolha "
    "WHERE trim(COALESCE(numfolha, ''), ' \t\n\v\f\r') IN (SELECT trim(COALESCE(numfolha, ''), ' \t\n\v\f\r') "
    "FROM movfolha WHERE natureza = 'F' AND (substr(trim(datafolha), 1, 10) BETWEEN $1 AND $2 OR "
    "NOT glob('[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*', trim(datafolha)))) "
    "ORDER BY numfolha, fornecedor, conta, rowid";
const std::string FiguraLancamentosServidor =
    std::string("SELECT n, v FROM (SELECT COUNT(*) AS n, 0 AS v FROM (SELECT 1 FROM movfolha WHERE datafolha "
                "BETWEEN $1 AND $2 GROUP BY trim(numfolha), fornecedor, trim(conta)) AS g UNION ALL SELECT COUNT(*), 0 "
                "FROM (SELECT 1 FROM movfolha WHERE datafolha BETWEEN $1 AND $2 GROUP BY trim(numfolha) HAVING SUM(") +
    Sinal + " * COALESCE(descv, 0)) <> 0) AS t UNION ALL SELECT 0, SUM(" + Sinal +
    " * valor) FROM movfolha WHERE datafolha BETWEEN $1 AND $2) AS f";

// The search's three statements bare on the server over a window of sheet
// dates; on a connection of its own, or on the program's (emprestada).
struct LancamentosServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao nomes;
    SimplesPg::Instrucao recibos;
    SimplesPg::Instrucao linhas;

    LancamentosServidor(int movimentos, const char* inicio, const char* fim, pg_conn* emprestada = nullptr)
        : base(AnoOrcamento::endereco(movimentos), emprestada)
        , nomes(base.c(), Nomes)
        , recibos(base.c(), Registados)
        , linhas(base.c(), LinhasFolhasServidor)
    {
        linhas.texto(1, inicio).texto(2, fim);
    }

    std::int64_t percorre() { return nomes.percorre().linhas + recibos.percorre().linhas + linhas.percorre().linhas; }
};

// The three statements timed, once `confere` (on the same connection) lets
// it time them.
template <class Verifica>
void leituraLancamentosServidor(benchmark::State& estado, const char* inicio, const char* fim, Verifica confere)
{
    const int movimentos = int(estado.range(0));
    LancamentosServidor l(movimentos, inicio, fim);
    if (!confere(l.base, movimentos))
        return;
    Confere::mede(estado, [&] { return l.percorre(); });
}

// The search's rows on `db` against the same rows computed bare on `base`.
bool confereLancamentos(benchmark::State& estado, SimplesPg::Base& base, QSqlDatabase& db)
{
    const auto lidas = PesquisaLancamentos(db, filtro());
    SimplesPg::Instrucao::Figuras programa{std::int64_t(lidas.size()), 0};
    std::int64_t comRecibo = 0;
    for (const LancamentoRecibo& l : lidas) {
        programa.soma += l.valor.bruto();
        comRecibo += l.recibo.isEmpty() ? 0 : 1;
    }
    SimplesPg::Instrucao q(base.c(), FiguraLancamentosServidor.c_str());
    PGresult* r = q.texto(1, Inicio).texto(2, Fim).corre();
    const SimplesPg::Figuras bruto = SimplesPg::soma(r, {0, 1});
    PQclear(r);
    if (!(programa == SimplesPg::Instrucao::Figuras{bruto.somas[0], bruto.somas[1]}) || programa.linhas == 0 ||
        comRecibo == 0) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return false;
    }
    return true;
}

void BM_LancamentosRecibosServidorLeitura(benchmark::State& estado)
{
    leituraLancamentosServidor(estado, Inicio, Fim, [&estado](SimplesPg::Base& base, int movimentos) {
        Ligacao ligacao(AnoOrcamento::endereco(movimentos));
        return confereLancamentos(estado, base, ligacao.db());
    });
}

void BM_LancamentosRecibosAnoServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(PesquisaLancamentos(ligacao.db(), filtro()));
}

// The two above in turn, each iteration both (ParServidor.h); the figures
// checked first as there.
void BM_LancamentosRecibosAnoParServidor(benchmark::State& estado)
{
    const int movimentos = int(estado.range(0));
    Ligacao ligacao(AnoOrcamento::endereco(movimentos));
    LancamentosServidor l(movimentos, Inicio, Fim, ParServidor::sessao(ligacao.db()));
    if (!confereLancamentos(estado, l.base, ligacao.db()))
        return;
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(PesquisaLancamentos(ligacao.db(), filtro())); },
        [&] { benchmark::DoNotOptimize(l.percorre()); });
}

// The Treasury rows of the year on the server: the search's statements over
// the year bare, against the search on a Ligacao to the same year, its
// Treasury rows checked first against the bare ones, as on the file.
void BM_RecibosTesourariaServidorLeitura(benchmark::State& estado)
{
    leituraLancamentosServidor(estado, AnoInicio, AnoFim, [](SimplesPg::Base&, int) { return true; });
}

// The search's Treasury rows on `db` against those computed bare on `base`.
void confereTesourariaServidor(SimplesPg::Base& base, QSqlDatabase& db)
{
    SimplesPg::Instrucao q(base.c(), SimplesPg::numera(QString::fromStdString(TesourariaBruta)).constData());
    PGresult* r = q.texto(1, AnoInicio).texto(2, AnoFim).corre();
    std::vector<FilaTesouraria> bruto;
    const auto texto = [r](int i, int j) { return QString::fromUtf8(PQgetvalue(r, i, j)); };
    for (int i = 0; i < PQntuples(r); ++i)
        bruto.push_back({texto(i, 0), texto(i, 1), texto(i, 2), std::strtoll(PQgetvalue(r, i, 3), nullptr, 10),
                         texto(i, 4)});
    PQclear(r);
    confereTesouraria(tesouraria(PesquisaLancamentos(db, filtro(AnoInicio, AnoFim))), bruto);
}

void BM_RecibosTesourariaAnoServidor(benchmark::State& estado)
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    {
        SimplesPg::Base base(endereco);
        confereTesourariaServidor(base, ligacao.db());
    }
    pesquisaAno(estado, ligacao.db());
}

void BM_RecibosTesourariaAnoParServidor(benchmark::State& estado)
{
    const int movimentos = int(estado.range(0));
    Ligacao ligacao(AnoOrcamento::endereco(movimentos));
    LancamentosServidor l(movimentos, AnoInicio, AnoFim, ParServidor::sessao(ligacao.db()));
    confereTesourariaServidor(l.base, ligacao.db());
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(PesquisaLancamentos(ligacao.db(), filtro(AnoInicio, AnoFim))); },
        [&] { benchmark::DoNotOptimize(l.percorre()); });
}

// The grid's statement bare; on a connection of its own, or on the
// program's (emprestada).
struct GrelhaServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    explicit GrelhaServidor(int movimentos, pg_conn* emprestada = nullptr)
        : base(AnoOrcamento::endereco(movimentos), emprestada), q(base.c(), Grelha)
    {
    }

    // The grid's rows and amounts on `db` against the statement's.
    bool confere(benchmark::State& estado, QSqlDatabase& db)
    {
        SimplesPg::Instrucao::Figuras programa;
        for (const ReciboRegistado& r : RecibosRegistados::pesquisa(db, std::nullopt)) {
            ++programa.linhas;
            programa.soma += r.valor.bruto();
        }
        if (!(q.percorre(6) == programa) || programa.linhas == 0) {
            estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
            return false;
        }
        return true;
    }
};

void BM_RecibosRegistadosServidorLeitura(benchmark::State& estado)
{
    const int movimentos = int(estado.range(0));
    GrelhaServidor g(movimentos);
    {
        Ligacao ligacao(AnoOrcamento::endereco(movimentos));
        if (!g.confere(estado, ligacao.db()))
            return;
    }
    Confere::mede(estado, [&] { return g.q.percorre().linhas; });
}

void BM_RecibosRegistadosAnoServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(RecibosRegistados::pesquisa(ligacao.db(), std::nullopt));
}

void BM_RecibosRegistadosAnoParServidor(benchmark::State& estado)
{
    const int movimentos = int(estado.range(0));
    Ligacao ligacao(AnoOrcamento::endereco(movimentos));
    GrelhaServidor g(movimentos, ParServidor::sessao(ligacao.db()));
    if (!g.confere(estado, ligacao.db()))
        return;
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(RecibosRegistados::pesquisa(ligacao.db(), std::nullopt)); },
        [&] { benchmark::DoNotOptimize(g.q.percorre().linhas); });
}

BENCHMARK_SERVIDOR(BM_LancamentosRecibosServidorLeitura, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_LancamentosRecibosAnoServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_RecibosTesourariaServidorLeitura, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_RecibosTesourariaAnoServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_RecibosRegistadosServidorLeitura, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_RecibosRegistadosAnoServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_LancamentosRecibosAnoParServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_RecibosTesourariaAnoParServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_RecibosRegistadosAnoParServidor, Tamanhos::movimentosServidor);

} // namespace
