// Recording a long listing, drawing one of its pages, and exporting a
// 400-page listing to PDF against drawing the same texts with QPdfWriter
// directly. Fonts need a QGuiApplication, which the benchmarks' main() makes.
#include "ParPdf.h"

#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A listing body: per row a description cut to its column and an amount;
// 60 rows a page.
void listagem(cPrinter& job, int linhas)
{
    for (int i = 0; i < linhas; ++i) {
        if (i > 0 && i % 60 == 0)
            job.PNP();
        const double y = 30 + (i % 60) * 4;
        job.L(QStringLiteral("Fornecedor %1 - material de escritório e consumíveis diversos").arg(i), y, 0, 60.0);
        job.r(QStringLiteral("%1,%2").arg(1000 + i * 7).arg(i % 100, 2, 10, QChar(u'0')), y, job.MX());
    }
}

void BM_RegistaDezMilTextos(benchmark::State& estado)
{
    for (auto _ : estado) {
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, QStringLiteral("Listagem")) != 0)
            estado.SkipWithError("Init falhou");
        listagem(job, 5000); // two items a row
        vp.terminaDocumento();
        benchmark::DoNotOptimize(vp.documento().numeroPaginas());
    }
    estado.SetItemsProcessed(estado.iterations() * 10000);
}
BENCHMARK(BM_RegistaDezMilTextos)->Unit(benchmark::kMillisecond);

void BM_DesenhaPaginaA4(benchmark::State& estado)
{
    ControloImpressao vp;
    cPrinter job;
    if (job.Init(&vp, QStringLiteral("Listagem")) != 0)
        estado.SkipWithError("Init falhou");
    listagem(job, 60);
    vp.terminaDocumento();
    for (auto _ : estado) {
        const QImage img = RenderizadorPagina::imagem(vp.documento().pagina(1), 96);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_DesenhaPaginaA4)->Unit(benchmark::kMillisecond);

// A 400-page listing, recorded once.
const DocumentoImpressao& listagem400()
{
    static ControloImpressao vp;
    static bool feito = false;
    if (!feito) {
        cPrinter job;
        if (job.Init(&vp, QStringLiteral("Listagem")) == 0)
            listagem(job, 400 * 60);
        vp.terminaDocumento();
        feito = true;
    }
    return vp.documento();
}

void BM_ExportaPdf400Paginas(benchmark::State& estado)
{
    const DocumentoImpressao& doc = listagem400();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    for (auto _ : estado) {
        if (!RenderizadorPagina::exportaPdf(doc, pdf))
            estado.SkipWithError("exportação falhou");
    }
    estado.counters["paginas"] = doc.numeroPaginas();
}
BENCHMARK(BM_ExportaPdf400Paginas)->Unit(benchmark::kMillisecond);

// The yardstick: the same texts, fonts and boxes drawn page after page on a
// QPdfWriter that writes its own file.
void BM_PdfWriterSimples(benchmark::State& estado)
{
    const DocumentoImpressao& doc = listagem400();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    for (auto _ : estado)
        ParPdf::desenha(doc, pdf);
}
BENCHMARK(BM_PdfWriterSimples)->Unit(benchmark::kMillisecond);

} // namespace
