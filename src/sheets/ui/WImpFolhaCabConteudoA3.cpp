/*
 * Draws the blank form of an A3 detail page: the "Visto" line, the frames of both halves, the
 * column dividers, the titles and the row rules. ConteudoFolhaA3 calls it before the first body
 * line and TransporteA3 after each page break, and the body is then printed over the grid.
 * Positions are fixed and ignore the page origin, so the column positions in the body code have to
 * agree with the tables here.
 */
#include "sheets/ui/WImpFolha.h"

#include "core/MainMod.h"
#include "printing/cPrinter.h"

namespace {

const QString Fonte = QStringLiteral("Times New Roman");

// Ends are held x first, while PLine is given y first; the drawing loops swap them.
struct Regra {
    double x1, y1, x2, y2;
};

// The frames of the two halves and the feet of their header bands.
constexpr Regra Molduras[] = {{8, 10, 196, 10},    {213, 10, 399, 10},  {8, 10, 8, 270},    {196, 10, 196, 270},
                              {8, 270, 196, 270},  {213, 270, 399, 270}, {213, 10, 213, 270}, {399, 10, 399, 270},
                              {8, 30, 196, 30},    {213, 30, 399, 30}};

// Under the band titles, and between the columns.
constexpr Regra Divisorias[] = {{8, 20, 76, 20},     {213, 20, 350, 20},  {18, 20, 18, 270},   {29, 20, 29, 270},
                                {39, 20, 39, 270},   {49, 20, 49, 270},   {66, 20, 66, 270},   {76, 10, 76, 270},
                                {171, 10, 171, 270}, {238, 20, 238, 270}, {260, 10, 260, 270}, {290, 20, 290, 270},
                                {320, 20, 320, 270}, {350, 10, 350, 270}};

struct Titulo {
    const char* texto;
    double x, y;
};

// The titles before the level labels, and those after the fifth.
constexpr Titulo TitulosAntes[] = {{"Nºord", 9, 27}, {"Classificação orçamental", 21, 16}};
constexpr Titulo TitulosDepois[] = {{"Descrição orçamental, nome e residência do interessado", 80, 27},
                                    {"Nºfiscal de", 173, 21},
                                    {"Contribuinte", 173, 27},
                                    {"Referência do Documento", 217, 16},
                                    {"I m p o r t â n c i a s", 286, 17},
                                    {"N I B", 371, 19},
                                    {"ou Averbamento de Pagamento", 352, 27},
                                    {"Nº da factura", 215, 27},
                                    {"Data", 245, 27},
                                    {"Parciais por", 263, 25},
                                    {"interessado", 263, 28},
                                    {"Soma por", 294, 25},
                                    {"interessado", 294, 28},
                                    {"Totais por", 325, 25},
                                    {"dotações ", 325, 28}};

} // namespace

// configuraFolha_ must be filled beforehand, as ConteudoFolhaA3 does; if that read failed, "Visto:
// " stands with no name.
void WImpFolha::CabConteudoA3(int16_t /*EC*/)
{
    cPrinter& prt = PrtFolha();
    prt.PFont(Fonte, 10);
    prt.L(QStringLiteral("Visto: ") + configuraFolha_.responsavel, 6, 12);

    for (const Regra& r : Molduras)
        prt.PLine(r.y1, r.x1, r.y2, r.x2, 3);
    // Dividers starting at 10 (x 76, 171, 260, 350) cross the whole header; those starting at 20
    // split a column group below its title.
    for (const Regra& r : Divisorias)
        prt.PLine(r.y1, r.x1, r.y2, r.x2, 2);

    prt.PFont(Fonte, 8, true);
    for (const Titulo& t : TitulosAntes)
        prt.L(QString::fromUtf8(t.texto), t.y, t.x);
    // Each level label starts 1 to 3 mm right of its column's left line, such as 19 after the line
    // at 18.
    prt.L(ConfDescCap, 27, 19);
    prt.L(ConfDescDiv, 27, 31);
    prt.L(ConfDescSubdiv, 27, 42);
    prt.L(ConfDescCodigo, 27, 52);
    prt.PFont(Fonte, 6, true);
    prt.L(ConfDescAlinea, 27, 67);
    // Back to 8 bold after the fifth label's 6, or the remaining titles would come out small.
    prt.PFont(Fonte, 8, true);
    for (const Titulo& t : TitulosDepois)
        prt.L(QString::fromUtf8(t.texto), t.y, t.x);

    // 39 thin rules close 40 body rows of 6 mm with the frames' feet.
    for (int n = 1; n <= 39; ++n) {
        // Runs from 36 to 264, one row above the foot at 270; body text starts at 35, just above
        // the first rule, and advances by the same 6 mm.
        const double y = 36 + 6 * (n - 1);
        prt.PLine(y, 8, y, 196, 1);
        prt.PLine(y, 213, y, 399, 1);
    }
}
