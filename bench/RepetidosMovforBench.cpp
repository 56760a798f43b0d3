// The search for commitment numbers with more than one row, every row of
// them listed, against the bare grouped statement that only names them.
#include "AnoServidor.h"
#include "ParServidor.h"
#include "SimplesPg.h"

#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "requisitions/AcertoReqTrans.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Movimentos = 200000;
constexpr int Numeros = 20000; // commitment numbers, one row each
constexpr int Repetidos = 300; // of them, with a second row

// A year file of 200,000 movfor rows: 20,000 commitment numbers, 300 of
// them repeated, and supplier documents for the rest; made once.
struct Dados {
    QTemporaryDir dir;
    QString caminho;

    Dados() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        const QString insere = QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, rubrica, valor, "
                                              "centrocusto, situacao) VALUES (?, ?, '00000001', '2026-03-01', "
                                              "'01.01.01.020101.A', 100, 'CC1', ?)");
        auto numero = [](int i) { return QStringLiteral("T%1").arg(i, 5, 10, QChar(u'0')); };
        for (int i = 0; i < Numeros; ++i)
            Sql::executa(db, insere, {QStringLiteral("RE"), numero(i), QStringLiteral("C")});
        for (int i = 0; i < Repetidos; ++i)
            Sql::executa(db, insere, {QStringLiteral("RE"), numero(i * (Numeros / Repetidos)), QStringLiteral("C")});
        for (int i = Numeros + Repetidos; i < Movimentos; ++i)
            Sql::executa(db, insere, {QStringLiteral("FT"), QString::number(i), QStringLiteral("P")});
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

Dados& dados()
{
    static std::unique_ptr<Dados> d;
    if (!d)
        d = std::make_unique<Dados>();
    return *d;
}

void BM_MovimentosRepetidos(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    for (auto _ : estado) {
        const auto linhas = AcertoReqTrans::repetidos(ligacao.db());
        if (linhas.size() != 2 * Repetidos)
            estado.SkipWithError("linhas a mais ou a menos");
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_MovimentosRepetidos)->Unit(benchmark::kMillisecond);

void BM_SelectSimplesRepetidos(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    for (auto _ : estado) {
        int n = 0;
        Sql::percorre(ligacao.db(),
                      QStringLiteral("SELECT numero FROM movfor WHERE tipo = 'RE' GROUP BY numero HAVING COUNT(*) > 1"),
                      {}, [&](const QSqlQuery&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SelectSimplesRepetidos)->Unit(benchmark::kMillisecond);

// On a server year (the file's server copy): the search through the
// program's own Ligacao, against its statement as the server receives it
// (every row of the repeated numbers, not only the numbers as the file's
// yardstick reads), bare on libpq (SimplesPg); the rows and the sum of
// their amounts checked equal first.
const QString& endereco() { return AnoServidor::copia(dados().caminho, QStringLiteral("publ_bench_repetidos")); }

// The program's search, its rows counted.
void repetidosServidor(benchmark::State& estado, QSqlDatabase& db)
{
    const auto linhas = AcertoReqTrans::repetidos(db);
    if (linhas.size() != 2 * Repetidos)
        estado.SkipWithError("linhas a mais ou a menos");
    benchmark::DoNotOptimize(linhas);
}

void BM_MovimentosRepetidosServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    for (auto _ : estado)
        repetidosServidor(estado, ligacao.db());
}

// The search's statement bare; on a connection of its own, or on the
// program's (emprestada).
struct RepetidosServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    explicit RepetidosServidor(pg_conn* emprestada = nullptr)
        : base(endereco(), emprestada)
        , q(base.c(), "SELECT record, numero, fornecedor, data, valor, rubrica, centrocusto FROM movfor "
                      "WHERE tipo = 'RE' AND numero IN (SELECT numero FROM movfor WHERE tipo = 'RE' "
                      "GROUP BY numero HAVING COUNT(*) > 1) ORDER BY numero, record")
    {
    }

    // The search's rows and amounts on `db` against the statement's.
    bool confere(benchmark::State& estado, QSqlDatabase& db)
    {
        SimplesPg::Instrucao::Figuras programa;
        for (const auto& m : AcertoReqTrans::repetidos(db)) {
            ++programa.linhas;
            programa.soma += m.valor ? m.valor->bruto() : 0;
        }
        if (!(q.percorre(4) == programa) || programa.linhas != 2 * Repetidos) {
            estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
            return false;
        }
        return true;
    }
};

void BM_MovimentosRepetidosServidorSimples(benchmark::State& estado)
{
    RepetidosServidor s;
    {
        Ligacao ligacao(endereco());
        if (!s.confere(estado, ligacao.db()))
            return;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(s.q.percorre());
}

// The two above in turn, each iteration both (ParServidor.h); the figures
// checked first as there.
void BM_MovimentosRepetidosParServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    RepetidosServidor s(ParServidor::sessao(ligacao.db()));
    if (!s.confere(estado, ligacao.db()))
        return;
    ParServidor::mede(
        estado, [&] { repetidosServidor(estado, ligacao.db()); }, [&] { benchmark::DoNotOptimize(s.q.percorre()); });
}

void emMilissegundos(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }
BENCHMARK_SERVIDOR(BM_MovimentosRepetidosServidor, emMilissegundos);
BENCHMARK_SERVIDOR(BM_MovimentosRepetidosServidorSimples, emMilissegundos);
BENCHMARK_SERVIDOR(BM_MovimentosRepetidosParServidor, emMilissegundos);

} // namespace
