#pragma once

#include "printing/DocumentoImpressao.h"
#include "printing/FonteTexto.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The check of a printed form against the table of its layout: a recorded
// page's texts (with their fonts) and rules, read in millimetres from the
// job's margins as the layout gives them, compared with the table of
// expected elements. The same table can be checked on the PDF the document
// exports, through the word boxes of pdftotext.
namespace Formulario {

// The job's margins while the page was drawn, in millimetres.
struct Margens {
    double esquerda = 0;
    double topo = 0;
};
// The left margin a job opens with and every new page returns to: 6 mm held
// in whole twips.
inline constexpr double MargemEsquerdaJob = 340 / 56.7;
inline constexpr Margens MargensJob{MargemEsquerdaJob, 0};

// How a text stands on its x: its left edge (cPrinter.L), its right edge
// 1 mm left of it (cPrinter.r), or its centre (cPrinter.C).
enum class Alinha { Esquerda, Direita, Centro };

// y is the bottom of the text's line.
struct Texto {
    QString texto;
    FonteTexto fonte;
    double x = 0;
    double y = 0;
    Alinha alinha = Alinha::Esquerda;
};

// From (x1, y1) to (x2, y2); the width in millimetres.
struct Regra {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double largura = 0;
};

// A framed box by its top-left corner and size; its outline's width in
// millimetres, and whether it is filled.
struct Caixa {
    double x = 0;
    double y = 0;
    double largura = 0;
    double altura = 0;
    double linha = 0.1;
    bool cheia = false;
};

std::string descreve(const Texto& t);
std::string descreve(const Regra& r);
std::string descreve(const Caixa& c);

// The texts and rules of page n (from 1) in the order they were drawn.
std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina, const Margens& margens);
std::vector<Regra> regras(const DocumentoImpressao& doc, int pagina, const Margens& margens);
// The boxes of page n in the order they were drawn.
std::vector<Caixa> caixas(const DocumentoImpressao& doc, int pagina, const Margens& margens);

// The texts whose y lies from `de` to `ate`.
std::vector<Texto> entre(const std::vector<Texto>& textos, double de, double ate);

// Each expected element is among those seen, one each, in any order: same
// text, font and alignment, positions within the tolerance (mm).
testing::AssertionResult contem(const std::vector<Texto>& vistos, const std::vector<Texto>& esperados,
                                double tolerancia = 0.01);
testing::AssertionResult contem(const std::vector<Regra>& vistas, const std::vector<Regra>& esperadas,
                                double tolerancia = 0.01);
// The elements seen are exactly the expected ones, in the same order.
testing::AssertionResult iguais(const std::vector<Texto>& vistos, const std::vector<Texto>& esperados,
                                double tolerancia = 0.01);
testing::AssertionResult iguais(const std::vector<Regra>& vistas, const std::vector<Regra>& esperadas,
                                double tolerancia = 0.01);
testing::AssertionResult iguais(const std::vector<Caixa>& vistas, const std::vector<Caixa>& esperadas,
                                double tolerancia = 0.01);

// A word of a PDF page as pdftotext -bbox gives it, in millimetres from the
// paper's top-left corner.
struct Palavra {
    QString texto;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

// The words of page n (from 1) of a PDF file; nullopt when pdftotext is not
// installed (the caller skips) or cannot read the file.
std::optional<std::vector<Palavra>> palavrasPdf(const QString& ficheiro, int pagina);

// The words whose bottom is at y (mm, within the tolerance), left to right:
// one printed line.
std::vector<Palavra> linhaPdf(const std::vector<Palavra>& palavras, double y, double tolerancia = 0.5);

// Each expected text is on the PDF page within the tolerance (mm): its
// first word's box less its leading blanks and its last word's box with its
// trailing blanks give its edges, the bottom of its words its y. Fonts are
// not compared: a PDF's words do not carry them.
testing::AssertionResult contemNoPdf(const std::vector<Palavra>& palavras, const std::vector<Texto>& esperados,
                                     const Margens& margens, double tolerancia = 0.5);

// Every amount `valor` the page prints (its right-aligned texts, `quantos`
// of them) reads apart on the exported PDF: at least 6 points, one word of
// its own ending where the layout ends it (1 mm left of its x, within 0.3),
// at least `folga` mm clear of the words beside it on its line, and no
// vertical rule or box side through it.
testing::AssertionResult valorAParte(const DocumentoImpressao& doc, int pagina, const std::vector<Palavra>& palavras,
                                     const Margens& margens, const QString& valor, std::size_t quantos,
                                     double folga = 0.3);

} // namespace Formulario
