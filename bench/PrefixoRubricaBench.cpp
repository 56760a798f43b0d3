// Prefix sum of one heading over a year's worth of movements, on an open
// connection and as the first query of a new one.
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include "AnoServidor.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"

#include "core/LocalAno.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>

namespace {

// A year file with the given number of movements, made once per size.
struct Dados {
    QTemporaryDir dir;
    QString caminho;

    explicit Dados(int linhas) : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, rubrica, valor, situacao) "
                                 "VALUES ('FT', ?, '00000001', '2026-03-01', ?, ?, 'P')"));
        for (int i = 0; i < linhas; ++i) {
            const QString rubrica = QStringLiteral("%1.%2.01.0101%3.A")
                                        .arg(1 + i % 7, 2, 10, QChar(u'0'))
                                        .arg(1 + (i / 7) % 9, 2, 10, QChar(u'0'))
                                        .arg(i % 50, 2, 10, QChar(u'0'));
            q.addBindValue(QString::number(i));
            q.addBindValue(rubrica);
            q.addBindValue(qlonglong(12345 + i));
            q.exec();
        }
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

Dados& dados(int linhas)
{
    static std::map<int, std::unique_ptr<Dados>> porTamanho;
    auto& d = porTamanho[linhas];
    if (!d)
        d = std::make_unique<Dados>(linhas);
    return *d;
}

constexpr const char* SomaPrefixo = "SELECT SUM(valor) FROM movfor WHERE rubrica >= ? AND rubrica < ?";

std::pair<QString, QString> faixa() { return Sql::faixaPrefixo(QStringLiteral("03.04")); }

// The same sum run again and again on one open connection.
void BM_SomaPrefixoRubrica(benchmark::State& estado)
{
    Ligacao ligacao(dados(int(estado.range(0))).caminho);
    const QString sql = QString::fromLatin1(SomaPrefixo);
    const auto [de, ate] = faixa();
    for (auto _ : estado)
        benchmark::DoNotOptimize(Sql::montante(Sql::valor(ligacao.db(), sql, {de, ate})));
}
BENCHMARK(BM_SomaPrefixoRubrica)
    ->Arg(100000)
    ->Arg(1000000)
    ->ArgName("movimentos")
    ->Unit(benchmark::kMicrosecond);

// Its yardstick: the bare statement on a handle with Ligacao's settings
// (pragmas 1), and with SQLite's own (0), which shows what those settings
// gain.
void BM_SomaPrefixoRubricaSimples(benchmark::State& estado)
{
    Simples::Base base(dados(int(estado.range(0))).caminho,
                       estado.range(1) ? Simples::Base::Pragmas::Ligacao : Simples::Base::Pragmas::Sqlite);
    Simples::Instrucao q(base.h(), SomaPrefixo);
    const auto [de, ate] = faixa();
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.texto(1, de).texto(2, ate).inteiro());
}
BENCHMARK(BM_SomaPrefixoRubricaSimples)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"movimentos", "pragmas"})
    ->Unit(benchmark::kMicrosecond);

// What a newly opened window's first query costs: a new connection, its
// first statement and its close, while another connection of the program
// holds the file (as the main window's does). Second argument: 0 the prefix
// sum, 1 a sum over every movement (a listing's reading of the year).
const char* primeiraConsulta(int todos) { return todos ? "SELECT SUM(valor) FROM movfor" : SomaPrefixo; }

void BM_PrimeiraConsultaLigacaoNova(benchmark::State& estado)
{
    const QString caminho = dados(int(estado.range(0))).caminho;
    const int todos = int(estado.range(1));
    const QString sql = QString::fromLatin1(primeiraConsulta(todos));
    const auto [de, ate] = faixa();
    const QVariantList parametros = todos ? QVariantList{} : QVariantList{de, ate};
    Ligacao outra(caminho);
    Sql::valor(outra.db(), sql, parametros);
    for (auto _ : estado) {
        Ligacao ligacao(caminho);
        benchmark::DoNotOptimize(Sql::valor(ligacao.db(), sql, parametros));
    }
}
BENCHMARK(BM_PrimeiraConsultaLigacaoNova)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"movimentos", "todos"})
    ->Unit(benchmark::kMicrosecond);

// Its yardstick: a bare handle at SQLite's own settings (WAL and the busy
// timeout only), the same statement, closed.
void BM_PrimeiraConsultaSimples(benchmark::State& estado)
{
    const QString caminho = dados(int(estado.range(0))).caminho;
    const int todos = int(estado.range(1));
    const auto [de, ate] = faixa();
    Ligacao outra(caminho);
    Sql::valor(outra.db(), QString::fromLatin1(primeiraConsulta(todos)), todos ? QVariantList{} : QVariantList{de, ate});
    for (auto _ : estado) {
        Simples::Base base(caminho, Simples::Base::Pragmas::Sqlite);
        Simples::Instrucao q(base.h(), primeiraConsulta(todos));
        if (!todos)
            q.texto(1, de).texto(2, ate);
        benchmark::DoNotOptimize(q.inteiro());
    }
}
BENCHMARK(BM_PrimeiraConsultaSimples)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"movimentos", "todos"})
    ->Unit(benchmark::kMicrosecond);


// On a server year (each size's file copied to the server): the same two
// paths through the program's own Ligacao, against the statement bare on
// libpq (SimplesPg), the sums checked equal first.
const QString& endereco(int linhas)
{
    return AnoServidor::copia(dados(linhas).caminho, QStringLiteral("publ_bench_prefixo_%1").arg(linhas));
}

QString nomeBase(const QString& endereco)
{
    QString nome;
    LocalAno::servidor(endereco, &nome);
    return nome;
}

constexpr const char* SomaPrefixoServidor = "SELECT SUM(valor) FROM movfor WHERE rubrica >= $1 AND rubrica < $2";
const char* primeiraConsultaServidor(int todos) { return todos ? "SELECT SUM(valor) FROM movfor" : SomaPrefixoServidor; }

// The program's sum and the bare one, equal, or the run stops.
bool confere(benchmark::State& estado, const QString& endereco, int todos)
{
    const auto [de, ate] = faixa();
    Ligacao ligacao(endereco);
    const QVariant programa = Sql::valor(ligacao.db(), QString::fromLatin1(primeiraConsulta(todos)),
                                         todos ? QVariantList{} : QVariantList{de, ate});
    SimplesPg::Base base(endereco);
    SimplesPg::Instrucao q(base.c(), primeiraConsultaServidor(todos));
    if (!todos)
        q.texto(1, de).texto(2, ate);
    if (programa.toLongLong() != q.inteiro() || programa.toLongLong() == 0) {
        estado.SkipWithError("o programa e a instrução simples não dão a mesma soma");
        return false;
    }
    return true;
}

// The prefix sum through the program's connection.
struct SomaPrograma {
    Ligacao ligacao;
    const QString sql = QString::fromLatin1(SomaPrefixo);
    const std::pair<QString, QString> f = faixa();

    explicit SomaPrograma(const QString& endereco) : ligacao(endereco) {}

    Montante soma() { return Sql::montante(Sql::valor(ligacao.db(), sql, {f.first, f.second})); }
};

// The prefix sum bare, on a connection of its own or on the program's
// (emprestada).
struct SomaSimples {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;
    const std::pair<QString, QString> f = faixa();

    explicit SomaSimples(const QString& endereco, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada), q(base.c(), SomaPrefixoServidor)
    {
    }

    std::int64_t soma() { return q.texto(1, f.first).texto(2, f.second).inteiro(); }
};

void BM_SomaPrefixoRubricaServidor(benchmark::State& estado)
{
    const QString& e = endereco(int(estado.range(0)));
    if (!confere(estado, e, 0))
        return;
    SomaPrograma p(e);
    for (auto _ : estado)
        benchmark::DoNotOptimize(p.soma());
}

void BM_SomaPrefixoRubricaServidorSimples(benchmark::State& estado)
{
    SomaSimples s(endereco(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(s.soma());
}

// The two above in turn, each iteration both (ParServidor.h); the sums
// checked first as the program's benchmark does.
void BM_SomaPrefixoRubricaParServidor(benchmark::State& estado)
{
    const QString& e = endereco(int(estado.range(0)));
    if (!confere(estado, e, 0))
        return;
    SomaPrograma p(e);
    SomaSimples s(e, ParServidor::sessao(p.ligacao.db()));
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(p.soma()); }, [&] { benchmark::DoNotOptimize(s.soma()); });
}

// A new connection's first statement and its close on a server year (the
// benchmark's arguments: the size, and 0 the prefix sum or 1 every
// movement's), while another connection of the program is open on the same
// database, its first statement run.
struct PrimeiraConsultaServidor {
    const QString& e; // the year's address
    const QString nome; // its database's name (nomeBase)
    const int todos;
    const QString sql;
    const std::pair<QString, QString> f = faixa();
    const QVariantList parametros;
    Ligacao outra;

    explicit PrimeiraConsultaServidor(const benchmark::State& estado)
        : e(endereco(int(estado.range(0))))
        , nome(nomeBase(e))
        , todos(int(estado.range(1)))
        , sql(QString::fromLatin1(primeiraConsulta(todos)))
        , parametros(todos ? QVariantList{} : QVariantList{f.first, f.second})
        , outra(e)
    {
        Sql::valor(outra.db(), sql, parametros);
    }

    // Through a new Ligacao.
    void programa() const
    {
        Ligacao ligacao(e);
        benchmark::DoNotOptimize(Sql::valor(ligacao.db(), sql, parametros));
    }

    // Its yardstick: a bare connection with the program's session settings,
    // the statement prepared and run, the connection closed.
    void simples() const
    {
        SimplesPg::Base base(*AnoServidor::servidor(), nome);
        SimplesPg::Instrucao q(base.c(), primeiraConsultaServidor(todos));
        if (!todos)
            q.texto(1, f.first).texto(2, f.second);
        benchmark::DoNotOptimize(q.inteiro());
    }
};

void BM_PrimeiraConsultaLigacaoNovaServidor(benchmark::State& estado)
{
    if (!confere(estado, endereco(int(estado.range(0))), int(estado.range(1))))
        return;
    const PrimeiraConsultaServidor c(estado);
    for (auto _ : estado)
        c.programa();
}

void BM_PrimeiraConsultaServidorSimples(benchmark::State& estado)
{
    const PrimeiraConsultaServidor c(estado);
    for (auto _ : estado)
        c.simples();
}

// The two above in turn, each iteration both (ParServidor.h). Each side
// opens its own connection in every iteration, as it does alone: there is
// no session to share, so the yardstick never borrows the program's.
void BM_PrimeiraConsultaLigacaoNovaParServidor(benchmark::State& estado)
{
    if (!confere(estado, endereco(int(estado.range(0))), int(estado.range(1))))
        return;
    const PrimeiraConsultaServidor c(estado);
    ParServidor::mede(estado, [&] { c.programa(); }, [&] { c.simples(); });
}

void tamanhos(benchmark::internal::Benchmark* b)
{
    b->Arg(100000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMicrosecond);
}
void tamanhosTodos(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{100000, 1000000}, {0, 1}})->ArgNames({"movimentos", "todos"})->Unit(benchmark::kMicrosecond);
}
BENCHMARK_SERVIDOR(BM_SomaPrefixoRubricaServidor, tamanhos);
BENCHMARK_SERVIDOR(BM_SomaPrefixoRubricaServidorSimples, tamanhos);
BENCHMARK_SERVIDOR(BM_SomaPrefixoRubricaParServidor, tamanhos);
BENCHMARK_SERVIDOR(BM_PrimeiraConsultaLigacaoNovaServidor, tamanhosTodos);
BENCHMARK_SERVIDOR(BM_PrimeiraConsultaServidorSimples, tamanhosTodos);
BENCHMARK_SERVIDOR(BM_PrimeiraConsultaLigacaoNovaParServidor, tamanhosTodos);

} // namespace

int main(int argc, char** argv)
{
    // The print benchmarks measure text, which needs fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows' benchmarks write settings and a data folder: the run's
    // own, never the user's (the stations' processes share the parent's).
    std::optional<QTemporaryDir> definicoes;
    if (!qEnvironmentVariableIsSet("PUBL_BENCH_DEFINICOES")) {
        definicoes.emplace();
        qputenv("PUBL_BENCH_DEFINICOES", "1");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(definicoes->filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(definicoes->filePath(QStringLiteral("dados"))));
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AnoServidor::apagaFeitas();
    return 0;
}
