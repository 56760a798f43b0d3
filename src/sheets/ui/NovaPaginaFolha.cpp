/*
 * Starts the page before zeroing its margins, since PNP restores them.
 */
#include "sheets/ui/NovaPaginaFolha.h"

#include "printing/cPrinter.h"

void novaPaginaFolha(cPrinter& prt, bool semMargens)
{
    prt.PNP();
    if (semMargens)
        prt.SetMargens(0, 0, 0, 0, 0, 0);
}
