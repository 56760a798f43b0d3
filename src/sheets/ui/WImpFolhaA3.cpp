#include "sheets/ui/WImpFolha.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/PapeisImpressora.h"
#include "printing/cPrinter.h"
#include "sheets/RostoFolha.h"
#include "sheets/ui/ModeloObservacoes.h"
#include "sheets/ui/ModeloRosto.h"

#include <QCheckBox>

namespace {

// The sides the user can ask for.
constexpr int16_t LadoNenhum = 0;
constexpr int16_t LadoRosto = 1;

const QString SemPapelA3 = QStringLiteral("A impressora definida não permite Papel A3");

} // namespace

// The A3 driver of a supplier sheet, on A3 landscape on PrtFolha.
void WImpFolha::ImpFolhaA3(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                           const CCRubricas& XRubricas)
{
    margensZeroNovaPagina_ = false;
    // Preview and PDF need no printer; paper does, and it must take A3.
    if (EC != 1 && !PapeisImpressora::predefinidaPermite(QPageSize::A3)) {
        Dialogo::mensagem(Dialogo::Icone::Critico, SemPapelA3);
        return;
    }
    cPrinter& prt = PrtFolha();
    prt.setPrintPageNumbers(false);
    if (prt.Init(nullptr, QStringLiteral("Folha de Pagamentos a Fornecedores"), 0,
                 EC == 1 ? QStringLiteral("S") : QStringLiteral("P"), 1, ControloImpressao::PapelA3, false)
        == -1) {
        Dialogo::mensagem(Dialogo::Icone::Critico, SemPapelA3);
        return;
    }
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    margensZeroNovaPagina_ = chkIgnoraMargens->isChecked();
    if (margensZeroNovaPagina_)
        prt.SetMargens(0, 0, 0, 0, 0, 0);

    // A sheet whose lines cannot be read is taken as one without
    // withholdings (the error has been shown).
    if (calculaGuardado([&] { return RostoFolha::temDescontos(ligacao_->db(), MFolha); }).value_or(false)) {
        ImpFolhaA3Descontos(EC, MFolha, MTotal, XMes, XRubricas);
    } else {
        LadosA3(EC, XRubricas, [&] {
            // The left half first: heading rows beyond the cover's room go on
            // to the right half of the next page.
            if (const std::optional<ObservacoesImpressas> o = LeObservacoes(MFolha, XRubricas))
                DesenhaObservacoes(ModeloObservacoes::A3(), *o, MTotal, std::nullopt);
            if (const std::optional<RostoFolha> v = LeRosto(MFolha))
                DesenhaRosto(ModeloRosto::A3(), *v, MFolha, MTotal, XMes);
        });
    }
    prt.Show(true, 4, true);
    margensZeroNovaPagina_ = false;
}

void WImpFolha::ImpFolhaA3Descontos(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                                    const CCRubricas& XRubricas)
{
    LadosA3(EC, XRubricas, [&] {
        // The net line puts in words the net of the cover: the gross less
        // the withholdings it prints.
        const std::optional<RostoFolha> v = LeRosto(MFolha);
        std::optional<Montante> liquido;
        if (v)
            liquido = MTotal - v->totalDescontos;
        if (const std::optional<ObservacoesImpressas> o = LeObservacoes(MFolha, XRubricas))
            DesenhaObservacoes(ModeloObservacoes::A3ComDescontos(), *o, MTotal, liquido);
        if (v)
            DesenhaRosto(ModeloRosto::A3ComDescontos(), *v, MFolha, MTotal, XMes);
    });
}

void WImpFolha::LadosA3(int16_t EC, const CCRubricas& XRubricas, const std::function<void()>& ladoRosto)
{
    int16_t lado = LadoRosto;
    if (!ImpressaoDuplex) {
        Alerta.Titulo = QStringLiteral("Imprimir");
        Alerta.Messa = QStringLiteral("Tipo de Impressão Pretendida ?");
        Alerta.Opcao1 = QStringLiteral("Rosto e Observações");
        Alerta.Opcao2 = QStringLiteral("Movimentos e Valores");
        lado = Alerta.DoAlert();
    }
    if (lado == LadoNenhum) {
        // The empty job is shown, never sent to a printer.
        PrtFolha().mostraNoEcran();
        return;
    }
    if (lado == LadoRosto) {
        ladoRosto();
        if (!ImpressaoDuplex)
            return;
        NovaPagina();
    }
    ConteudoFolhaA3(EC, XRubricas);
}
