// Prefix sum of one heading over a year's worth of movements.
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Dados {
    QTemporaryDir dir;
    std::unique_ptr<Ligacao> ligacao;

    Dados()
    {
        const QString caminho = dir.filePath(QStringLiteral("publ2026.db"));
        Esquema::criaBaseDadosAno(caminho);
        ligacao = std::make_unique<Ligacao>(caminho);
        QSqlDatabase& db = ligacao->db();
        Transacao t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, rubrica, valor, situacao) "
                                 "VALUES ('FT', ?, '00000001', '2026-03-01', ?, ?, 'P')"));
        for (int i = 0; i < 100000; ++i) {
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

Dados& dados()
{
    static Dados d;
    return d;
}

void BM_SomaPrefixoRubrica(benchmark::State& estado)
{
    QSqlDatabase& db = dados().ligacao->db();
    const auto [de, ate] = Sql::faixaPrefixo(QStringLiteral("03.04"));
    for (auto _ : estado) {
        const Montante soma = Sql::montante(Sql::valor(
            db, QStringLiteral("SELECT SUM(valor) FROM movfor WHERE rubrica >= ? AND rubrica < ?"), {de, ate}));
        benchmark::DoNotOptimize(soma);
    }
}
BENCHMARK(BM_SomaPrefixoRubrica)->Unit(benchmark::kMicrosecond);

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
