// The budget check of one heading and the whole plan's figures, on the
// budget benchmarks' year (AnoOrcamento), each against the bare statement it
// stands beside (Simples: the engine's API, prepared once, same pragmas).
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "Confere.h"
#include "ParServidor.h"
#include "SaldoServidor.h"
#include "SimplesPg.h"
#include "Simples.h"

#include "budget/ControloOrcamento.h"
#include "budget/DotacoesRubrica.h"
#include "budget/FigurasRubricas.h"
#include "budget/PeriodosOrcamento.h"
#include "budget/SeriesGrafico.h"
#include "budget/ui/ControlaOrcamento.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "core/SomasMes.h"
#include "core/Sql.h"

#include <QSet>
#include <QSqlQuery>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

// The check's balance at the end of December, through the program on `db`.
Montante saldoDezembro(QSqlDatabase& db)
{
    return VeOrcamentoSaldo(db, AnoOrcamento::rubricaMedida(), 12, OrcaSaldo::Saldo, QString(), FornecedorMedido,
                            QStringLiteral("M"));
}

// Whether the yardstick's balance is the program's on `db`; the run stopped
// when not.
bool saldoConfere(benchmark::State& estado, QSqlDatabase& db, qint64 simples)
{
    if (saldoDezembro(db).bruto() == simples)
        return true;
    estado.SkipWithError("O saldo difere do da verificação");
    return false;
}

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
        if (!saldoConfere(estado, ligacao.db(), saldoDezembroSimples(q)))
            return;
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
    SimplesPg::Base base(endereco);
    SimplesPg::Instrucao q(base.c(), SaldoServidor);
    {
        Ligacao ligacao(endereco);
        if (!saldoConfere(estado, ligacao.db(), saldoDezembroServidor(q)))
            return;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(saldoDezembroServidor(q));
}

// The check's own statement as the server receives it (the program's text,
// its "?" numbered), bare on libpq: the control code, the allocation and the
// month sums by the program's month aggregate; then the same periods. The
// pair the server's limit is about (the same statement, bare), where
// BM_SaldoRubricaServidorSimples sums all months in one SUM.
qint64 saldoDezembroInstrucao(SimplesPg::Instrucao& q)
{
    q.texto(1, AnoOrcamento::rubricaMedida()).texto(2, AnoOrcamento::rubricaMedida()).texto(3, FornecedorMedido);
    PGresult* r = q.corre();
    if (PQntuples(r) != 1) {
        PQclear(r);
        throw std::runtime_error("saldo sem linha");
    }
    // As the program reads configura's code (a missing record reads as "A").
    const QString controlo = Configuracao::controloDe(
        PQgetisnull(r, 0, 0) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(r, 0, 0))));
    const Montante dotacao = Montante::deBruto(std::strtoll(PQgetvalue(r, 0, 1), nullptr, 10));
    MesesRubrica meses;
    meses.executado = leSomasMes(QString::fromUtf8(PQgetvalue(r, 0, 2)));
    PQclear(r);
    const std::vector<PeriodoOrcamento> periodos =
        periodosOrcamento(quotaPeriodo(dotacao, QStringLiteral("M")), mesesPorPeriodo(controlo), meses);
    return periodos.empty() ? 0 : periodos.back().saldo.bruto();
}

// The check's own statement bare, on a connection of its own or on the
// program's (emprestada).
struct SaldoInstrucao {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    explicit SaldoInstrucao(const QString& endereco, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada), q(base.c(), SaldoServidorInstrucao)
    {
    }

    qint64 saldo() { return saldoDezembroInstrucao(q); }
};

void BM_SaldoRubricaServidorInstrucaoSimples(benchmark::State& estado)
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    SaldoInstrucao s(endereco);
    {
        Ligacao ligacao(endereco);
        if (!saldoConfere(estado, ligacao.db(), s.saldo()))
            return;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(s.saldo());
}

// The check's balance on a connection the caller holds (a window's own):
// the read connection of a call without one opens a file only so far.
void BM_ControlaOrcamentoDezembroServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(saldoDezembro(ligacao.db()));
}

// The check's balance and its own statement bare, in turn, each iteration
// both (ParServidor.h).
void BM_ControlaOrcamentoDezembroParServidor(benchmark::State& estado)
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    SaldoInstrucao s(endereco, ParServidor::sessao(ligacao.db()));
    if (!saldoConfere(estado, ligacao.db(), s.saldo()))
        return;
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(saldoDezembro(ligacao.db())); },
        [&] { benchmark::DoNotOptimize(s.saldo()); });
}

void tamanhosSaldo(benchmark::internal::Benchmark* b)
{
    b->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMicrosecond);
}
BENCHMARK_SERVIDOR(BM_SaldoRubricaServidorSimples, tamanhosSaldo);
BENCHMARK_SERVIDOR(BM_SaldoRubricaServidorInstrucaoSimples, tamanhosSaldo);
BENCHMARK_SERVIDOR(BM_ControlaOrcamentoDezembroServidor, tamanhosSaldo);
BENCHMARK_SERVIDOR(BM_ControlaOrcamentoDezembroParServidor, tamanhosSaldo);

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

// On a server year (the budget year's server copy): the program's paths
// through its own Ligacao, against their statements as the server runs them
// bare on libpq (SimplesPg), every row read; the figures checked equal
// before timing. Here the yardstick is the program's own statement, as the
// server receives it: the file's yardsticks above do less (one plain sum)
// and stand against limits of 3x to 5x.

void pare(benchmark::State& estado, const char* caminho)
{
    estado.SkipWithError((QByteArray(caminho) + ": o programa e a instrução simples não dão as mesmas figuras")
                             .constData());
}

const char* const DataInicial = "2026-01-01";
const char* const DataFinal = "2026-12-31";

// The whole-plan figures' two statements: the budget movements by heading,
// the supplier movements of the period by heading (commitments not linked,
// executed signed, paid).
constexpr const char* FigurasOrcamentoServidor =
    "SELECT conta, SUM(CASE WHEN tipo LIKE 'I%' THEN valor END), SUM(CASE WHEN tipo LIKE 'R%' THEN "
    "valor END), SUM(CASE WHEN tipo LIKE 'A%' THEN valor END) FROM movplano WHERE conta IS NOT NULL "
    "GROUP BY conta";
constexpr const char* FigurasExecucaoServidor =
    "SELECT rubrica, SUM(CASE WHEN ((movfor.tipo = 'RE' OR movfor.CativoAutomatico = 1) AND "
    "movfor.situacao = 'C') AND NOT (movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao WHERE "
    "ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT))) THEN valor END), SUM(CASE WHEN "
    "coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' AND NOT (movfor.tipo = 'RE' AND EXISTS "
    "(SELECT 1 FROM ligacao WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT))) THEN (CASE "
    "WHEN coalesce(CAST(movfor.tipo AS TEXT), NULL) = 'OR' THEN movfor.valor WHEN "
    "coalesce(CAST(movfor.afecta AS TEXT), NULL) = '+' THEN movfor.valor WHEN "
    "coalesce(CAST(movfor.afecta AS TEXT), NULL) = '-' THEN -movfor.valor ELSE 0 END) END), SUM(CASE "
    "WHEN coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' AND trim(movfor.AvNum) <> '' THEN (CASE "
    "WHEN coalesce(CAST(movfor.tipo AS TEXT), NULL) = 'OR' THEN movfor.valor WHEN "
    "coalesce(CAST(movfor.afecta AS TEXT), NULL) = '+' THEN movfor.valor WHEN "
    "coalesce(CAST(movfor.afecta AS TEXT), NULL) = '-' THEN -movfor.valor ELSE 0 END) END) FROM "
    "movfor WHERE rubrica IS NOT NULL AND data >= $1 AND data <= $2 GROUP BY rubrica";

// Headings (codes without regard to case) and the six figures' totals.
Confere::Figuras figurasPrograma(const QMap<QString, FigurasRubrica>& m)
{
    Confere::Figuras f{std::int64_t(m.size()), std::vector<std::int64_t>(6, 0)};
    for (const FigurasRubrica& r : m) {
        f.somas[0] += r.inicial.bruto();
        f.somas[1] += r.reforcos.bruto();
        f.somas[2] += r.abates.bruto();
        f.somas[3] += r.cativos.bruto();
        f.somas[4] += r.executado.bruto();
        f.somas[5] += r.pago.bruto();
    }
    return f;
}

Confere::Figuras figurasServidor(SimplesPg::Instrucao& orcamento, SimplesPg::Instrucao& execucao)
{
    Confere::Figuras f{0, std::vector<std::int64_t>(6, 0)};
    QSet<QString> rubricas;
    for (int passo = 0; passo < 2; ++passo) {
        PGresult* r = passo ? execucao.texto(1, DataInicial).texto(2, DataFinal).corre() : orcamento.corre();
        for (int l = 0; l < PQntuples(r); ++l) {
            rubricas.insert(QString::fromUtf8(PQgetvalue(r, l, 0)).toLower());
            for (int c = 1; c <= 3; ++c)
                f.somas[size_t(passo * 3 + c - 1)] += std::strtoll(PQgetvalue(r, l, c), nullptr, 10);
        }
        PQclear(r);
    }
    f.linhas = rubricas.size();
    return f;
}

// The whole-plan figures of the year, through the program on `db`.
QMap<QString, FigurasRubrica> figurasAno(QSqlDatabase& db)
{
    return FigurasRubricas(db, QString::fromLatin1(DataInicial), QString::fromLatin1(DataFinal));
}

void BM_FigurasRubricasAnoServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco());
    for (auto _ : estado)
        benchmark::DoNotOptimize(figurasAno(ligacao.db()).size());
}
void emMilissegundos(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }
BENCHMARK_SERVIDOR(BM_FigurasRubricasAnoServidor, emMilissegundos);

// A yardstick on the budget year's server copy, `Simples` (built from
// `argumentos` and the connection to borrow, none for its own; iguais(db)
// against the program's figures, percorre() its timed reads): timed alone
// once its figures are found equal, `nome` stopping the run when not.
template <class Simples, class... Argumentos>
void simplesServidor(benchmark::State& estado, const char* nome, Argumentos... argumentos)
{
    Simples s(argumentos..., nullptr);
    {
        Ligacao ligacao(AnoOrcamento::endereco());
        if (!s.iguais(ligacao.db()))
            return pare(estado, nome);
    }
    for (auto _ : estado)
        s.percorre();
}

// The same yardstick on the program's connection when asked, and the
// program's path `programa(db, yardstick)` in turn, each iteration both
// (ParServidor.h).
template <class Simples, class Programa, class... Argumentos>
void parServidor(benchmark::State& estado, const char* nome, Programa programa, Argumentos... argumentos)
{
    Ligacao ligacao(AnoOrcamento::endereco());
    Simples s(argumentos..., ParServidor::sessao(ligacao.db()));
    if (!s.iguais(ligacao.db()))
        return pare(estado, nome);
    ParServidor::mede(
        estado, [&] { programa(ligacao.db(), s); }, [&] { s.percorre(); });
}

// The whole-plan figures' two statements bare, on a connection of their own
// or on the program's (emprestada).
struct FigurasSimples {
    SimplesPg::Base base;
    SimplesPg::Instrucao orcamento;
    SimplesPg::Instrucao execucao;

    explicit FigurasSimples(pg_conn* emprestada)
        : base(AnoOrcamento::endereco(), emprestada)
        , orcamento(base.c(), FigurasOrcamentoServidor)
        , execucao(base.c(), FigurasExecucaoServidor)
    {
    }

    // Whether their figures are the program's on `db`, and some.
    bool iguais(QSqlDatabase& db)
    {
        const Confere::Figuras programa = figurasPrograma(figurasAno(db));
        return programa == figurasServidor(orcamento, execucao) && programa.linhas != 0;
    }

    void percorre()
    {
        benchmark::DoNotOptimize(orcamento.percorre());
        benchmark::DoNotOptimize(execucao.texto(1, DataInicial).texto(2, DataFinal).percorre());
    }
};

void BM_FigurasRubricasServidorSimples(benchmark::State& estado)
{
    simplesServidor<FigurasSimples>(estado, "FigurasRubricas");
}
BENCHMARK_SERVIDOR(BM_FigurasRubricasServidorSimples, emMilissegundos);

// The two above in turn, each iteration both (ParServidor.h).
void BM_FigurasRubricasAnoParServidor(benchmark::State& estado)
{
    parServidor<FigurasSimples>(estado, "FigurasRubricas", [](QSqlDatabase& db, FigurasSimples&) {
        benchmark::DoNotOptimize(figurasAno(db).size());
    });
}
BENCHMARK_SERVIDOR(BM_FigurasRubricasAnoParServidor, emMilissegundos);

// A heading's four allocations (the entry window's figures) for one of its
// cost centres, on the budget year's server copy.
const QString CentroMedido = QStringLiteral("CC3");
constexpr const char* DotacoesServidor =
    "SELECT SUM(CASE WHEN t = 'I' THEN valor END), SUM((CASE t WHEN 'I' THEN valor WHEN 'R' THEN "
    "valor WHEN 'A' THEN -valor ELSE 0 END)), SUM(CASE WHEN c AND t = 'I' THEN valor END), SUM(CASE "
    "WHEN c THEN (CASE t WHEN 'I' THEN valor WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END) "
    "END) FROM (SELECT CASE WHEN tipo LIKE 'I%' THEN 'I' WHEN tipo LIKE 'R%' THEN 'R' WHEN tipo LIKE "
    "'A%' THEN 'A' END AS t, valor, upper(trim(centrocusto)) = upper(CAST($1 AS TEXT)) AS c FROM "
    "movplano WHERE conta = $2 LIMIT 9223372036854775807) AS m";

DotacoesRubrica dotacoes(QSqlDatabase& db)
{
    return LeDotacoesRubrica(db, AnoOrcamento::rubricaMedida(), CentroMedido);
}

void BM_DotacoesRubricaServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco());
    for (auto _ : estado)
        benchmark::DoNotOptimize(dotacoes(ligacao.db()).revistaCentro);
}

// The allocations' statement bare, its values bound, on a connection of its
// own or on the program's (emprestada).
struct DotacoesSimples {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    explicit DotacoesSimples(pg_conn* emprestada)
        : base(AnoOrcamento::endereco(), emprestada), q(base.c(), DotacoesServidor)
    {
        q.texto(1, CentroMedido).texto(2, AnoOrcamento::rubricaMedida());
    }

    // Whether its four sums are the program's on `db`, the cost centre's some.
    bool iguais(QSqlDatabase& db)
    {
        const DotacoesRubrica d = dotacoes(db);
        PGresult* r = q.corre();
        const Confere::Figuras programa{1, {d.inicial.bruto(), d.revista.bruto(), d.inicialCentro.bruto(),
                                            d.revistaCentro.bruto()}};
        const SimplesPg::Figuras bruto = SimplesPg::soma(r, {0, 1, 2, 3});
        PQclear(r);
        return programa.linhas == bruto.linhas && programa.somas == bruto.somas && d.revistaCentro.bruto() != 0;
    }

    void percorre() { benchmark::DoNotOptimize(q.percorre()); }
};

void BM_DotacoesRubricaServidorSimples(benchmark::State& estado)
{
    simplesServidor<DotacoesSimples>(estado, "DotacoesRubrica");
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_DotacoesRubricaParServidor(benchmark::State& estado)
{
    parServidor<DotacoesSimples>(estado, "DotacoesRubrica", [](QSqlDatabase& db, DotacoesSimples&) {
        benchmark::DoNotOptimize(dotacoes(db).revistaCentro);
    });
}

// Both chart series, every heading and cost centre, and of one heading.
constexpr const char* OrcamentadoServidor =
    "SELECT somamesdata(data, CASE tipo WHEN 'I' THEN valor WHEN 'R' THEN valor WHEN 'A' THEN -valor "
    "END, 1000) FROM movplano WHERE 1 = 1";
constexpr const char* ExecutadoServidor =
    "SELECT somamesdata(data, CASE afecta WHEN '+' THEN valor WHEN '-' THEN -valor END, 1000) FROM "
    "movfor WHERE coalesce(CAST(movfor.situacao AS TEXT), NULL) IN ('P', 'C')";
constexpr const char* OrcamentadoRubricaServidor =
    "SELECT somamesdata(data, CASE tipo WHEN 'I' THEN valor WHEN 'R' THEN valor WHEN 'A' THEN -valor "
    "END, 1000) FROM movplano WHERE 1 = 1 AND conta = $1";
constexpr const char* ExecutadoRubricaServidor =
    "SELECT somamesdata(data, CASE afecta WHEN '+' THEN valor WHEN '-' THEN -valor END, 1000) FROM "
    "movfor WHERE coalesce(CAST(movfor.situacao AS TEXT), NULL) IN ('P', 'C') AND rubrica = $1";

SelecaoGrafico selecaoGrafico(bool rubrica)
{
    return rubrica ? SelecaoGrafico{true, {}, false, AnoOrcamento::rubricaMedida()} : SelecaoGrafico{};
}

// Both series through the program on `db`.
void series(QSqlDatabase& db, const SelecaoGrafico& s)
{
    benchmark::DoNotOptimize(MesesOrcamentado(db, s)[1]);
    benchmark::DoNotOptimize(MesesExecutado(db, s)[1]);
}

void BM_SeriesGraficoServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco());
    const SelecaoGrafico s = selecaoGrafico(estado.range(0));
    for (auto _ : estado)
        series(ligacao.db(), s);
}

// The series' twelve months of both statements, as the program reads them.
std::array<qint64, 24> mesesServidor(SimplesPg::Instrucao& orcamentado, SimplesPg::Instrucao& executado)
{
    std::array<qint64, 24> r{};
    for (int passo = 0; passo < 2; ++passo) {
        PGresult* q = (passo ? executado : orcamentado).corre();
        const std::array<Montante, 12> somas = leSomasMes(QString::fromUtf8(PQgetvalue(q, 0, 0)));
        PQclear(q);
        for (int m = 0; m < 12; ++m)
            r[size_t(passo * 12 + m)] = somas[size_t(m)].bruto();
    }
    return r;
}

// Both series' statements bare, of one heading (`rubrica`) or of all, on a
// connection of their own or on the program's (emprestada); `selecao` the
// program's for the same.
struct SeriesSimples {
    const SelecaoGrafico selecao;
    SimplesPg::Base base;
    SimplesPg::Instrucao orcamentado;
    SimplesPg::Instrucao executado;

    SeriesSimples(bool rubrica, pg_conn* emprestada)
        : selecao(selecaoGrafico(rubrica))
        , base(AnoOrcamento::endereco(), emprestada)
        , orcamentado(base.c(), rubrica ? OrcamentadoRubricaServidor : OrcamentadoServidor)
        , executado(base.c(), rubrica ? ExecutadoRubricaServidor : ExecutadoServidor)
    {
        if (rubrica) {
            orcamentado.texto(1, AnoOrcamento::rubricaMedida());
            executado.texto(1, AnoOrcamento::rubricaMedida());
        }
    }

    std::array<qint64, 24> meses() { return mesesServidor(orcamentado, executado); }
    void percorre() { benchmark::DoNotOptimize(meses()); }

    // Whether their months are the program's on `db`, neither series empty.
    bool iguais(QSqlDatabase& db)
    {
        const MesesGrafico o = MesesOrcamentado(db, selecao), e = MesesExecutado(db, selecao);
        std::array<qint64, 24> programa{};
        for (int m = 0; m < 12; ++m) {
            programa[size_t(m)] = o[size_t(m + 1)].bruto();
            programa[size_t(12 + m)] = e[size_t(m + 1)].bruto();
        }
        const auto vazia = [&programa](size_t de) {
            return std::all_of(programa.begin() + de, programa.begin() + de + 12, [](qint64 v) { return v == 0; });
        };
        return programa == meses() && !vazia(0) && !vazia(12);
    }
};

void BM_SeriesGraficoServidorSimples(benchmark::State& estado)
{
    simplesServidor<SeriesSimples>(estado, "SeriesGrafico", estado.range(0) != 0);
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_SeriesGraficoParServidor(benchmark::State& estado)
{
    parServidor<SeriesSimples>(
        estado, "SeriesGrafico", [](QSqlDatabase& db, SeriesSimples& s) { series(db, s.selecao); },
        estado.range(0) != 0);
}

void emMicrossegundos(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); }
void rubricaOuTodas(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1)->ArgName("rubrica")->Unit(benchmark::kMicrosecond);
}
BENCHMARK_SERVIDOR(BM_DotacoesRubricaServidor, emMicrossegundos);
BENCHMARK_SERVIDOR(BM_DotacoesRubricaServidorSimples, emMicrossegundos);
BENCHMARK_SERVIDOR(BM_DotacoesRubricaParServidor, emMicrossegundos);
BENCHMARK_SERVIDOR(BM_SeriesGraficoServidor, rubricaOuTodas);
BENCHMARK_SERVIDOR(BM_SeriesGraficoServidorSimples, rubricaOuTodas);
BENCHMARK_SERVIDOR(BM_SeriesGraficoParServidor, rubricaOuTodas);

} // namespace
