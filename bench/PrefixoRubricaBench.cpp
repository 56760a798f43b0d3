// Prefix sum of one heading over a year's worth of movements.
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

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

// Second argument 0: the page cache and memory map SQLite gives a connection
// of its own (what a connection had before Ligacao set them); 1: Ligacao's.
void ajusta(QSqlDatabase& db, int comoLigacao)
{
    if (comoLigacao)
        return;
    QSqlDatabase limpa = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_predefinida"));
    limpa.setDatabaseName(QStringLiteral(":memory:"));
    limpa.open();
    const QVariant cache = Sql::valor(limpa, QStringLiteral("PRAGMA cache_size"));
    const QVariant mapa = Sql::valor(limpa, QStringLiteral("PRAGMA mmap_size"));
    limpa.close();
    limpa = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_predefinida"));
    Sql::executa(db, QStringLiteral("PRAGMA cache_size=%1").arg(cache.toLongLong()));
    Sql::executa(db, QStringLiteral("PRAGMA mmap_size=%1").arg(mapa.toLongLong()));
}

Montante somaPrefixo(QSqlDatabase& db)
{
    const auto [de, ate] = Sql::faixaPrefixo(QStringLiteral("03.04"));
    return Sql::montante(Sql::valor(
        db, QStringLiteral("SELECT SUM(valor) FROM movfor WHERE rubrica >= ? AND rubrica < ?"), {de, ate}));
}

// The same sum run again and again on one open connection.
void BM_SomaPrefixoRubrica(benchmark::State& estado)
{
    Ligacao ligacao(dados(int(estado.range(0))).caminho);
    ajusta(ligacao.db(), int(estado.range(1)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(somaPrefixo(ligacao.db()));
}
BENCHMARK(BM_SomaPrefixoRubrica)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"movimentos", "ligacao"})
    ->Unit(benchmark::kMicrosecond);

// The sum as a newly opened window runs it: a new connection, nothing in its cache.
void BM_SomaPrefixoRubricaLigacaoNova(benchmark::State& estado)
{
    const QString caminho = dados(int(estado.range(0))).caminho;
    for (auto _ : estado) {
        Ligacao ligacao(caminho);
        ajusta(ligacao.db(), int(estado.range(1)));
        benchmark::DoNotOptimize(somaPrefixo(ligacao.db()));
    }
}
BENCHMARK(BM_SomaPrefixoRubricaLigacaoNova)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"movimentos", "ligacao"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The print benchmarks measure text, which needs fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
