// The management accounts map of a chart of 300 headings on a year of 20,000
// supplier sheet lines: rows computed and every page recorded, against the
// bare sum of the lines by heading and sheet.
#include "Simples.h"
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "reports/ContasGerencia.h"
#include "reports/ui/ImpressaoContasGerencia.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Rubricas = 300;
constexpr int Linhas = 20000;
constexpr int Folhas = 2000;

struct Ano {
    QTemporaryDir dir;
    QString caminho;

    Ano() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        Sql::executa(db, QStringLiteral("INSERT INTO configura (CAB1, CAB2, CAB3, CAB4, CAB5, local) VALUES "
                                        "('Região', 'Secretaria', 'Direcção', 'Serviço', 'Divisão', 'Ponta Delgada')"));
        QRandomGenerator g(2026);
        QSqlQuery plano(db);
        plano.prepare(QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, 'M')"));
        std::vector<QString> rubricas;
        for (int i = 0; i < Rubricas; ++i) {
            rubricas.push_back(QStringLiteral("01.%1.01.%2.A")
                                   .arg(1 + i / 30, 2, 10, QChar(u'0'))
                                   .arg(10101 + i % 30, 6, 10, QChar(u'0')));
            plano.addBindValue(rubricas.back());
            plano.addBindValue(QStringLiteral("Rubrica %1").arg(i));
            plano.exec();
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO movfolha (numfolha, datafolha, fornecedor, conta, afecta, valor, "
                                 "descc, descv, natureza, aberto) VALUES (?, ?, '00000001', ?, ?, ?, ?, ?, ?, 'N')"));
        for (int i = 0; i < Linhas; ++i) {
            const int folha = int(g.bounded(Folhas));
            q.addBindValue(QStringLiteral("%1").arg(folha + 1, 10, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("2026-%1-%2")
                               .arg(1 + folha % 12, 2, 10, QChar(u'0'))
                               .arg(1 + folha % 28, 2, 10, QChar(u'0')));
            q.addBindValue(rubricas[std::size_t(g.bounded(Rubricas))]);
            q.addBindValue(g.bounded(10) == 0 ? QStringLiteral("-") : QStringLiteral("+"));
            q.addBindValue(qlonglong(g.bounded(1, 50'000'000)));
            const bool desconto = g.bounded(3) == 0;
            q.addBindValue(desconto ? QVariant(qlonglong(1 + g.bounded(4))) : QVariant());
            q.addBindValue(desconto ? QVariant(qlonglong(g.bounded(1, 1'000'000))) : QVariant());
            // One line in twenty on a salary sheet.
            q.addBindValue(g.bounded(20) == 0 ? QStringLiteral("O") : QStringLiteral("F"));
            q.exec();
        }
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

Ano& ano()
{
    static const std::unique_ptr<Ano> a = std::make_unique<Ano>();
    return *a;
}

// The yardstick: the supplier lines summed by heading and sheet, stepped to
// the end.
void BM_ContasGerenciaSomaSimples(benchmark::State& estado)
{
    Simples::Base base(ano().caminho);
    Simples::Instrucao q(base.h(), "SELECT conta, numfolha, SUM(valor) FROM movfolha "
                                   "WHERE natureza = 'F' GROUP BY conta, numfolha");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.percorre());
}
BENCHMARK(BM_ContasGerenciaSomaSimples)->Unit(benchmark::kMillisecond);

// The whole map of the chart over the year: its headings and sheets, then
// every page laid out and recorded.
void BM_ContasGerenciaDocumento(benchmark::State& estado)
{
    Ligacao ligacao(ano().caminho);
    ImpressaoContasGerencia::Dados d;
    d.cab[0] = QStringLiteral("Região");
    d.cab[4] = QStringLiteral("Divisão");
    d.local = QStringLiteral("Ponta Delgada");
    d.dataInicial = QStringLiteral("2026-01-01");
    d.dataFinal = QStringLiteral("2026-12-31");
    d.dataEmissao = QStringLiteral("2026-12-31");
    int paginas = 0;
    for (auto _ : estado) {
        const std::vector<ContasGerencia::Rubrica> rubricas =
            ContasGerencia::calcula(ligacao.db(), {QStringLiteral("01"), QStringLiteral("01"), d.dataInicial,
                                                   d.dataFinal});
        ControloImpressao vp;
        cPrinter prt;
        if (prt.Init(&vp, QStringLiteral("Contas de Gerência"), 0, QStringLiteral("S"), 0) != 0)
            estado.SkipWithError("Init falhou");
        prt.setPrintPageNumbers(false);
        ImpressaoContasGerencia::desenha(prt, d, rubricas);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
        benchmark::DoNotOptimize(paginas);
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_ContasGerenciaDocumento)->Unit(benchmark::kMillisecond);

} // namespace
