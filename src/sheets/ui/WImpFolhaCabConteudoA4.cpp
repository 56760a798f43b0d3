/*
 * Draws the blank form of an A4 detail page: the "Visto" lines, the column titles and the boxes
 * around header cells and columns. ConteudoFolhaA4 calls it before the first body line and
 * TransporteA4 after each page break, so every detail page carries the same grid. Apart from the
 * height of the "Visto" lines, positions are offsets from OrigemX and OrigemY, which the body code
 * adds too, so both move together.
 */
#include "sheets/ui/WImpFolha.h"

#include "core/MainMod.h"
#include "printing/cPrinter.h"

#include <QLineEdit>

namespace {

const QString Fonte = QStringLiteral("Times New Roman");

struct Titulo {
    const char* texto;
    int16_t y, x; // from the page origin
};

// In 8 regular: before the level labels, and after them.
constexpr Titulo TitulosAntes[] = {{"Nº", 14, 9}, {"Or-", 20, 9}, {"dem", 25, 9}, {"Classificação orçamental", 14, 16}};
// The leading blanks in some titles are part of their placing: trimming them would shift the text
// left within its column.
constexpr Titulo TitulosDepois[] = {{"Descrição orçamental / nome,morada e contribuinte", 14, 54},
                                    {"Referen. do docum.", 14, 123},
                                    {"Nº Factura", 21, 120},
                                    {"Data", 21, 138},
                                    {"Importâncias", 14, 173},
                                    {"     Parciais por", 21, 149},
                                    {"       interessado", 24, 148},
                                    {"     Soma por", 21, 173},
                                    {"       interessado", 24, 172},
                                    {"     Totais por", 21, 197},
                                    {"       dotações", 24, 196},
                                    {"Número de conta bancária/", 14, 221},
                                    {"averbamento de pagamento", 20, 221}};

// Fields go x, width, y, height, whereas PBox takes y and x first. Neighbouring boxes share edges:
// 8 + 7 = 15, 15 + 35 = 50, and the last ends at 220 + 37 = 257, where the body's rules end.
struct Caixa {
    int16_t x, largura, y, altura; // from the page origin
};

// Each column a long box down to 174 under its header cells.
constexpr Caixa Caixas[] = {
    {8, 7, 10, 17},    {8, 7, 10, 164},                                        // supplier number
    {220, 37, 10, 17}, {220, 37, 10, 164},                                     // bank account
    {15, 35, 10, 7},   {15, 35, 17, 10},   {15, 35, 17, 157},                  // classification
    {119, 29, 10, 7},                                                          // document reference
    {148, 72, 10, 7},                                                          // amounts
    {119, 15, 17, 10}, {119, 15, 17, 157},                                     // document number
    {134, 14, 17, 10}, {134, 14, 17, 157},                                     // date
    {148, 24, 17, 10}, {148, 24, 17, 157},                                     // partials
    {172, 24, 17, 10}, {172, 24, 17, 157},                                     // sums
    {196, 24, 17, 10}, {196, 24, 17, 157},                                     // totals
    {50, 69, 10, 17},  {50, 69, 10, 164},                                      // description
};

} // namespace

// Leaves the font at 8 regular; callers choose their own before printing body text.
void WImpFolha::CabConteudoA4(int16_t /*EC*/)
{
    cPrinter& prt = PrtFolha();
    const double x = OrigemX;
    const double y = OrigemY;
    // The two "Visto" lines stand at a fixed height, whatever the origin.
    prt.PFont(Fonte, 10);
    // Taken from the Text1 control on each page, not from configuraFolha_ as on the A3 form.
    prt.L(QStringLiteral("Visto: ") + Text1->text(), 8, x + 8);
    prt.L(QString(41, u'.'), 17, x + 8);

    prt.PFont(Fonte, 8);
    for (const Titulo& t : TitulosAntes)
        prt.L(QString::fromUtf8(t.texto), y + t.y, x + t.x);
    prt.PFont(Fonte, 7);
    // The five labels form one text because the classification box has no inner dividers; from 16
    // they have 34 mm before the description column at 50.
    prt.L(QStringList{ConfDescCap, ConfDescDiv, ConfDescSubdiv, ConfDescCodigo, ConfDescAlinea}.join(u' '), y + 21,
          x + 16);
    prt.PFont(Fonte, 8);
    for (const Titulo& t : TitulosDepois)
        prt.L(QString::fromUtf8(t.texto), y + t.y, x + t.x);

    // A header cell and its long box overlap: both start at 10 or 17, the cell ends at 27 and the
    // column at 174.
    for (const Caixa& c : Caixas)
        prt.PBox(y + c.y, x + c.x, c.largura, c.altura, 1, 0, 0);
}
