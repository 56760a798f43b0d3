// 100,000 rows written in one transaction: through Sql::executa, as every rule
// writes, against one statement prepared by hand and run in a loop. Argument 0
// writes movements (seven columns, five indexes); 1 writes a narrow table with
// no index, where the cost of the statement path itself shows most.
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int linhas = 100000;

const QString insereMovimento = QStringLiteral(
    "INSERT INTO movfor (tipo, numero, fornecedor, data, rubrica, valor, situacao) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString insereLote = QStringLiteral("INSERT INTO lote (numero, rubrica, valor) VALUES (?, ?, ?)");

struct Base {
    QTemporaryDir dir;
    std::unique_ptr<Ligacao> ligacao;

    Base()
    {
        const QString caminho = dir.filePath(QStringLiteral("publ2026.db"));
        Esquema::criaBaseDadosAno(caminho);
        ligacao = std::make_unique<Ligacao>(caminho);
        Sql::executa(ligacao->db(), QStringLiteral("CREATE TABLE lote (numero TEXT, rubrica TEXT, valor INTEGER)"));
    }
};

Base& base()
{
    static Base b;
    return b;
}

QString rubrica(int i)
{
    return QStringLiteral("%1.%2.01.0101%3.A")
        .arg(1 + i % 7, 2, 10, QChar(u'0'))
        .arg(1 + (i / 7) % 9, 2, 10, QChar(u'0'))
        .arg(i % 50, 2, 10, QChar(u'0'));
}

// Each run is rolled back, so every run starts from the same empty table and
// the figures compare the statement path alone.
void BM_InsereExecuta(benchmark::State& estado)
{
    QSqlDatabase& db = base().ligacao->db();
    for (auto _ : estado) {
        Transacao t(db);
        if (estado.range(0) == 0) {
            for (int i = 0; i < linhas; ++i)
                Sql::executa(db, insereMovimento,
                             {QStringLiteral("FT"), QString::number(i), QStringLiteral("00000001"),
                              QStringLiteral("2026-03-01"), rubrica(i), qlonglong(12345 + i), QStringLiteral("P")});
        } else {
            for (int i = 0; i < linhas; ++i)
                Sql::executa(db, insereLote, {QString::number(i), rubrica(i), qlonglong(12345 + i)});
        }
    }
    estado.SetItemsProcessed(estado.iterations() * linhas);
}
BENCHMARK(BM_InsereExecuta)->Arg(0)->Arg(1)->ArgName("tabela")->Unit(benchmark::kMillisecond);

void BM_InsereDirecto(benchmark::State& estado)
{
    QSqlDatabase& db = base().ligacao->db();
    for (auto _ : estado) {
        Transacao t(db);
        QSqlQuery q(db);
        const bool movimentos = estado.range(0) == 0;
        q.prepare(movimentos ? insereMovimento : insereLote);
        for (int i = 0; i < linhas; ++i) {
            if (movimentos)
                q.addBindValue(QStringLiteral("FT"));
            q.addBindValue(QString::number(i));
            if (movimentos) {
                q.addBindValue(QStringLiteral("00000001"));
                q.addBindValue(QStringLiteral("2026-03-01"));
            }
            q.addBindValue(rubrica(i));
            q.addBindValue(qlonglong(12345 + i));
            if (movimentos)
                q.addBindValue(QStringLiteral("P"));
            if (!q.exec())
                estado.SkipWithError("insert failed");
        }
    }
    estado.SetItemsProcessed(estado.iterations() * linhas);
}
BENCHMARK(BM_InsereDirecto)->Arg(0)->Arg(1)->ArgName("tabela")->Unit(benchmark::kMillisecond);

// What durability costs a save: one movement per transaction, as an edit window
// writes, with synchronous=NORMAL (1) and with FULL (2), which Ligacao sets.
void BM_GravaUmPorTransacao(benchmark::State& estado)
{
    QSqlDatabase& db = base().ligacao->db();
    Sql::executa(db, QStringLiteral("PRAGMA synchronous=%1").arg(estado.range(0)));
    int i = 0;
    for (auto _ : estado) {
        Transacao t(db);
        Sql::executa(db, insereLote, {QString::number(i), rubrica(i), qlonglong(i)});
        t.commit();
        ++i;
    }
    Sql::executa(db, QStringLiteral("DELETE FROM lote"));
    Sql::executa(db, QStringLiteral("PRAGMA synchronous=FULL"));
}
BENCHMARK(BM_GravaUmPorTransacao)->Arg(1)->Arg(2)->ArgName("synchronous")->Unit(benchmark::kMicrosecond);

} // namespace
