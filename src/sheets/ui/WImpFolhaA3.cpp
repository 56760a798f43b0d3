#include "sheets/ui/WImpFolha.h"

#include "controls/Dialogo.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"

#include <QCheckBox>

// The A3 driver of a supplier sheet, on A3 landscape on PrtFolha. Until the
// cover side is built it prints the detail side alone.
void WImpFolha::ImpFolhaA3(int16_t EC, const QString& /*MFolha*/, Montante /*MTotal*/, const QString& /*XMes*/,
                           const CCRubricas& XRubricas)
{
    cPrinter& prt = PrtFolha();
    prt.setPrintPageNumbers(false);
    if (prt.Init(nullptr, QStringLiteral("Folha de Pagamentos a Fornecedores"), 0,
                 EC == 1 ? QStringLiteral("S") : QStringLiteral("P"), 1, ControloImpressao::PapelA3, false)
        == -1) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("A impressora definida não permite Papel A3"));
        return;
    }
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    if (chkIgnoraMargens->isChecked())
        prt.SetMargens(0, 0, 0, 0, 0, 0);
    ConteudoFolhaA3(EC, XRubricas);
    prt.Show(true, 4, true);
}
