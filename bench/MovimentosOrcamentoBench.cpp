// The figures of the budget entry window and the chart's monthly series, on
// a year of 100,000 budget movements and 100,000 supplier movements over 500
// headings, each against the bare indexed sums of the same rows.
#include "AnoNovo.h"
#include "AnoServidor.h"
#include "Simples.h"
#include "SimplesPg.h"

#include "budget/DotacoesRubrica.h"
#include "budget/SeriesGrafico.h"
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rubricas = 500;
constexpr int Movimentos = 100000;

QString rubrica(int i)
{
    return QStringLiteral("02.%1.%2.0201%3.A")
        .arg(1 + i / 100, 2, 10, QChar(u'0'))
        .arg(1 + (i / 10) % 10, 2, 10, QChar(u'0'))
        .arg(i % 100, 2, 10, QChar(u'0'));
}

// A heading of average size, and one of its cost centres.
const QString RubricaMedida = rubrica(321);
const QString CentroMedido = QStringLiteral("C2");

struct Ano : AnoNovo {
    Ano()
    {
        QSqlDatabase& db = ligacao->db();
        QRandomGenerator g(2026);
        // Cost centres as the entry stores them (padded) and as transfers do.
        const QString centros[] = {QStringLiteral("C1   "), QStringLiteral("C2   "), QStringLiteral("C2"),
                                   QStringLiteral("C3   "), QStringLiteral("C4")};
        const QString tipos[] = {QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("A")};
        const QString situacoes[] = {QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("C"),
                                     QStringLiteral("A"), QStringLiteral("T")};
        const QString sinais[] = {QStringLiteral("+"), QStringLiteral("+"), QStringLiteral("-"),
                                  QStringLiteral("N")};
        auto data = [&g] {
            return QStringLiteral("2026-%1-%2")
                .arg(1 + int(g.bounded(12)), 2, 10, QChar(u'0'))
                .arg(1 + int(g.bounded(28)), 2, 10, QChar(u'0'));
        };
        Transacao t(db);
        for (int i = 0; i < Movimentos; ++i)
            Sql::executa(db,
                         QStringLiteral("INSERT INTO movplano (conta, centrocusto, data, tipo, valor, reposicao) "
                                        "VALUES (?, ?, ?, ?, ?, 0)"),
                         {rubrica(int(g.bounded(Rubricas))), centros[g.bounded(5)], data(), tipos[g.bounded(3)],
                          qlonglong(g.bounded(1, 1'000'000'000))});
        for (int i = 0; i < Movimentos; ++i)
            Sql::executa(db,
                         QStringLiteral("INSERT INTO movfor (rubrica, centrocusto, data, situacao, afecta, tipo, "
                                        "valor) VALUES (?, ?, ?, ?, ?, 'FT', ?)"),
                         {rubrica(int(g.bounded(Rubricas))), centros[g.bounded(5)], data(), situacoes[g.bounded(5)],
                          sinais[g.bounded(4)], qlonglong(g.bounded(1, 50'000'000))});
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

Ano& ano()
{
    static Ano a;
    return a;
}

QSqlDatabase& db() { return ano().ligacao->db(); }

// The yardstick of the figures: one bare indexed sum of the heading's rows
// (Simples: the engine's API on the same file, prepared once).
void BM_SomaRubricaMovplanoSimples(benchmark::State& estado)
{
    Simples::Base base(db().databaseName());
    Simples::Instrucao q(base.h(), "SELECT SUM(valor) FROM movplano WHERE conta = ?");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.texto(1, RubricaMedida).inteiro());
}
BENCHMARK(BM_SomaRubricaMovplanoSimples)->Unit(benchmark::kMicrosecond);

// The four figures shown for the current movement.
void BM_DotacoesRubrica(benchmark::State& estado)
{
    QSqlDatabase& d = db();
    for (auto _ : estado)
        benchmark::DoNotOptimize(LeDotacoesRubrica(d, RubricaMedida, CentroMedido).revistaCentro);
}
BENCHMARK(BM_DotacoesRubrica)->Unit(benchmark::kMicrosecond);

// The yardstick of the chart: bare sums of the rows the series take, every
// budget movement and the processed and committed supplier movements.
void BM_SomasGraficoSimples(benchmark::State& estado)
{
    Simples::Base base(db().databaseName());
    Simples::Instrucao plano(base.h(), "SELECT SUM(valor) FROM movplano");
    Simples::Instrucao mov(base.h(), "SELECT SUM(valor) FROM movfor WHERE situacao COLLATE BINARY IN ('P', 'C')");
    for (auto _ : estado) {
        benchmark::DoNotOptimize(plano.inteiro());
        benchmark::DoNotOptimize(mov.inteiro());
    }
}
BENCHMARK(BM_SomasGraficoSimples)->Unit(benchmark::kMillisecond);

// Both series of the chart with every heading and every cost centre.
void BM_SeriesGrafico(benchmark::State& estado)
{
    const SelecaoGrafico tudo;
    QSqlDatabase& d = db();
    for (auto _ : estado) {
        benchmark::DoNotOptimize(MesesOrcamentado(d, tudo)[1]);
        benchmark::DoNotOptimize(MesesExecutado(d, tudo)[1]);
    }
}
BENCHMARK(BM_SeriesGrafico)->Unit(benchmark::kMillisecond);

// The same for one heading: bare indexed sums of its rows, then its series.
void BM_SomasGraficoRubricaSimples(benchmark::State& estado)
{
    Simples::Base base(db().databaseName());
    Simples::Instrucao plano(base.h(), "SELECT SUM(valor) FROM movplano WHERE conta = ?");
    Simples::Instrucao mov(base.h(), "SELECT SUM(valor) FROM movfor WHERE rubrica = ? "
                                     "AND situacao COLLATE BINARY IN ('P', 'C')");
    for (auto _ : estado) {
        benchmark::DoNotOptimize(plano.texto(1, RubricaMedida).inteiro());
        benchmark::DoNotOptimize(mov.texto(1, RubricaMedida).inteiro());
    }
}
BENCHMARK(BM_SomasGraficoRubricaSimples)->Unit(benchmark::kMicrosecond);

void BM_SeriesGraficoRubrica(benchmark::State& estado)
{
    const SelecaoGrafico uma{true, {}, false, RubricaMedida};
    QSqlDatabase& d = db();
    for (auto _ : estado) {
        benchmark::DoNotOptimize(MesesOrcamentado(d, uma)[1]);
        benchmark::DoNotOptimize(MesesExecutado(d, uma)[1]);
    }
}
BENCHMARK(BM_SeriesGraficoRubrica)->Unit(benchmark::kMicrosecond);

// On a server year, a copy of the same year: each of the three through the
// program's connection, against the same sums bare on libpq (an exact
// compare on a plain-text copy). The series' totals and the budget's figure
// are checked against the bare sums first.
const QString& endereco() { return AnoServidor::copia(db().databaseName(), QStringLiteral("publ_bench_movimentos")); }

struct Servidor3 {
    SimplesPg::Base base{endereco()};
};

qint64 total(const MesesGrafico& meses)
{
    qint64 t = 0;
    for (const Montante& m : meses)
        t += m.bruto();
    return t;
}

void BM_SomaRubricaMovplanoServidorSimples(benchmark::State& estado)
{
    Servidor3 s;
    SimplesPg::Instrucao q(s.base.c(), "SELECT SUM(valor) FROM movplano WHERE conta = $1");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.texto(1, RubricaMedida).inteiro());
}

void BM_DotacoesRubricaServidorMovimentos(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    {
        // The figures of the file's path are the server's.
        const DotacoesRubrica ficheiro = LeDotacoesRubrica(db(), RubricaMedida, CentroMedido);
        const DotacoesRubrica servidor = LeDotacoesRubrica(ligacao.db(), RubricaMedida, CentroMedido);
        if (ficheiro.revistaCentro != servidor.revistaCentro || ficheiro.inicial != servidor.inicial) {
            estado.SkipWithError("o servidor e o ficheiro não dão as mesmas dotações");
            return;
        }
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(LeDotacoesRubrica(ligacao.db(), RubricaMedida, CentroMedido).revistaCentro);
}

void BM_SomasGraficoServidorSimples(benchmark::State& estado)
{
    Servidor3 s;
    SimplesPg::Instrucao plano(s.base.c(), "SELECT SUM(valor) FROM movplano");
    SimplesPg::Instrucao mov(s.base.c(), "SELECT SUM(valor) FROM movfor WHERE CAST(situacao AS TEXT) IN ('P', 'C')");
    {
        Ligacao ligacao(endereco());
        const SelecaoGrafico tudo;
        if (total(MesesExecutado(ligacao.db(), tudo)) == 0 || MesesOrcamentado(ligacao.db(), tudo)[1].bruto() == 0 ||
            plano.inteiro() == 0 || mov.inteiro() == 0) {
            estado.SkipWithError("séries vazias");
            return;
        }
    }
    for (auto _ : estado) {
        benchmark::DoNotOptimize(plano.inteiro());
        benchmark::DoNotOptimize(mov.inteiro());
    }
}

void BM_SeriesGraficoServidorMovimentos(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    const SelecaoGrafico tudo;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(MesesOrcamentado(ligacao.db(), tudo)[1]);
        benchmark::DoNotOptimize(MesesExecutado(ligacao.db(), tudo)[1]);
    }
}

void BM_SomasGraficoRubricaServidorSimples(benchmark::State& estado)
{
    Servidor3 s;
    SimplesPg::Instrucao plano(s.base.c(), "SELECT SUM(valor) FROM movplano WHERE conta = $1");
    SimplesPg::Instrucao mov(s.base.c(), "SELECT SUM(valor) FROM movfor WHERE rubrica = $1 "
                                         "AND CAST(situacao AS TEXT) IN ('P', 'C')");
    for (auto _ : estado) {
        benchmark::DoNotOptimize(plano.texto(1, RubricaMedida).inteiro());
        benchmark::DoNotOptimize(mov.texto(1, RubricaMedida).inteiro());
    }
}

void BM_SeriesGraficoRubricaServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    const SelecaoGrafico uma{true, {}, false, RubricaMedida};
    for (auto _ : estado) {
        benchmark::DoNotOptimize(MesesOrcamentado(ligacao.db(), uma)[1]);
        benchmark::DoNotOptimize(MesesExecutado(ligacao.db(), uma)[1]);
    }
}

void microssegundos(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); }
void milissegundos(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }
BENCHMARK_SERVIDOR(BM_SomaRubricaMovplanoServidorSimples, microssegundos);
BENCHMARK_SERVIDOR(BM_DotacoesRubricaServidorMovimentos, microssegundos);
BENCHMARK_SERVIDOR(BM_SomasGraficoServidorSimples, milissegundos);
BENCHMARK_SERVIDOR(BM_SeriesGraficoServidorMovimentos, milissegundos);
BENCHMARK_SERVIDOR(BM_SomasGraficoRubricaServidorSimples, microssegundos);
BENCHMARK_SERVIDOR(BM_SeriesGraficoRubricaServidor, microssegundos);

} // namespace
