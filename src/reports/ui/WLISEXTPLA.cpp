/*
 * Sets up the criteria window of the plan account statements: a first and a last heading, a cost
 * centre and a period. The base class builds the controls from the captions and lookup
 * descriptions given here.
 */
#include "reports/ui/WLISEXTPLA.h"

#include "controls/ChamadaGuardada.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

WLISEXTPLA* WLISEXTPLA::abre()
{
    // Returns null without building the window when no connection is obtained.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WLISEXTPLA(std::move(ligacao)) : nullptr;
}

WLISEXTPLA::WLISEXTPLA(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("WLISEXTPLA"),
                           QStringLiteral("Extractos de Contas do Plano  (Orçam. / Executado)"), {9150, 4095}},
                          std::move(ligacao))
{
    // Held in a local object so its first title can read "Conta" for both ends of the range.
    DescricaoPesquisa plano = ListasPesquisa::descricao(ListaPesquisa::Plano);
    plano.titulos[0] = QStringLiteral("Conta");
    // The pair comes back in call order, first heading then last; tie stores each in its member.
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
