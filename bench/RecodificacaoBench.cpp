// Global recoding of a chapter of the chart against one bare UPDATE of
// movfor.rubrica over the same rows.
#include "Simples.h"

#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "masterfiles/AlteracaoPlano.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rubricas = 1000;
constexpr int Movimentos = 100000;

// A year file whose chapter "02" holds 1,000 movement headings, with 100,000
// movements on them and a few thousand budget rows; made once.
struct Dados {
    QTemporaryDir dir;
    QString caminho;

    Dados() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        auto rubrica = [](int i) { return QStringLiteral("02.01.01.%1.A").arg(i, 6, 10, QChar(u'0')); };
        for (int i = 0; i < Rubricas; ++i)
            Sql::executa(db, QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'R', 'M')"),
                         {rubrica(i)});
        for (int i = 0; i < Movimentos; ++i)
            Sql::executa(db,
                         QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, rubrica, valor, situacao) "
                                        "VALUES ('FT', ?, '00000001', '2026-03-01', ?, 100, 'P')"),
                         {QString::number(i), rubrica(i % Rubricas)});
        for (int i = 0; i < 3 * Rubricas; ++i)
            Sql::executa(db,
                         QStringLiteral("INSERT INTO movplano (conta, data, tipo, valor) "
                                        "VALUES (?, '2026-01-02', 'I', 1000)"),
                         {rubrica(i % Rubricas)});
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

// Each run moves the chapter to the other code and back on the next, so every
// run rewrites the same rows.
void BM_RecodificaCapitulo(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    bool ida = true;
    for (auto _ : estado) {
        const int n = AlteracaoPlano::recodifica(ligacao.db(), ida ? QStringLiteral("02") : QStringLiteral("09"),
                                                 ida ? QStringLiteral("09") : QStringLiteral("02"));
        benchmark::DoNotOptimize(n);
        ida = !ida;
    }
    if (!ida)
        AlteracaoPlano::recodifica(ligacao.db(), QStringLiteral("09"), QStringLiteral("02"));
}
BENCHMARK(BM_RecodificaCapitulo)->Unit(benchmark::kMillisecond)->Iterations(4);

// The yardstick: one bare UPDATE of movfor.rubrica (Simples: the engine's
// API on the same file, prepared once), in its own transaction.
void BM_UpdateSimplesMovfor(benchmark::State& estado)
{
    Simples::Base base(dados().caminho);
    Simples::Instrucao q(base.h(), "UPDATE movfor SET rubrica = ? || substr(rubrica, 3) WHERE substr(rubrica, 1, 2) = ?");
    bool ida = true;
    for (auto _ : estado) {
        base.executa("BEGIN IMMEDIATE");
        q.texto(1, ida ? "09" : "02").texto(2, ida ? "02" : "09").executa();
        base.executa("COMMIT");
        ida = !ida;
    }
    if (!ida) {
        q.texto(1, "02").texto(2, "09").executa();
    }
}
BENCHMARK(BM_UpdateSimplesMovfor)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
