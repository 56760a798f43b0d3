/*
 * Lists the chart of headings with budget figures for a range, a cost centre choice, a kind of
 * heading and a period. Two controls depend on each other: the split by cost centre follows the
 * box that asks for all of them, and calculaLinhas relies on that link when it reads the split.
 * The heading and the query are built separately from the same controls, and they write the open
 * choices differently.
 */
#include "planlistings/ui/wlisorca.h"

#include "planlistings/PlanoOrcamento.h"
#include "planlistings/ui/ImpressaoPlanoOrcamento.h"

#include "printing/CriterioListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Edatas.h"
#include "controls/SelOpta.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

#include <QCheckBox>
#include <QLineEdit>

wlisorca* wlisorca::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new wlisorca(std::move(ligacao)) : nullptr;
}

wlisorca::wlisorca(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("wlisorca"), QStringLiteral("Listagem do Plano (Orçamento)"), {9135, 5115}},
                          std::move(ligacao))
{
    // Both descriptions are local and are retitled before the criteria receive them, so the new
    // column titles apply to the searches of this window.
    DescricaoPesquisa plano = ListasPesquisa::descricao(ListaPesquisa::Plano);
    plano.titulos[1] = QStringLiteral("Título");
    DescricaoPesquisa centros = ListasPesquisa::descricao(ListaPesquisa::CentrosCusto);
    centros.titulos[0] = QStringLiteral("CÓDIGO");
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
        // Unticking all clears the split as well as disabling it; disabling alone would leave it
        // ticked, and calculaLinhas would still ask for a split of one cost centre. While all is
        // ticked the user may clear the split, but ticking all afresh sets it again.
        L_DIVIDE->setChecked(todos);
        L_DIVIDE->setEnabled(todos);
    });
    conclui();
}

bool wlisorca::valida()
{
    // The range must have both ends, then come the cost centre and the period. The first check to
    // fail stops the rest, and this chain does not compare the two ends.
    return exigeCodigo(RubricaInicial, QStringLiteral("Rúbrica Inicial não definida...! "))
           && exigeCodigo(RubricaFinal, QStringLiteral("Rúbrica Final não definida...! "))
           && exigeCodigo(CentroCusto, QStringLiteral("Centro de custo não definido...!")) && validaPeriodo();
}

bool wlisorca::executa() { return executaListagem(); }

DescricaoListagem wlisorca::descricao() const
{
    ImpressaoPlanoOrcamento::Cabecalho c;
    c.rubricaInicial = RubricaInicial->Codigo->text();
    c.rubricaFinal = RubricaFinal->Codigo->text();
    c.centroCusto = CentroCusto->todos() ? QStringLiteral("*") : CentroCusto->Codigo->text();
    const QString tipo = l_tipo->Chave();
    // The heading writes T as *, while M and B appear as their own letters.
    c.tipo = tipo == u"T" ? QStringLiteral("*") : tipo;
    c.dataInicial = txtDataInicial->Conteudo();
    c.dataFinal = txtDataFinal->Conteudo();
    return ImpressaoPlanoOrcamento::descricao(windowTitle(), c);
}

std::vector<LinhaListagem> wlisorca::calculaLinhas()
{
    PlanoOrcamento::Criterios c;
    c.rubricaInicial = RubricaInicial->Codigo->text();
    c.rubricaFinal = RubricaFinal->Codigo->text();
    // Without a single cost centre the field keeps its initial value, where the heading would show
    // *.
    if (!CentroCusto->todos())
        c.centroCusto = CentroCusto->Codigo->text();
    c.tipo = l_tipo->Chave();
    c.dataInicial = dataInicial();
    c.dataFinal = dataFinal();
    // This needs no test of the cost centre, since the handler in the constructor clears the box
    // when all is unticked.
    c.divide = L_DIVIDE->isChecked();
    // The kind is used twice, to choose the headings and again to lay out the rows. Both take the
    // raw key, so every kind is T here and not the * of the heading.
    return ImpressaoPlanoOrcamento::linhas(PlanoOrcamento::rubricas(db(), c), c.tipo);
}
