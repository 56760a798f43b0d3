#include "sheets/ui/WImpFolha.h"

#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"

// The A4 driver of a supplier sheet on PrtFolha. Until the detail and
// observations pages are built it prints the cover alone.
void WImpFolha::ImpFolhaA4(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                           const CCRubricas& /*XRubricas*/)
{
    cPrinter& prt = PrtFolha();
    prt.setPrintPageNumbers(false);
    // A4 is always at hand; should the job not open, Show says so.
    if (prt.Init(nullptr, QStringLiteral("Folha de Pagamentos a Fornecedores"), 0,
                 EC == 1 ? QStringLiteral("S") : QStringLiteral("P"), 0, ControloImpressao::PapelA4, false)
        == 0) {
        prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
        RostoFolhaA4(EC, MFolha, MTotal, XMes);
    }
    prt.Show(true, 4, true);
}
