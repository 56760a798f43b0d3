#pragma once

#include "sheets/CCRubricas.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/ConteudoA3.h"
#include "sheets/ui/OpcoesImpressaoFolha.h"

#include <cstdint>

class cPrinter;

// The detail side "Movimentos e Valores" of an A3 supplier sheet, on a job
// the A3 print has opened on A3 landscape, from its current page on: every
// heading with its parent headings, payees and documents, with partial sums,
// totals carried from page to page and the final sum row.
class ImpressaoConteudoA3 {
public:
    ImpressaoConteudoA3(cPrinter& prt, const OpcoesImpressaoFolha& opcoes, const ConfiguraFolha& configura);

    void imprime(const CCRubricas& arvore);

    // The next line position, Passo below Linha. Past 263 mm the page ends
    // with the running totals carried at its foot and a new page starts with
    // the form's header; the line position is then the first body line's.
    int16_t TransporteA3(int16_t Linha, int16_t Passo, const ConteudoA3::Totais& totais);
    // The ruled form and column titles on the current page. Leaves "Times
    // New Roman" 8 bold selected.
    void CabConteudoA3();

private:
    cPrinter& prt_;
    const OpcoesImpressaoFolha& opcoes_;
    const ConfiguraFolha& configura_;
};
