/*
 * Prints a supplier sheet as one A4 job holding the parts ticked in the options, in the fixed
 * order cover, detail, observations. imprime opens the job, turns the paper between parts and lets
 * each part's method draw from the current page. The values come already read, and a cover or
 * observations part without its values draws nothing.
 */
#include "sheets/ui/ImpressaoFolhaA4.h"

#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "sheets/ui/ImpressaoConteudoA4.h"
#include "sheets/ui/ImpressaoObservacoes.h"
#include "sheets/ui/ImpressaoRosto.h"
#include "sheets/ui/ModeloObservacoes.h"
#include "sheets/ui/ModeloRosto.h"

namespace {
constexpr int Retrato = 0;
constexpr int Paisagem = 1;
} // namespace

ImpressaoFolhaA4::ImpressaoFolhaA4(cPrinter& prt, const OpcoesImpressaoFolha& opcoes,
                                   const ValoresFolhaImpressa& valores, int16_t origemX, int16_t origemY)
    : prt_(prt)
    , opcoes_(opcoes)
    , valores_(valores)
    , origemX_(origemX)
    , origemY_(origemY)
{
}

void ImpressaoFolhaA4::imprime(int16_t EC, const CCRubricas& arvore)
{
    // The job opens in the orientation of its first ticked part: detail and observations without a
    // cover open in landscape, cover and detail open in portrait and turn later.
    const int orientacao = opcoes_.conteudo && !opcoes_.rosto ? Paisagem : Retrato;
    prt_.setPrintPageNumbers(false);
    // A4 is always at hand; should the job not open, Show says so.
    if (prt_.Init(nullptr, QStringLiteral("Folha de Pagamentos a Fornecedores"), 0,
                  EC == 1 ? QStringLiteral("S") : QStringLiteral("P"), orientacao, ControloImpressao::PapelA4, false)
        == 0) {
        prt_.PFill(1, 0, 0xFFFFFF, 0, 0.1);
        bool desenhou = false;
        if (opcoes_.rosto) {
            RostoFolhaA4();
            desenhou = true;
        }
        if (opcoes_.conteudo) {
            if (desenhou) {
                // Set before PNP so that the new page takes it. When the detail comes first, the
                // job is already in landscape and on its first page.
                prt_.VSPrinter()->setOrientacao(Paisagem);
                prt_.PNP();
            }
            ConteudoFolhaA4(arvore);
            desenhou = true;
        }
        if (opcoes_.observacoes) {
            if (desenhou) {
                prt_.VSPrinter()->setOrientacao(Retrato);
                prt_.PNP();
            }
            ObservacoesFolhaA4();
        }
    }
    prt_.Show(true, 4, true);
}

void ImpressaoFolhaA4::RostoFolhaA4()
{
    // Tests whether temDescontos is known, not whether it is true: a known false still prints the
    // plain cover.
    if (!valores_.temDescontos || !valores_.rosto)
        return;
    ImpressaoRosto(prt_, false)
        .imprime(*valores_.temDescontos ? ModeloRosto::A4ComDescontos() : ModeloRosto::A4(), *valores_.rosto,
                 valores_.configura, valores_.folha, valores_.total, valores_.meses, opcoes_.contaCompleta);
}

void ImpressaoFolhaA4::ConteudoFolhaA4(const CCRubricas& arvore)
{
    ImpressaoConteudoA4(prt_, opcoes_, valores_.configura, origemX_, origemY_).imprime(arvore);
}

void ImpressaoFolhaA4::ObservacoesFolhaA4()
{
    if (!valores_.observacoes)
        return;
    const ObservacoesImpressas& o = *valores_.observacoes;
    // The net of a sheet with withholdings, from its own lines.
    std::optional<Montante> liquido;
    // Without withholdings liquido stays empty and the net line is left out. With a total of
    // 1000.00 and withholdings of 115.00 it is 885.00.
    if (o.temDescontos)
        liquido = (valores_.total - o.descontos).arredonda(2);
    ImpressaoObservacoes(prt_, false).imprime(ModeloObservacoes::A4(), o, valores_.total, liquido);
}
