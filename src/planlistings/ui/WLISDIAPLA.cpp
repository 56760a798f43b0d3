/*
 * Gathers the filters for a listing of budget movements and turns them into a heading and rows.
 * The constructor builds the criteria, valida refuses an incomplete set, and executa hands over to
 * the shared executaListagem, with descricao and calculaLinhas supplying the two parts of the
 * print. Both read the same controls, but the heading takes display text while the rows take query
 * values.
 */
#include "planlistings/ui/WLISDIAPLA.h"

#include "planlistings/DiarioOrcamento.h"
#include "planlistings/ui/ImpressaoDiarioOrcamento.h"

#include "printing/CriterioListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Edatas.h"
#include "controls/SelOpta.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

#include <QLineEdit>

WLISDIAPLA* WLISDIAPLA::abre()
{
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
    CentroCusto = criterioCentroCusto({QStringLiteral("C.Custo:"), QStringLiteral("T&odos"), QStringLiteral("&2"),
                                       {}, ListasPesquisa::descricao(ListaPesquisa::CentrosCusto)});
    l_tipo = opcoes(QStringLiteral("Tipo Movimento:"),
                    QStringLiteral("T: Todos;I: Orçamento Inicial;R: Movimentos de Reforço;A: Movimentos de "
                                   "Anulação;"));
    l_tipo->setObjectName(QStringLiteral("l_tipo"));
    legendasPeriodo(QStringLiteral("Data Inicial..:"), QStringLiteral("Data Final..:"));
    conclui();
}

// The && chain runs heading, cost centre, period and stops at the first refusal, so a later check
// does not run while an earlier one fails.
bool WLISDIAPLA::valida()
{
    return exigeCodigo(Rubrica, QStringLiteral("Conta não definida...!"))
           && exigeCodigo(CentroCusto, QStringLiteral("Centro de custo não definido...!")) && validaPeriodo();
}

bool WLISDIAPLA::executa() { return executaListagem(); }

DescricaoListagem WLISDIAPLA::descricao() const
{
    ImpressaoDiarioOrcamento::Cabecalho c;
    c.rubrica = Rubrica->todos() ? QStringLiteral("*") : Rubrica->Codigo->text();
    c.centroCusto = CentroCusto->todos() ? QStringLiteral("*") : CentroCusto->Codigo->text();
    const QString tipo = l_tipo->Chave();
    // The key T, every kind, is shown as * like the other open criteria; another key is shown as
    // it stands, so R stays R.
    c.tipo = tipo == u"T" ? QStringLiteral("*") : tipo;
    c.dataInicial = txtDataInicial->Conteudo();
    c.dataFinal = txtDataFinal->Conteudo();
    return ImpressaoDiarioOrcamento::descricao(windowTitle(), c);
}

std::vector<LinhaListagem> WLISDIAPLA::calculaLinhas()
{
    DiarioOrcamento::Criterios c;
    // With all headings asked for, the criterion keeps its initial value and a code still in the
    // box is ignored. The cost centre works the same way.
    if (!Rubrica->todos())
        c.rubrica = Rubrica->Codigo->text();
    if (!CentroCusto->todos())
        c.centroCusto = CentroCusto->Codigo->text();
    // The query gets the key unchanged: T stays T here, although the heading shows it as *.
    c.tipo = l_tipo->Chave();
    c.dataInicial = dataInicial();
    c.dataFinal = dataFinal();
    return ImpressaoDiarioOrcamento::linhas(DiarioOrcamento::movimentos(db(), c));
}
