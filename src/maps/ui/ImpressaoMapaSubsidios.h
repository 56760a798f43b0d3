#pragma once

#include "maps/MapaSubsidios.h"

#include <QString>

#include <array>
#include <vector>

class cPrinter;

// The printed map of non-refundable subsidies, A4 landscape: every page
// under the map's header and the listing footer, the rows in twelve framed
// columns, a total after each heading and, unless each heading has pages of
// its own, the grand total.
namespace ImpressaoMapaSubsidios {

struct Dados {
    std::array<QString, 5> cabecalhos; // CAB1 to CAB5
    QString local;                     // the body's place (configura)
    QString ano;                       // the open year
    MapaSubsidios::Locais locais;      // the window's place codes
    bool quebraPagina = false;         // each heading from a new page
};

// The first row's line under the header.
inline constexpr int PrimeiraLinha = 73;

// Lays the whole document out on a started job, from rows computed before,
// the last page's footer included.
void desenha(cPrinter& prt, const Dados& dados, const std::vector<MapaSubsidios::Linha>& linhas);

} // namespace ImpressaoMapaSubsidios
