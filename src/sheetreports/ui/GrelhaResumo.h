#pragma once

#include <QString>

#include <vector>

class cPrinter;

// The boxed grid of the payment-sheet summaries: columns with their header
// boxes and titles, and body lines of one box a column, 5 mm high, whose
// texts stand with their bottoms 4 mm below the line's top. Boxes are drawn
// with the fill in force, 0.1 mm wide.
namespace GrelhaResumo {

struct Titulo {
    QString texto;
    double x = 0;
    double y = 0;
};

struct Coluna {
    double x = 0;
    double largura = 0;
    // The column's box in the header.
    double topo = 0;
    double altura = 0;
    std::vector<Titulo> titulos;
    // A body text's left edge; for an amount column, the x it is
    // right-aligned at (its right edge 1 mm to the left).
    double xTexto = 0;
    bool direita = false;
};

constexpr int AlturaLinha = 5;

// The header boxes and their titles, in Arial 8 bold.
void cabecalho(cPrinter& prt, const std::vector<Coluna>& colunas);

// A body line at y: every column's box, and each column's text (one for
// each column, in the font in force; an empty one prints nothing).
void linha(cPrinter& prt, const std::vector<Coluna>& colunas, double y, const std::vector<QString>& textos);

} // namespace GrelhaResumo
