/*
 * Sets up the budget journal's criteria window on JanelaListagemPlano: heading, cost centre, kind
 * of movement and period. The constructor only supplies captions, shortcuts and lookup
 * descriptions to the base class's builders, and keeps the controls in members.
 */
#include "reports/ui/WLISDIAPLA.h"

#include "controls/ChamadaGuardada.h"
#include "controls/SelOpta.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

WLISDIAPLA* WLISDIAPLA::abre()
{
    // The connection comes first; without it null is returned and nothing is built.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WLISDIAPLA(std::move(ligacao)) : nullptr;
}

WLISDIAPLA::WLISDIAPLA(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("WLISDIAPLA"), QStringLiteral("Listagem do Diário (Orçamento)"),
                           {9345, 4320}},
                          std::move(ligacao))
{
    Rubrica = criterioRubrica({QStringLiteral("Rúbrica.:"), QStringLiteral("&Todas"), QStringLiteral("&1"),
                               QStringLiteral("Conta Inexistente...!"),
                               ListasPesquisa::descricao(ListaPesquisa::Plano)});
    // The message slot is left empty here, unlike the heading's.
    CentroCusto = criterioCentroCusto({QStringLiteral("C.Custo:"), QStringLiteral("T&odos"), QStringLiteral("&2"),
                                       {}, ListasPesquisa::descricao(ListaPesquisa::CentrosCusto)});
    // Entries are "key: text;", with T standing for every kind of movement.
    l_tipo = opcoes(QStringLiteral("Tipo Movimento:"),
                    QStringLiteral("T: Todos;I: Orçamento Inicial;R: Movimentos de Reforço;A: Movimentos de "
                                   "Anulação;"));
    l_tipo->setObjectName(QStringLiteral("l_tipo"));
    legendasPeriodo(QStringLiteral("Data Inicial..:"), QStringLiteral("Data Final..:"));
    // Comes last, once all the criteria exist.
    conclui();
}
