#include "reports/ui/wlisorca.h"

#include "printing/CriterioListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/SelOpta.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

#include <QCheckBox>

wlisorca* wlisorca::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new wlisorca(std::move(ligacao)) : nullptr;
}

wlisorca::wlisorca(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("wlisorca"), QStringLiteral("Listagem do Plano (Orçamento)"), {9135, 5115}},
                          std::move(ligacao))
{
    DescricaoPesquisa plano = ListasPesquisa::descricao(ListaPesquisa::Plano);
    // Changes one title and keeps the list's others. The index relies on the list having at least
    // two columns.
    plano.titulos[1] = QStringLiteral("Título");
    DescricaoPesquisa centros = ListasPesquisa::descricao(ListaPesquisa::CentrosCusto);
    centros.titulos[0] = QStringLiteral("CÓDIGO");
    // The base class returns the two ends as a pair, initial first. Both use the same pick list
    // and differ in label, shortcut and message.
    std::tie(RubricaInicial, RubricaFinal) =
        faixaRubricas({QStringLiteral("Da Rúbrica.:"), {}, QStringLiteral("&1"),
                       QStringLiteral("Conta Inicial Inexistente...!"), plano},
                      {QStringLiteral("À Rúbrica..:"), {}, QStringLiteral("&2"),
                       QStringLiteral("Conta Final Inexistente...!"), plano});
    CentroCusto = criterioCentroCusto(
        {QStringLiteral("C.Custo..:"), QStringLiteral("&Todos"), QStringLiteral("&3"), {}, centros});
    l_tipo = opcoes(QStringLiteral("Tipo de Rúbrica..:"),
                    QStringLiteral("T: Todas as contas;M: Só contas de movimento;B: Só Contas Base;"));
    l_tipo->setObjectName(QStringLiteral("l_tipo"));
    legendasPeriodo(QStringLiteral("Data Inicial.....:"), QStringLiteral("Data Final.:"));
    L_DIVIDE = caixa(QStringLiteral("&Divisão por Centros de Custo"));
    L_DIVIDE->setObjectName(QStringLiteral("L_DIVIDE"));
    // The split by cost centre is offered only when every cost centre is
    // listed, and ticking "&Todos" ticks it again.
    connect(CentroCusto->chkTodos, &QCheckBox::toggled, L_DIVIDE, [this](bool todos) {
        L_DIVIDE->setChecked(todos);
        L_DIVIDE->setEnabled(todos);
    });
    // Called last, when the criteria and the period captions are in place.
    conclui();
}
