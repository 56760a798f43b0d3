/*
 * Asks for a range of headings, a cost centre and a period, and prints the statement of the
 * headings in that range. executa calls ExecutaListagem itself and gives it a function that reads
 * the controls, queries the window's own connection and returns the finished listing. That
 * function does not check the values again, so it relies on valida having accepted them.
 */
#include "planlistings/ui/WLISEXTPLA.h"

#include "planlistings/ExtractoPlano.h"
#include "planlistings/ui/ImpressaoExtractoPlano.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

WLISEXTPLA* WLISEXTPLA::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WLISEXTPLA(std::move(ligacao)) : nullptr;
}

WLISEXTPLA::WLISEXTPLA(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("WLISEXTPLA"),
                           QStringLiteral("Extractos de Contas do Plano  (Orçam. / Executado)"), {9150, 4095}},
                          std::move(ligacao))
{
    // plano is a local description, so the new column title stays within this window. It has to be
    // changed before faixaRubricas, which receives it for both ends of the range.
    DescricaoPesquisa plano = ListasPesquisa::descricao(ListaPesquisa::Plano);
    plano.titulos[0] = QStringLiteral("Conta");
    // One call builds both ends, and std::tie unpacks the returned pair: start first, end second.
    std::tie(RubricaInicial, RubricaFinal) =
        faixaRubricas({QStringLiteral("Da Rúbrica.:"), {}, QStringLiteral("&1"),
                       QStringLiteral("Conta Inicial Inexistente...!"), plano},
                      {QStringLiteral("À Rúbrica..:"), {}, QStringLiteral("&2"),
                       QStringLiteral("Conta Final Inexistente...!"), plano});
    CentroCusto = criterioCentroCusto({QStringLiteral("&C.Custo..:"), QStringLiteral("Todos"), QStringLiteral("&3"),
                                       {}, ListasPesquisa::descricao(ListaPesquisa::CentrosCusto)});
    legendasPeriodo(QStringLiteral("Data Inicial...:"), QStringLiteral("Data Final.....:"));
    conclui();
}

bool WLISEXTPLA::valida()
{
    // Checked in the order start, end, cost centre, period; the first refusal ends the chain.
    return exigeCodigo(RubricaInicial, QStringLiteral("Conta Inicial não definida...! ")) &&
           exigeCodigo(RubricaFinal, QStringLiteral("Conta Final não definida...! ")) &&
           exigeCodigo(CentroCusto, QStringLiteral("Centro de custo não definido...!")) && validaPeriodo();
}

bool WLISEXTPLA::executa()
{
    // The criteria are read when the function runs, not when executa is entered. It captures this,
    // so the window and its connection must still exist at that point.
    return ExecutaListagem(job(), QStringLiteral("Extractos do Plano"), QStringLiteral("Tipo de Impressão Pretendida"),
                           [this]() -> std::optional<ListagemPreparada> {
                               ExtractoPlano::Criterios c;
                               c.rubricaInicial = RubricaInicial->codigo();
                               c.rubricaFinal = RubricaFinal->codigo();
                               // An empty code asks for every cost centre, whatever the box still
                               // holds; the heading gets its own form of the same choice from
                               // valorCabecalho.
                               c.centroCusto = CentroCusto->todos() ? QString() : CentroCusto->codigo();
                               c.dataInicial = dataInicial();
                               c.dataFinal = dataFinal();
                               const ImpressaoExtractoPlano::Cabecalho cabecalho{
                                   Configuracao::titulo(db()), CentroCusto->valorCabecalho(), textoPeriodo()};
                               return ImpressaoExtractoPlano::listagem(windowTitle(), cabecalho,
                                                                       ExtractoPlano::rubricas(db(), c));
                           });
}
