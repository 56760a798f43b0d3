/*
 * Lists salary entries for one heading or all and one cost centre or all, over a period. The
 * choices pass through valida, then reach the print by two routes: descricao turns them into
 * heading text and calculaLinhas into query criteria. executa adds no step of its own and leaves
 * the run to the shared executaListagem.
 */
#include "planlistings/ui/wlisord.h"

#include "planlistings/DiarioOrdenados.h"
#include "planlistings/ui/ImpressaoDiarioOrdenados.h"

#include "printing/CriterioListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Edatas.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

wlisord* wlisord::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new wlisord(std::move(ligacao)) : nullptr;
}

wlisord::wlisord(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("wlisord"), QStringLiteral("Listagem de Lançamentos de Ordenados"),
                           {9375, 3780}},
                          std::move(ligacao))
{
    // The criteria and the period captions are set up before conclui, which closes the
    // construction.
    Rubrica = criterioRubrica({QStringLiteral("Rúbrica:"), QStringLiteral("Todas"), QStringLiteral("&1"),
                               QStringLiteral("Rúbrica Inexistente...!"),
                               ListasPesquisa::descricao(ListaPesquisa::Plano)});
    CentroCusto = criterioCentroCusto({QStringLiteral("C.Custo:"), QStringLiteral("Todos"), QStringLiteral("&2"), {},
                                       ListasPesquisa::descricao(ListaPesquisa::CentrosCusto)});
    legendasPeriodo(QStringLiteral("Data Inicial..:"), QStringLiteral("Data Final..:"));
    conclui();
}

bool wlisord::valida()
{
    // Heading, cost centre and period are tested in that order, and the first refusal skips the
    // others.
    return exigeCodigo(Rubrica, QStringLiteral("Rúbrica não definida...!")) &&
           exigeCodigo(CentroCusto, QStringLiteral("Centro de custo não definido...!")) && validaPeriodo();
}

DescricaoListagem wlisord::descricao() const
{
    ImpressaoDiarioOrdenados::Cabecalho c;
    c.rubrica = Rubrica->valorCabecalho();
    c.centroCusto = CentroCusto->valorCabecalho();
    // The heading takes the dates as the text of the fields; the query takes them from dataInicial
    // and dataFinal instead.
    c.dataInicial = txtDataInicial->Conteudo();
    c.dataFinal = txtDataFinal->Conteudo();
    return ImpressaoDiarioOrdenados::descricao(windowTitle(), c);
}

std::vector<LinhaListagem> wlisord::calculaLinhas()
{
    DiarioOrdenados::Criterios c;
    // All becomes an empty string, so a code left in the box does not narrow the query.
    c.rubrica = Rubrica->todos() ? QString() : Rubrica->codigo();
    c.centroCusto = CentroCusto->todos() ? QString() : CentroCusto->codigo();
    c.dataInicial = dataInicial();
    c.dataFinal = dataFinal();
    return ImpressaoDiarioOrdenados::linhas(DiarioOrdenados::lancamentos(db(), c));
}

bool wlisord::executa() { return executaListagem(); }
