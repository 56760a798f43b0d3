#pragma once

#include "sheets/CCRubricas.h"
#include "sheets/ui/OpcoesImpressaoFolha.h"
#include "sheets/ui/ValoresFolhaImpressa.h"

#include <cstdint>

class cPrinter;

// A supplier sheet on A3 landscape paper as one document: the cover side
// (the observations on the left half, the cover on the right, both with the
// withholdings blocks when a line withholds something) and the detail side.
class ImpressaoFolhaA3 {
public:
    // The sides a print may ask for.
    enum Lado : int16_t { Nenhum = 0, Rosto = 1, Movimentos = 2 };

    ImpressaoFolhaA3(cPrinter& prt, const OpcoesImpressaoFolha& opcoes, const ValoresFolhaImpressa& valores);

    // Opens the job on A3 (EC 1 preview, 2 printer), without margins when
    // the options ask for it; false when the printer cannot take A3.
    bool abre(int16_t EC);
    // Draws on the opened job the side asked for, or both sides when
    // printing two-sided (Rosto first), and shows the job. Nenhum leaves it
    // empty, shown on the screen.
    void imprime(Lado lado, bool duplex, const CCRubricas& arvore);

private:
    void ladoRosto();

    cPrinter& prt_;
    const OpcoesImpressaoFolha& opcoes_;
    const ValoresFolhaImpressa& valores_;
};
