/*
 * Sets up the window that lists salary entries by heading, cost centre and period. The constructor
 * passes the captions and pick lists to the base class, keeps the two criteria it returns and then
 * closes the setup with conclui.
 */
#include "reports/ui/wlisord.h"

#include "controls/ChamadaGuardada.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

wlisord* wlisord::abre()
{
    // The window takes over this connection; without one, the caller gets null and nothing is
    // built.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new wlisord(std::move(ligacao)) : nullptr;
}

wlisord::wlisord(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("wlisord"), QStringLiteral("Listagem de Lançamentos de Ordenados"),
                           {9375, 3780}},
                          std::move(ligacao))
{
    Rubrica = criterioRubrica({QStringLiteral("Rúbrica:"), QStringLiteral("Todas"), QStringLiteral("&1"),
                               QStringLiteral("Rúbrica Inexistente...!"),
                               ListasPesquisa::descricao(ListaPesquisa::Plano)});
    CentroCusto = criterioCentroCusto({QStringLiteral("C.Custo:"), QStringLiteral("Todos"), QStringLiteral("&2"), {},
                                       ListasPesquisa::descricao(ListaPesquisa::CentrosCusto)});
    legendasPeriodo(QStringLiteral("Data Inicial..:"), QStringLiteral("Data Final..:"));
    conclui();
}
