// The receipts window's sheet-line search over a year of payment-sheet lines
// with their receipts, against the bare reading of the same lines in the
// same order.
#include "Simples.h"

#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "reports/LancamentosRecibos.h"

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Linhas = 50000;
constexpr int Folhas = 5000;
constexpr int NumRecibos = 5000;

QString numero(int n, int digitos) { return QStringLiteral("%1").arg(n, digitos, 10, QChar(u'0')); }

// 50,000 supplier-sheet lines in 5,000 sheets of ten, inserted in an order
// other than the sheets', dated over the year, most with a withholding; 800
// suppliers on file; 5,000 receipts, one sheet in ten with a Treasury one.
struct DadosRecibos {
    QTemporaryDir dir;
    QString caminho;

    DadosRecibos() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO movfolha (numfolha, datafolha, fornecedor, numfact, datafact, conta, "
                                 "afecta, valor, descv, natureza) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'F')"));
        for (int i = 0; i < Linhas; ++i) {
            const int folha = (i * 7919) % Folhas;
            const int dia = folha % 360;
            q.addBindValue(numero(folha + 1, 10));
            q.addBindValue(QDate(2026, 1 + dia / 30, 1 + dia % 28).toString(QStringLiteral("yyyy-MM-dd")));
            q.addBindValue(numero(i % 800, 8));
            q.addBindValue(QString::number(i));
            q.addBindValue(QStringLiteral("2026-%1-15").arg(1 + (i % 12), 2, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("01.01.01.0101%1.A").arg(i % 40, 2, 10, QChar(u'0')));
            q.addBindValue(i % 9 ? QStringLiteral("+") : QStringLiteral("-"));
            q.addBindValue(qlonglong(1234567 + i));
            q.addBindValue(i % 3 ? QVariant(qlonglong(12345)) : QVariant());
            q.exec();
        }
        QSqlQuery r(db);
        r.prepare(QStringLiteral("INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica) VALUES (?, ?, ?, ?)"));
        for (int k = 0; k < NumRecibos; ++k) {
            const int i = k * 10;
            const int folha = (i * 7919) % Folhas;
            r.addBindValue(numero(k + 1, 10));
            r.addBindValue(k % 10 ? numero(i % 800, 8) : QStringLiteral("TESOU"));
            r.addBindValue(numero(folha + 1, 10));
            r.addBindValue(QStringLiteral("01.01.01.0101%1.A").arg(i % 40, 2, 10, QChar(u'0')));
            r.exec();
        }
        QSqlQuery f(db);
        f.prepare(QStringLiteral("INSERT INTO fornecedor (codigo, nome) VALUES (?, ?)"));
        for (int k = 0; k < 800; ++k) {
            f.addBindValue(numero(k, 8));
            f.addBindValue(QStringLiteral("Fornecedor %1").arg(k));
            f.exec();
        }
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

DadosRecibos& dados()
{
    static auto d = std::make_unique<DadosRecibos>();
    return *d;
}

// The yardstick: the bare statement (Simples) on the same file, prepared
// once, each row stepped to and each column read.
void BM_LeituraSimplesLinhasRecibos(benchmark::State& estado)
{
    Simples::Base base(dados().caminho);
    Simples::Instrucao q(base.h(), "SELECT numfolha, fornecedor, conta, afecta, valor, descv FROM movfolha "
                                   "ORDER BY numfolha, fornecedor, conta");
    std::int64_t n = 0;
    for (auto _ : estado)
        n = q.percorre();
    estado.counters["linhas"] = double(n);
}
BENCHMARK(BM_LeituraSimplesLinhasRecibos)->Unit(benchmark::kMillisecond);

// The whole year, every supplier.
void BM_PesquisaLancamentos(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    const FiltroLancamentos filtro{QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), std::nullopt,
                                   QStringLiteral("O Tesoureiro da Fazenda Pública de Ponta Delgada")};
    std::size_t linhas = 0;
    for (auto _ : estado) {
        linhas = PesquisaLancamentos(ligacao.db(), filtro).size();
        benchmark::DoNotOptimize(linhas);
    }
    estado.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_PesquisaLancamentos)->Unit(benchmark::kMillisecond);

} // namespace
