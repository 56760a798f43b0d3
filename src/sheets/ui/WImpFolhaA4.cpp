#include "sheets/ui/WImpFolha.h"

#include "controls/Dialogo.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"

#include <QCheckBox>

namespace {
constexpr int Retrato = 0;
constexpr int Paisagem = 1;
} // namespace

// The A4 driver of a supplier sheet on PrtFolha: the cover and observations
// pages in portrait, the detail pages in landscape, each part ticked on the
// tab "A4" in that order, the paper turned before each new part's page.
void WImpFolha::ImpFolhaA4(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                           const CCRubricas& XRubricas)
{
    if (!chkRosto->isChecked() && !chkConteudo->isChecked() && !chkObservacoes->isChecked()) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("Tem que selecionar pelo menos uma opção !"));
        chkRosto->setFocus();
        return;
    }
    const int orientacao = chkConteudo->isChecked() && !chkRosto->isChecked() ? Paisagem : Retrato;

    margensZeroNovaPagina_ = false;
    cPrinter& prt = PrtFolha();
    prt.setPrintPageNumbers(false);
    // A4 is always at hand; should the job not open, Show says so.
    if (prt.Init(nullptr, QStringLiteral("Folha de Pagamentos a Fornecedores"), 0,
                 EC == 1 ? QStringLiteral("S") : QStringLiteral("P"), orientacao, ControloImpressao::PapelA4, false)
        == 0) {
        prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
        bool desenhou = false;
        if (chkRosto->isChecked()) {
            RostoFolhaA4(EC, MFolha, MTotal, XMes);
            desenhou = true;
        }
        if (chkConteudo->isChecked()) {
            if (desenhou) {
                prt.VSPrinter()->setOrientacao(Paisagem);
                prt.PNP();
            }
            ConteudoFolhaA4(EC, XRubricas);
            desenhou = true;
        }
        if (chkObservacoes->isChecked()) {
            if (desenhou) {
                prt.VSPrinter()->setOrientacao(Retrato);
                prt.PNP();
            }
            ObservacoesFolhaA4(EC, MFolha, MTotal, XRubricas);
        }
    }
    prt.Show(true, 4, true);
}
