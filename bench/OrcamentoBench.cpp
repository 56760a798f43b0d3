// The budget check of one heading and the whole plan's figures, on the
// budget benchmarks' year (AnoOrcamento), each against the bare statement it
// stands beside (Simples: the engine's API, prepared once, same pragmas).
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "SimplesPg.h"
#include "Simples.h"

#include "budget/ControloOrcamento.h"
#include "budget/FigurasRubricas.h"
#include "budget/ui/ControlaOrcamento.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"
#include "core/Sql.h"

#include <QSqlQuery>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// Making the year file itself: one transaction, statements prepared once.
// The file made is the one the benchmarks below read.
void BM_GeraAno(benchmark::State& estado)
{
    for (auto _ : estado)
        AnoOrcamento::refaz();
}
BENCHMARK(BM_GeraAno)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bare indexed range sum of one heading, the yardstick of the check.
void BM_SomaRubricaSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho());
    Simples::Instrucao q(base.h(), "SELECT SUM(valor) FROM movfor WHERE rubrica = ?");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.texto(1, AnoOrcamento::rubricaMedida()).inteiro());
}
BENCHMARK(BM_SomaRubricaSimples)->Unit(benchmark::kMicrosecond);

// The figure the check computes, bare: the control code, the heading's
// allocation and the sum of every month's executed (processed rows, signed,
// in the month of their sheet) and committed (open commitments not linked
// and not the supplier's, in their own month) in one statement, then the
// balance at the end of December: as many quotas as periods, less that sum.
constexpr const char* SaldoSimples =
    "SELECT (SELECT controlo FROM configura ORDER BY rowid LIMIT 1), "
    "(SELECT SUM(CASE upper(substr(tipo, 1, 1)) WHEN 'I' THEN valor WHEN 'R' THEN valor "
    "WHEN 'A' THEN -valor ELSE 0 END) FROM movplano WHERE conta = ?1), "
    "(SELECT SUM(CASE WHEN situacao = 'P' COLLATE BINARY THEN (CASE WHEN tipo = 'OR' COLLATE BINARY THEN valor "
    "WHEN afecta = '+' COLLATE BINARY THEN valor WHEN afecta = '-' COLLATE BINARY THEN -valor ELSE 0 END) "
    "ELSE valor END) FROM movfor WHERE rubrica = ?1 "
    "AND CAST(substr(CASE WHEN situacao = 'P' COLLATE BINARY THEN datafolha ELSE data END, 6, 2) AS INTEGER) "
    "BETWEEN 1 AND 12 "
    "AND (situacao = 'P' COLLATE BINARY OR ((tipo = 'RE' OR CativoAutomatico = 1) AND situacao = 'C' "
    "AND (fornecedor IS NULL OR fornecedor <> ?2) AND NOT (tipo = 'RE' AND EXISTS "
    "(SELECT 1 FROM ligacao WHERE ligacao.reqnum = trim(movfor.numero))))))";

const QString FornecedorMedido = QStringLiteral("00000007");

qint64 saldoDezembroSimples(Simples::Instrucao& q)
{
    q.texto(1, AnoOrcamento::rubricaMedida()).texto(2, FornecedorMedido);
    sqlite3_stmt* s = q.s();
    if (sqlite3_step(s) != SQLITE_ROW)
        throw std::runtime_error("saldo sem linha");
    const auto* c = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const QString controlo = QString::fromUtf8(c ? c : "").trimmed().left(1);
    const qint64 dotacao = sqlite3_column_int64(s, 1);
    const qint64 movimentos = sqlite3_column_int64(s, 2);
    sqlite3_reset(s);
    const int meses = controlo == u"S" ? 6 : controlo == u"T" ? 3 : controlo == u"M" ? 1 : 12;
    // The session's quota is monthly.
    const qint64 quota = Montante::deBruto(dotacao).divide(12, Montante::Regra::MeiaPar).bruto();
    return 12 / meses * quota - movimentos;
}

// The yardstick of the check: the same balance from the bare engine, checked
// equal to the check's own.
void BM_SaldoRubricaSimples(benchmark::State& estado)
{
    const QString& caminho = AnoOrcamento::caminho(int(estado.range(0)));
    {
        Ligacao ligacao(caminho);
        Simples::Base base(caminho);
        Simples::Instrucao q(base.h(), SaldoSimples);
        const Montante programa = VeOrcamentoSaldo(ligacao.db(), AnoOrcamento::rubricaMedida(), 12, OrcaSaldo::Saldo,
                                                   QString(), FornecedorMedido, QStringLiteral("M"));
        if (programa.bruto() != saldoDezembroSimples(q)) {
            estado.SkipWithError("O saldo difere do da verificação");
            return;
        }
    }
    Simples::Base base(caminho);
    Simples::Instrucao q(base.h(), SaldoSimples);
    for (auto _ : estado)
        benchmark::DoNotOptimize(saldoDezembroSimples(q));
}
BENCHMARK(BM_SaldoRubricaSimples)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")
    ->Unit(benchmark::kMicrosecond);

// The check of that heading for December, as a window asks it: no connection
// given, monthly control, every month's movements and commitments.
void BM_ControlaOrcamentoDezembro(benchmark::State& estado)
{
    BaseDados = AnoOrcamento::caminho(int(estado.range(0)));
    ConfControlo = QStringLiteral("M");
    // An amount that always fits, so that no box is shown.
    const Montante valor = Montante::deUnidades(-1'000'000'000);
    for (auto _ : estado)
        benchmark::DoNotOptimize(ControlaOrcamento(AnoOrcamento::rubricaMedida(), 12, valor, QString(), FornecedorMedido));
    LigacaoLeitura::fecha();
}
BENCHMARK(BM_ControlaOrcamentoDezembro)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")
    ->Unit(benchmark::kMicrosecond);

// On a server year: the same balance through libpq bare, in the same
// statement written for the server (its "$n", exact compares on a plain-text
// copy, the link's number compared as the code it is, through its index),
// prepared once; checked equal to the check's own.
constexpr const char* SaldoServidor =
    "SELECT (SELECT controlo FROM configura ORDER BY rowid LIMIT 1), "
    "(SELECT SUM(CASE upper(substr(tipo, 1, 1)) WHEN 'I' THEN valor WHEN 'R' THEN valor "
    "WHEN 'A' THEN -valor ELSE 0 END) FROM movplano WHERE conta = $1), "
    "(SELECT SUM(CASE WHEN CAST(situacao AS TEXT) = 'P' THEN (CASE WHEN CAST(tipo AS TEXT) = 'OR' THEN valor "
    "WHEN CAST(afecta AS TEXT) = '+' THEN valor WHEN CAST(afecta AS TEXT) = '-' THEN -valor ELSE 0 END) "
    "ELSE valor END) FROM movfor WHERE rubrica = $1 "
    "AND CAST(substr(CASE WHEN CAST(situacao AS TEXT) = 'P' THEN datafolha ELSE data END, 6, 2) AS INTEGER) "
    "BETWEEN 1 AND 12 "
    "AND (CAST(situacao AS TEXT) = 'P' OR ((tipo = 'RE' OR CativoAutomatico = 1) AND situacao = 'C' "
    "AND (fornecedor IS NULL OR fornecedor <> $2) AND NOT (tipo = 'RE' AND EXISTS "
    "(SELECT 1 FROM ligacao WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT))))))";

qint64 saldoDezembroServidor(SimplesPg::Instrucao& q)
{
    q.texto(1, AnoOrcamento::rubricaMedida()).texto(2, FornecedorMedido);
    PGresult* r = q.corre();
    if (PQntuples(r) != 1) {
        PQclear(r);
        throw std::runtime_error("saldo sem linha");
    }
    const QString controlo = QString::fromUtf8(PQgetvalue(r, 0, 0)).trimmed().left(1);
    const qint64 dotacao = std::strtoll(PQgetvalue(r, 0, 1), nullptr, 10);
    const qint64 movimentos = std::strtoll(PQgetvalue(r, 0, 2), nullptr, 10);
    PQclear(r);
    const int meses = controlo == u"S" ? 6 : controlo == u"T" ? 3 : controlo == u"M" ? 1 : 12;
    const qint64 quota = Montante::deBruto(dotacao).divide(12, Montante::Regra::MeiaPar).bruto();
    return 12 / meses * quota - movimentos;
}

void BM_SaldoRubricaServidorSimples(benchmark::State& estado)
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    const Servidor& s = *AnoServidor::servidor();
    QString nome;
    LocalAno::servidor(endereco, &nome);
    SimplesPg::Base base(s, nome);
    SimplesPg::Instrucao q(base.c(), SaldoServidor);
    {
        Ligacao ligacao(endereco);
        const Montante programa = VeOrcamentoSaldo(ligacao.db(), AnoOrcamento::rubricaMedida(), 12, OrcaSaldo::Saldo,
                                                   QString(), FornecedorMedido, QStringLiteral("M"));
        if (programa.bruto() != saldoDezembroServidor(q)) {
            estado.SkipWithError("O saldo difere do da verificação");
            return;
        }
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(saldoDezembroServidor(q));
}

// The check's balance on a connection the caller holds (a window's own):
// the read connection of a call without one opens a file only so far.
void BM_ControlaOrcamentoDezembroServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(VeOrcamentoSaldo(ligacao.db(), AnoOrcamento::rubricaMedida(), 12, OrcaSaldo::Saldo,
                                                  QString(), FornecedorMedido, QStringLiteral("M")));
}

void tamanhosSaldo(benchmark::internal::Benchmark* b)
{
    b->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMicrosecond);
}
BENCHMARK_SERVIDOR(BM_SaldoRubricaServidorSimples, tamanhosSaldo);
BENCHMARK_SERVIDOR(BM_ControlaOrcamentoDezembroServidor, tamanhosSaldo);

// The bare grouped sum of every heading, the yardstick of the whole-plan pass.
void BM_SomaAgrupadaSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho());
    Simples::Instrucao q(base.h(), "SELECT rubrica, SUM(valor) FROM movfor GROUP BY rubrica");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.percorre());
}
BENCHMARK(BM_SomaAgrupadaSimples)->Unit(benchmark::kMillisecond);

// Every heading's figures for the whole year, as the balance listings ask them.
void BM_FigurasRubricasAno(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    for (auto _ : estado)
        benchmark::DoNotOptimize(
            FigurasRubricas(ligacao.db(), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")).size());
}
BENCHMARK(BM_FigurasRubricasAno)->Unit(benchmark::kMillisecond);

} // namespace
