// The budget-against-execution balance by heading on the budget benchmarks'
// year (AnoOrcamento) with its chart completed (a chapter, its divisions and
// subdivisions) and five cost centres: every heading with the split, from the
// destination's answer to its first preview page drawn, against the bare
// grouped sum of the supplier movements stepped to its end.
#include "AnoOrcamento.h"
#include "Simples.h"

#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"
#include "reports/BalancetePlano.h"
#include "reports/ui/ImpressaoBalancetePlano.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <set>

namespace {

// A copy of the year, so that the other benchmarks read theirs unchanged.
struct AnoBalancete {
    QTemporaryDir dir;
    QString caminho;

    AnoBalancete() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        QFile::copy(AnoOrcamento::caminho(), caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        std::set<QString> acima{QStringLiteral("01")};
        for (int i = 0; i < AnoOrcamento::Rubricas; ++i) {
            const QString r = AnoOrcamento::rubrica(i);
            acima.insert(r.left(5)); // the division
            acima.insert(r.left(8)); // the subdivision
        }
        for (const QString& codigo : acima)
            Sql::executa(db, QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, ?)"),
                         {codigo, QStringLiteral("Rúbrica ") + codigo,
                          codigo.size() == 2 ? QStringLiteral("B") : QStringLiteral("I")});
        for (int i = 1; i <= 5; ++i)
            Sql::executa(db, QStringLiteral("INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES (?, ?)"),
                         {QStringLiteral("CC%1").arg(i), QStringLiteral("Centro de custo %1").arg(i)});
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }

    static const QString& ficheiro()
    {
        static AnoBalancete a;
        return a.caminho;
    }
};

// The yardstick: one bare aggregate over the same rows, read to its end.
void BM_BalanceteSomaSimples(benchmark::State& estado)
{
    Simples::Base base(AnoBalancete::ficheiro());
    Simples::Instrucao q(base.h(), "SELECT rubrica, centrocusto, SUM(valor) FROM movfor GROUP BY rubrica, centrocusto");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.percorre());
}
BENCHMARK(BM_BalanceteSomaSimples)->Unit(benchmark::kMillisecond);

// Every heading of every kind with its cost-centre lines, as the window
// prints it once the destination is answered: the rows, the entity's name,
// every page laid out and the first one drawn.
void BM_BalancetePrimeiraPagina(benchmark::State& estado)
{
    Ligacao ligacao(AnoBalancete::ficheiro());
    BalancetePlano::Criterios c;
    c.rubricaInicial = QStringLiteral("01");
    c.rubricaFinal = QStringLiteral("99");
    c.dataInicial = QStringLiteral("2026-03-01");
    c.dataFinal = QStringLiteral("2026-12-31");
    c.divide = true;
    ImpressaoBalancetePlano::Cabecalho cabecalho;
    cabecalho.rubricaInicial = c.rubricaInicial;
    cabecalho.rubricaFinal = c.rubricaFinal;
    cabecalho.centroCusto = cabecalho.tipo = QStringLiteral("*");
    cabecalho.dataInicial = QStringLiteral("01-03-2026");
    cabecalho.dataFinal = QStringLiteral("31-12-2026");
    int paginas = 0;
    std::size_t linhas = 0;
    for (auto _ : estado) {
        const auto rubricas = BalancetePlano::rubricas(ligacao.db(), c);
        const std::vector<LinhaListagem> l = ImpressaoBalancetePlano::linhas(rubricas, c.tipo);
        linhas = l.size();
        if (const auto configura = Configuracao::registo(ligacao.db()))
            cabecalho.entidade = Sql::texto(configura->value(QStringLiteral("titulo")));
        DescricaoListagem d = ImpressaoBalancetePlano::descricao(QStringLiteral("Balancete do Plano"), cabecalho);
        d.mostraProgresso = false;
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, d.titulo, 0, QStringLiteral("S"), 1) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoListagem(job, d).imprime(l);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
        const QImage primeira = RenderizadorPagina::imagem(vp.documento().pagina(1), 96);
        benchmark::DoNotOptimize(primeira.constBits());
    }
    if (linhas < std::size_t(AnoOrcamento::Rubricas))
        estado.SkipWithError("rubricas em falta");
    estado.counters["paginas"] = paginas;
    estado.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_BalancetePrimeiraPagina)->Unit(benchmark::kMillisecond);

} // namespace
