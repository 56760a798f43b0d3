#pragma once

#include <QString>

#include <cstdint>

class cPrinter;

// One box with one text in it, as the printed notes are made of: the
// rectangle at (Esquerda, Topo) of Largura x Altura mm, with the job's last
// fill and pen and a line of a tenth of a millimetre, and the text on a line
// whose bottom is Altura / 2 + 2 below the top, cut with "..." to the box:
// centred ("C"), from 2 mm inside the left edge ("L") or ending 3 mm inside
// the right edge ("R"). Any other alignment (case counts) draws the box alone.
void ImprimeCaixaTexto(int16_t Topo, int16_t Esquerda, const QString& Texto, int16_t Largura, int16_t Altura,
                       cPrinter& Prt, const QString& Alinhamento);
