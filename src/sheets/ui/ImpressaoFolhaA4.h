#pragma once

#include "sheets/CCRubricas.h"
#include "sheets/ui/OpcoesImpressaoFolha.h"
#include "sheets/ui/ValoresFolhaImpressa.h"

#include <cstdint>

class cPrinter;

// A supplier sheet on A4 paper as one document of up to three parts, each
// ticked in the options: the cover and observations pages in portrait, the
// detail pages in landscape, the paper turned before each new part's page.
class ImpressaoFolhaA4 {
public:
    // The detail pages are placed from the page origin given.
    ImpressaoFolhaA4(cPrinter& prt, const OpcoesImpressaoFolha& opcoes, const ValoresFolhaImpressa& valores,
                     int16_t origemX, int16_t origemY);

    // The document on the job (EC 1 preview, 2 printer), shown at the end.
    void imprime(int16_t EC, const CCRubricas& arvore);

    // The parts, each from the job's current page: the cover (with the
    // withholdings block when a line withholds something), the detail pages,
    // the observations page with the net line of a sheet with withholdings.
    void RostoFolhaA4();
    void ConteudoFolhaA4(const CCRubricas& arvore);
    void ObservacoesFolhaA4();

private:
    cPrinter& prt_;
    const OpcoesImpressaoFolha& opcoes_;
    const ValoresFolhaImpressa& valores_;
    int16_t origemX_;
    int16_t origemY_;
};
