#pragma once

#include <QString>

// What the sheet print window's controls ask of a print, read once before it
// starts.
struct OpcoesImpressaoFolha {
    // The parts of an A4 sheet, in the order they print.
    bool rosto = true;
    bool conteudo = true;
    bool observacoes = true;
    // The detail pages and covers.
    bool imprimeCapDivisao = true;    // chapter and division sub-accounts
    bool imprimeParciais = true;      // the partial and sum columns of the sum and carry lines
    bool contaCompleta = true;        // the heading codes whole
    bool parciaisUmDocumento = false; // a lone document's partial
    bool ignoraMargens = false;       // A3 pages without the job's margins
    // "O Responsável" as typed: the A4 detail pages' "Visto".
    QString responsavel;
};
