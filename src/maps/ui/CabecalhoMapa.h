#pragma once

#include <QString>

class cPrinter;

// What the pages of the statutory maps share: the opening of their header
// and the settings of their framed boxes.
namespace CabecalhoMapa {

// The maps were laid out for a picture 10 mm wide; the printed logo keeps its
// own size with its middle where that picture had its middle.
inline constexpr double LarguraDesenhada = 10; // mm

// The x of that picture centred across a printable width: (MX - 10) / 2 to
// the nearest whole millimetre, a half going to the even one.
double xCentrado(int mx);

// The logo, its top at y 10 and its middle where the layout's picture at
// `xDesenhado` has it; then the first heading line centred across the
// printable width in Arial 12 bold on the line y 27 (left in force).
void abre(cPrinter& prt, double xDesenhado, const QString& cab1);

// Framed boxes with no fill and a solid black outline of 0.1 mm, for the
// rest of the document.
void caixas(cPrinter& prt);

} // namespace CabecalhoMapa
