// The print window's sheet search over a year of payment-sheet lines,
// against the bare reading of the same lines in the same order.
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "sheets/PesquisaFolhas.h"

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Linhas = 50000;
constexpr int Folhas = 5000;

// 50,000 supplier-sheet lines in 5,000 sheets of ten lines, inserted in an
// order other than the sheets', with dates over the year.
struct DadosFolhas {
    QTemporaryDir dir;
    QString caminho;

    DadosFolhas() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO movfolha (numfolha, datafolha, fornecedor, numfact, datafact, conta, "
                                 "afecta, valor, natureza, aberto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'F', ?)"));
        for (int i = 0; i < Linhas; ++i) {
            const int folha = (i * 7919) % Folhas;
            const int dia = folha % 360;
            q.addBindValue(QStringLiteral("%1").arg(folha + 1, 10, 10, QChar(u'0')));
            const QDate data(2026, 1 + dia / 30, 1 + dia % 28);
            q.addBindValue(data.toString(QStringLiteral("yyyy-MM-dd")));
            q.addBindValue(QStringLiteral("%1").arg(i % 800, 8, 10, QChar(u'0')));
            q.addBindValue(QString::number(i));
            q.addBindValue(QStringLiteral("2026-%1-15").arg(1 + (i % 12), 2, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("01.01.01.0101%1.A").arg(i % 40, 2, 10, QChar(u'0')));
            q.addBindValue(i % 9 ? QStringLiteral("+") : QStringLiteral("-"));
            q.addBindValue(qlonglong(1234567 + i));
            q.addBindValue(folha % 10 ? QStringLiteral("N") : QStringLiteral("S"));
            q.exec();
        }
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

DadosFolhas& dados()
{
    static auto d = std::make_unique<DadosFolhas>();
    return *d;
}

// The same lines in the same order, stepped to the end and nothing more.
void BM_LeituraSimplesMovFolha(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    int n = 0;
    for (auto _ : estado) {
        QSqlQuery q = Sql::executa(ligacao.db(),
                                   QStringLiteral("SELECT numfolha, datafolha, aberto, afecta, datafact, valor "
                                                  "FROM movfolha WHERE natureza = ? ORDER BY numfolha"),
                                   {QStringLiteral("F")});
        n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    estado.counters["linhas"] = n;
}
BENCHMARK(BM_LeituraSimplesMovFolha)->Unit(benchmark::kMillisecond);

// Second argument 1: a date range (the half year), 0: none.
void BM_PesquisaFolhas(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    const FiltroFolhas filtro = estado.range(0)
                                    ? FiltroFolhas{QStringLiteral("F"), QStringLiteral("2026-01-01"),
                                                   QStringLiteral("2026-06-30"), QStringLiteral("0000000000")}
                                    : FiltroFolhas{QStringLiteral("F"), {}, {}, QStringLiteral("0000000000")};
    std::size_t folhas = 0;
    for (auto _ : estado) {
        folhas = PesquisaFolhas(ligacao.db(), filtro).size();
        benchmark::DoNotOptimize(folhas);
    }
    estado.counters["folhas"] = double(folhas);
}
BENCHMARK(BM_PesquisaFolhas)->Arg(0)->Arg(1)->ArgName("datas")->Unit(benchmark::kMillisecond);

// Every line in number order, as the payment-sheet window's search reads them.
void BM_LeituraSimplesTodasAsLinhas(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    int n = 0;
    for (auto _ : estado) {
        QSqlQuery q = Sql::executa(ligacao.db(),
                                   QStringLiteral("SELECT numfolha, datafolha, aberto, afecta, valor, natureza, "
                                                  "fornecedor, conta, tipfact, numfact FROM movfolha "
                                                  "ORDER BY numfolha"));
        n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    estado.counters["linhas"] = n;
}
BENCHMARK(BM_LeituraSimplesTodasAsLinhas)->Unit(benchmark::kMillisecond);

// The payment-sheet window's search with the supplier filter ticked.
void BM_PesquisaFolhasPorFornecedor(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    FiltroFolhas filtro;
    filtro.sinalOutro = 0;
    filtro.fornecedor = QStringLiteral("00000123");
    std::size_t folhas = 0;
    for (auto _ : estado) {
        folhas = PesquisaFolhas(ligacao.db(), filtro).size();
        benchmark::DoNotOptimize(folhas);
    }
    estado.counters["folhas"] = double(folhas);
}
BENCHMARK(BM_PesquisaFolhasPorFornecedor)->Unit(benchmark::kMillisecond);

} // namespace
