// Recording a long listing, drawing one of its pages, and exporting a
// 400-page listing to PDF against drawing the same texts with QPdfWriter
// directly. Fonts need a QGuiApplication, which the benchmarks' main() makes.
#include "ListagemSintetica.h"
#include "ParPdf.h"

#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_RegistaDezMilTextos(benchmark::State& estado)
{
    for (auto _ : estado) {
        ControloImpressao vp;
        if (!ListagemSintetica::regista(vp, 5000)) // two items a row
            estado.SkipWithError("Init falhou");
        benchmark::DoNotOptimize(vp.documento().numeroPaginas());
    }
    estado.SetItemsProcessed(estado.iterations() * 10000);
}
BENCHMARK(BM_RegistaDezMilTextos)->Unit(benchmark::kMillisecond);

void BM_DesenhaPaginaA4(benchmark::State& estado)
{
    ControloImpressao vp;
    if (!ListagemSintetica::regista(vp, 60))
        estado.SkipWithError("Init falhou");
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
        ListagemSintetica::regista(vp, 400 * 60);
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
