#pragma once

#include "maps/ContasGerencia.h"

#include <QString>

#include <vector>

class cPrinter;

// The printed management accounts map, model 8, A4 portrait: a page (or
// more) per heading under the full page layout, carried totals at a break
// ("Sub Total :" at the foot, "Transporte :" under the next header) and the
// heading's "Total :"; the page number, the place and date of issue and a
// signature line at the foot of every page.
namespace ImpressaoContasGerencia {

struct Dados {
    QString cab[5]; // CAB1 to CAB5 of the settings record
    QString local;
    QString dataInicial; // "yyyy-mm-dd"
    QString dataFinal;
    QString dataEmissao; // "" when none
};

// Lays the whole map out on a started job, from the headings computed before;
// nothing at all when there is none.
void desenha(cPrinter& prt, const Dados& dados, const std::vector<ContasGerencia::Rubrica>& rubricas);

} // namespace ImpressaoContasGerencia
