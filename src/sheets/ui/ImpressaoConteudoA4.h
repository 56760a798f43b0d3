#pragma once

#include "sheets/CCRubricas.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/ConteudoA4.h"
#include "sheets/ui/OpcoesImpressaoFolha.h"

#include <cstdint>

class cPrinter;

// The detail pages "Conteúdo" of an A4 supplier sheet, on a job the A4 print
// has turned to landscape, from its current page on: every heading under its
// parent headings, its suppliers and their documents, with the totals
// carried from page to page and the closing sum line at the foot of the last
// page. Positions are millimetres from the page origin given.
class ImpressaoConteudoA4 {
public:
    ImpressaoConteudoA4(cPrinter& prt, const OpcoesImpressaoFolha& opcoes, const ConfiguraFolha& configura,
                        int16_t origemX, int16_t origemY);

    void imprime(const CCRubricas& arvore);

    // The next line position, Passo below Linha. From 166 on the page ends
    // with the running totals carried at its foot and a new page starts under
    // the column header; the line position is then the first body line's.
    int16_t TransporteA4(int16_t Linha, int16_t Passo, const ConteudoA4::Totais& totais);
    // The boxed column header on the current page. Leaves "Times New Roman"
    // 8 regular.
    void CabConteudoA4();

private:
    void imprimeLinha(const ConteudoA4::Linha& l, int16_t linha);
    // The sum or carry line at the page's foot, its label in the font in force.
    void pe(const QString& rotulo, const ConteudoA4::Totais& totais);

    cPrinter& prt_;
    const OpcoesImpressaoFolha& opcoes_;
    const ConfiguraFolha& configura_;
    int16_t origemX_;
    int16_t origemY_;
};
