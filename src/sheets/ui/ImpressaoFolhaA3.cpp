#include "sheets/ui/ImpressaoFolhaA3.h"

#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "sheets/ui/ImpressaoConteudoA3.h"
#include "sheets/ui/ImpressaoObservacoes.h"
#include "sheets/ui/ImpressaoRosto.h"
#include "sheets/ui/ModeloObservacoes.h"
#include "sheets/ui/ModeloRosto.h"
#include "sheets/ui/NovaPaginaFolha.h"

ImpressaoFolhaA3::ImpressaoFolhaA3(cPrinter& prt, const OpcoesImpressaoFolha& opcoes,
                                   const ValoresFolhaImpressa& valores)
    : prt_(prt)
    , opcoes_(opcoes)
    , valores_(valores)
{
}

bool ImpressaoFolhaA3::abre(int16_t EC)
{
    prt_.setPrintPageNumbers(false);
    if (prt_.Init(nullptr, QStringLiteral("Folha de Pagamentos a Fornecedores"), 0,
                  EC == 1 ? QStringLiteral("S") : QStringLiteral("P"), 1, ControloImpressao::PapelA3, false)
        == -1)
        return false;
    prt_.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    if (opcoes_.ignoraMargens)
        prt_.SetMargens(0, 0, 0, 0, 0, 0);
    return true;
}

void ImpressaoFolhaA3::imprime(Lado lado, bool duplex, const CCRubricas& arvore)
{
    if (duplex)
        lado = Rosto;
    if (lado == Nenhum) {
        // The empty job is shown, never sent to a printer.
        prt_.mostraNoEcran();
    } else if (lado != Rosto) {
        ImpressaoConteudoA3(prt_, opcoes_, valores_.configura).imprime(arvore);
    } else {
        ladoRosto();
        if (duplex) {
            novaPaginaFolha(prt_, opcoes_.ignoraMargens);
            ImpressaoConteudoA3(prt_, opcoes_, valores_.configura).imprime(arvore);
        }
    }
    prt_.Show(true, 4, true);
}

void ImpressaoFolhaA3::ladoRosto()
{
    const ValoresFolhaImpressa& v = valores_;
    // A sheet whose lines could not be read is taken as one without
    // withholdings.
    const bool descontos = v.temDescontos.value_or(false);
    // The net line puts in words the net of the cover: the gross less the
    // withholdings it prints.
    std::optional<Montante> liquido;
    if (descontos && v.rosto)
        liquido = v.total - v.rosto->totalDescontos;
    // The left half first: heading rows beyond the cover's room go on to the
    // right half of the next page.
    if (v.observacoes)
        ImpressaoObservacoes(prt_, opcoes_.ignoraMargens)
            .imprime(descontos ? ModeloObservacoes::A3ComDescontos() : ModeloObservacoes::A3(), *v.observacoes,
                     v.total, liquido);
    if (v.rosto)
        ImpressaoRosto(prt_, opcoes_.ignoraMargens)
            .imprime(descontos ? ModeloRosto::A3ComDescontos() : ModeloRosto::A3(), *v.rosto, v.configura, v.folha,
                     v.total, v.meses, opcoes_.contaCompleta);
}
