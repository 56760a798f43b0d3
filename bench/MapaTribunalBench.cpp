// The Court of Accounts expenditure map of a chapter of 1,000 movement
// headings on a year of 200,000 documents: rows computed and every page
// recorded, against the bare sum of the documents by heading.
#include "Simples.h"
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "reports/MapaTribunal.h"
#include "reports/ui/ImpressaoMapaTribunal.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int RubricasCapitulo = 1000;
constexpr int RubricasOutras = 200;
constexpr int Documentos = 200000;

// Chapter 01: ten programmes of ten divisions of ten economic codes; then
// chapter 02.
QString rubrica(int i)
{
    if (i >= RubricasCapitulo)
        return QStringLiteral("02.01.01.%1.A").arg(i, 6, 10, QChar(u'0'));
    return QStringLiteral("01.%1.%2.%3.A")
        .arg(1 + i / 100, 2, 10, QChar(u'0'))
        .arg(1 + (i / 10) % 10, 2, 10, QChar(u'0'))
        .arg(10101 + i % 10, 6, 10, QChar(u'0'));
}

struct Ano {
    QTemporaryDir dir;
    QString caminho;

    Ano() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        Sql::executa(db, QStringLiteral("INSERT INTO configura (CAB1, CAB2, CAB3, local, responsavel) VALUES "
                                        "('Região', 'Secretaria', 'Direcção', 'Ponta Delgada', 'Maria Silva')"));
        QRandomGenerator g(2026);
        QSqlQuery plano(db);
        plano.prepare(QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, 'M')"));
        QSqlQuery orcamento(db);
        orcamento.prepare(
            QStringLiteral("INSERT INTO movplano (conta, data, tipo, valor) VALUES (?, '2026-01-02', ?, ?)"));
        std::vector<QString> rubricas;
        for (int i = 0; i < RubricasCapitulo + RubricasOutras; ++i) {
            rubricas.push_back(rubrica(i));
            plano.addBindValue(rubricas.back());
            plano.addBindValue(QStringLiteral("Rubrica %1").arg(i));
            plano.exec();
            for (const char* tipo : {"I", "R", "A"}) {
                orcamento.addBindValue(rubricas.back());
                orcamento.addBindValue(QString::fromLatin1(tipo));
                orcamento.addBindValue(qlonglong(g.bounded(1, 1'000'000'000)));
                orcamento.exec();
            }
        }
        QSqlQuery mov(db);
        mov.prepare(QStringLiteral("INSERT INTO movfor (rubrica, situacao, tipo, afecta, natureza, valor, data, "
                                   "fornecedor, numero, AvNum) VALUES (?, ?, 'FT', ?, 'F', ?, ?, '00000001', ?, ?)"));
        for (int i = 0; i < Documentos; ++i) {
            const int sorte = int(g.bounded(100));
            mov.addBindValue(rubricas[std::size_t(g.bounded(int(rubricas.size())))]);
            mov.addBindValue(sorte < 60 ? QStringLiteral("P") : QStringLiteral("A"));
            mov.addBindValue(g.bounded(10) == 0 ? QStringLiteral("-") : QStringLiteral("+"));
            mov.addBindValue(qlonglong(g.bounded(1, 50'000'000)));
            mov.addBindValue(QStringLiteral("2026-%1-15").arg(1 + int(g.bounded(12)), 2, 10, QChar(u'0')));
            mov.addBindValue(QString::number(i));
            mov.addBindValue(sorte < 40 ? QVariant(QStringLiteral("00001")) : QVariant());
            mov.exec();
        }
        t.commit();
    }
};

Ano& ano()
{
    static const std::unique_ptr<Ano> a = std::make_unique<Ano>();
    return *a;
}

// The yardstick: the documents summed by heading, stepped to the end.
void BM_MapaTribunalSomaSimples(benchmark::State& estado)
{
    Simples::Base base(ano().caminho);
    Simples::Instrucao q(base.h(), "SELECT rubrica, SUM(valor) FROM movfor GROUP BY rubrica");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.percorre());
}
BENCHMARK(BM_MapaTribunalSomaSimples)->Unit(benchmark::kMillisecond);

// The whole map of chapter 01: its rows and figures, then every page laid
// out and recorded, the instructions page included.
void BM_MapaTribunalDocumento(benchmark::State& estado)
{
    Ligacao ligacao(ano().caminho);
    ImpressaoMapaTribunal::Dados d;
    d.cab1 = QStringLiteral("Região");
    d.ano = QStringLiteral("2026");
    d.capitulo = QStringLiteral("01");
    d.dataEmissao = QStringLiteral("2026-03-05");
    int paginas = 0;
    for (auto _ : estado) {
        const MapaTribunal::Mapa mapa =
            MapaTribunal::calcula(ligacao.db(), QStringLiteral("01"), QStringLiteral("01"), d.ano);
        ControloImpressao vp;
        cPrinter prt;
        prt.setPrintPageNumbers(false);
        if (prt.Init(&vp, QStringLiteral("Mapa da Despesa em Conta")) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoMapaTribunal::desenha(prt, d, mapa);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
        benchmark::DoNotOptimize(paginas);
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_MapaTribunalDocumento)->Unit(benchmark::kMillisecond);

} // namespace
