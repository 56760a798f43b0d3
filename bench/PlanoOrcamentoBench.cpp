// The chart listing with budget figures over 2,000 headings of every kind
// and 20,000 budget movements in 5 cost centres: its rows against the bare
// grouped sum of the same movements stepped to its end, and its whole
// document.
#include "Simples.h"
#include "reports/PlanoOrcamento.h"
#include "reports/ui/ImpressaoPlanoOrcamento.h"

#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Capitulos = 10;      // base headings
constexpr int Divisoes = 9;        // intermediate headings a chapter
constexpr int MovimentoPorDivisao = 21; // movement headings a division, 1,890 in all
constexpr int Rubricas = Capitulos * (1 + Divisoes * (1 + MovimentoPorDivisao));
constexpr int Movimentos = 20000;

struct DadosPlano {
    QTemporaryDir dir;
    QString caminho;
    std::vector<QString> contas; // the movement headings

    DadosPlano() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        QSqlQuery plano(db);
        plano.prepare(QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, ?)"));
        auto rubrica = [&plano](const QString& codigo, const QString& tipo) {
            plano.addBindValue(codigo);
            plano.addBindValue(QStringLiteral("Rúbrica ") + codigo);
            plano.addBindValue(tipo);
            plano.exec();
        };
        for (int c = 1; c <= Capitulos; ++c) {
            const QString capitulo = QStringLiteral("%1").arg(c, 2, 10, QChar(u'0'));
            rubrica(capitulo, QStringLiteral("B"));
            for (int d = 1; d <= Divisoes; ++d) {
                const QString divisao = capitulo + QStringLiteral(".%1").arg(d, 2, 10, QChar(u'0'));
                rubrica(divisao, QStringLiteral("I"));
                for (int m = 1; m <= MovimentoPorDivisao; ++m) {
                    const QString conta = divisao + QStringLiteral(".01.%1%2.A").arg(c * 100 + d, 4, 10, QChar(u'0'))
                                                        .arg(m, 2, 10, QChar(u'0'));
                    rubrica(conta, QStringLiteral("M"));
                    contas.push_back(conta);
                }
            }
        }
        // Cost centres as the entry stores them (padded) and as transfers do.
        const QString centros[] = {QStringLiteral("C1   "), QStringLiteral("C2"), QStringLiteral("C3   "),
                                   QStringLiteral("C4"), QStringLiteral("C5   ")};
        for (int i = 1; i <= 5; ++i)
            Sql::executa(db, QStringLiteral("INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES (?, ?)"),
                         {QStringLiteral("C%1").arg(i), QStringLiteral("Centro %1").arg(i)});
        const QString tipos[] = {QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("A")};
        QRandomGenerator g(57);
        QSqlQuery mov(db);
        mov.prepare(QStringLiteral("INSERT INTO movplano (conta, centrocusto, data, tipo, valor) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < Movimentos; ++i) {
            mov.addBindValue(contas[std::size_t(g.bounded(int(contas.size())))]);
            mov.addBindValue(centros[g.bounded(5)]);
            mov.addBindValue(QStringLiteral("2026-%1-%2")
                                 .arg(1 + int(g.bounded(12)), 2, 10, QChar(u'0'))
                                 .arg(1 + int(g.bounded(28)), 2, 10, QChar(u'0')));
            mov.addBindValue(tipos[g.bounded(3)]);
            mov.addBindValue(qlonglong(g.bounded(1, 100'000'000)));
            mov.exec();
        }
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }

    static DadosPlano& instancia()
    {
        static DadosPlano d;
        return d;
    }
};

PlanoOrcamento::Criterios todas()
{
    PlanoOrcamento::Criterios c;
    c.rubricaInicial = QStringLiteral("01");
    c.rubricaFinal = QStringLiteral("99");
    c.dataInicial = QStringLiteral("2026-01-01");
    c.dataFinal = QStringLiteral("2026-12-31");
    c.divide = true;
    return c;
}

void BM_PlanoOrcamentoSomaSimples(benchmark::State& estado)
{
    Simples::Base base(DadosPlano::instancia().caminho);
    Simples::Instrucao q(base.h(), "SELECT conta, centrocusto, SUM(valor) FROM movplano GROUP BY conta, centrocusto");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.percorre());
}
BENCHMARK(BM_PlanoOrcamentoSomaSimples)->Unit(benchmark::kMillisecond);

// Every heading with its figures and the split by cost centre.
void BM_PlanoOrcamentoLinhas(benchmark::State& estado)
{
    Ligacao ligacao(DadosPlano::instancia().caminho);
    for (auto _ : estado) {
        const auto linhas = ImpressaoPlanoOrcamento::linhas(PlanoOrcamento::rubricas(ligacao.db(), todas()),
                                                            QStringLiteral("T"));
        if (linhas.size() < std::size_t(Rubricas))
            estado.SkipWithError("rubricas em falta");
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_PlanoOrcamentoLinhas)->Unit(benchmark::kMillisecond);

// The whole document: rows and pages laid out.
void BM_PlanoOrcamentoDocumento(benchmark::State& estado)
{
    Ligacao ligacao(DadosPlano::instancia().caminho);
    ImpressaoPlanoOrcamento::Cabecalho c;
    c.entidade = QStringLiteral("Junta de Freguesia");
    c.rubricaInicial = QStringLiteral("01");
    c.rubricaFinal = QStringLiteral("99");
    c.centroCusto = c.tipo = QStringLiteral("*");
    c.dataInicial = QStringLiteral("01-01-2026");
    c.dataFinal = QStringLiteral("31-12-2026");
    int paginas = 0;
    for (auto _ : estado) {
        DescricaoListagem d = ImpressaoPlanoOrcamento::descricao(QStringLiteral("Listagem do Plano (Orçamento)"), c);
        d.mostraProgresso = false;
        const auto linhas =
            ImpressaoPlanoOrcamento::linhas(PlanoOrcamento::rubricas(ligacao.db(), todas()), QStringLiteral("T"));
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, d.titulo, 0, QStringLiteral("S")) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoListagem(job, d).imprime(linhas);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_PlanoOrcamentoDocumento)->Unit(benchmark::kMillisecond);

} // namespace
