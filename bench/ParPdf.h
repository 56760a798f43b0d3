#pragma once

// A listing or map to PDF, both sides of the pair. The program's side is what
// the user does: the listing's read, its rows and their layout into the print
// preview's document, then the export the preview's PDF button runs. The
// yardstick is the pair's bare read on the engine plus the same document's
// texts, fonts, lines and boxes drawn on a bare QPdfWriter; its document is
// recorded once, by the program's own path, before the timed loop.
//
// A listing gives one callable, `regista(ControloImpressao&)`: it reads,
// makes the rows, lays them out into the preview and ends the document;
// false when the print job did not start.
#include "printing/ControloImpressao.h"
#include "printing/DocumentoImpressao.h"
#include "printing/RenderizadorPagina.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace ParPdf {

// The recorded pages drawn on a bare QPdfWriter that writes `caminho`: each
// text in its font, box and colour, each line, rectangle, ellipse and picture,
// on a sheet of the page's paper.
void desenha(const DocumentoImpressao& doc, const QString& caminho);

// Once a run for each document: the program's export and the bare drawing of
// `doc` give PDF files of as many pages as the document, with the same words
// on each page (read back by pdftotext, in any order on the page). A
// difference stops the run, as a difference of figures does.
void confere(const char* nome, const DocumentoImpressao& doc);

// Each run `regista` records the document into a fresh preview, then
// `depois(vp)` does what the side does with it (false stops the runs);
// the document's pages counted.
template <class Regista, class Depois>
void registaCada(benchmark::State& estado, Regista&& regista, Depois&& depois)
{
    int paginas = 0;
    for (auto _ : estado) {
        ControloImpressao vp;
        if (!regista(vp)) {
            estado.SkipWithError("Init falhou");
            break;
        }
        if (!depois(vp))
            break;
        paginas = vp.documento().numeroPaginas();
        benchmark::DoNotOptimize(paginas);
    }
    estado.counters["paginas"] = paginas;
}

// The program's document alone: `regista` records it into the preview on
// each run, no export; its pages counted.
template <class Regista>
void documento(benchmark::State& estado, Regista&& regista)
{
    registaCada(estado, regista, [](ControloImpressao&) { return true; });
}

// The program's side.
template <class Regista>
void programa(benchmark::State& estado, Regista&& regista)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    registaCada(estado, regista, [&](ControloImpressao& vp) {
        QString erro;
        if (RenderizadorPagina::exportaPdf(vp.documento(), pdf, &erro))
            return true;
        estado.SkipWithError(erro.toStdString().c_str());
        return false;
    });
}

// The yardstick: `le()` runs the pair's bare read (its figures checked equal
// to the program's where the rows pair does so), then the recorded document
// is drawn bare.
template <class Regista, class Le>
void simples(benchmark::State& estado, const char* nome, Regista&& regista, Le&& le)
{
    ControloImpressao vp;
    if (!regista(vp)) {
        estado.SkipWithError("Init falhou");
        return;
    }
    const DocumentoImpressao& doc = vp.documento();
    confere(nome, doc);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    for (auto _ : estado) {
        le();
        desenha(doc, pdf);
    }
    estado.counters["paginas"] = doc.numeroPaginas();
}

} // namespace ParPdf
