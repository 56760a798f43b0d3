/*
 * Draws one bordered box and its text through the print job it is given.
 */
#include "commitments/ui/ImprimeCaixaTexto.h"

#include "printing/cPrinter.h"

void ImprimeCaixaTexto(int16_t Topo, int16_t Esquerda, const QString& Texto, int16_t Largura, int16_t Altura,
                       cPrinter& Prt, const QString& Alinhamento)
{
    Prt.PBox(Topo, Esquerda, Largura, Altura, 1, 0, 0);
    // Dividing by 2.0 keeps the half millimetre: a box 7 high at 73 puts the line at 78.5.
    const double base = Topo + Altura / 2.0 + 2;
    if (Alinhamento == u"C")
        Prt.C(Texto, base, Esquerda, Esquerda + Largura, {}, false);
    else if (Alinhamento == u"L")
        Prt.L(Texto, base, Esquerda + 2, Largura, {}, false, true);
    else if (Alinhamento == u"R")
        Prt.r(Texto, base, Esquerda + Largura - 2, Largura, {}, false);
}
