#include "maps/ui/CabecalhoMapa.h"

#include "printing/LogotipoImpresso.h"
#include "printing/cPrinter.h"

#include <cmath>

namespace CabecalhoMapa {

double xCentrado(int mx)
{
    // std::nearbyint rounds a half to the even neighbour.
    return std::nearbyint((mx - LarguraDesenhada) / 2);
}

void abre(cPrinter& prt, double xDesenhado, const QString& cab1)
{
    // Made once: every page's copy shares its pixels.
    static const QImage logotipo = LogotipoImpresso();
    const double x = xDesenhado + (LarguraDesenhada - LarguraLogotipoImpresso) / 2;
    prt.PDrawImg(prt.PNewImg(logotipo), 10, x);
    prt.PFont(QStringLiteral("Arial"), 12, true);
    prt.C(cab1, 27, 0, prt.MX());
}

void caixas(cPrinter& prt)
{
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
}

} // namespace CabecalhoMapa
