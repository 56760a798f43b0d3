/*
 * Sets up the window of the balance by heading: a range of headings, a cost centre, a kind of
 * heading, a period and an optional split by cost centre. The controls are read in two places, by
 * descricao as text for the page header and by calculaLinhas as criteria for the figures, so a
 * change to a criterion usually touches both.
 */
#include "balances/ui/WLISBALPLA.h"

#include "balances/BalancetePlano.h"
#include "balances/ui/ImpressaoBalancetePlano.h"

#include "printing/CriterioListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Edatas.h"
#include "controls/SelOpta.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

#include <QCheckBox>
#include <QLineEdit>

WLISBALPLA* WLISBALPLA::abre()
{
    // Null goes back to the caller when there is no connection; otherwise the window becomes its
    // owner.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WLISBALPLA(std::move(ligacao)) : nullptr;
}

WLISBALPLA::WLISBALPLA(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("WLISBALPLA"), QStringLiteral("Balancete do Plano"), {9060, 4935}},
                          std::move(ligacao))
{
    const DescricaoPesquisa plano = ListasPesquisa::descricao(ListaPesquisa::Plano);
    // The pair that comes back fills both ends of the range at once, the first heading and then
    // the last, each with its own message for a code that does not exist.
    std::tie(RubricaInicial, RubricaFinal) =
        faixaRubricas({QStringLiteral("Da Rúbrica.:"), {}, QStringLiteral("&1"),
                       QStringLiteral("Rúbrica Inicial Inexistente...!"), plano},
                      {QStringLiteral("À Rúbrica..:"), {}, QStringLiteral("&2"),
                       QStringLiteral("Rúbrica Final Inexistente...!"), plano});
    CentroCusto = criterioCentroCusto({QStringLiteral("C.Custo..:"), QStringLiteral("Todos"), QStringLiteral("&3"), {},
                                       ListasPesquisa::descricao(ListaPesquisa::CentrosCusto)});
    // Each option is a key, a colon, its text and a semicolon. The key is what Chave() gives back,
    // so changing a letter here also affects the test for T in descricao and the kind passed to
    // the figures.
    L_TIPO = opcoes(QStringLiteral("Tipo de Rúbrica..:"),
                    QStringLiteral("T: Todas as contas;M: Só contas de movimento;B: Só Contas Base;"));
    L_TIPO->setObjectName(QStringLiteral("L_TIPO"));
    legendasPeriodo(QStringLiteral("Data Inicial.....:"), QStringLiteral("Data Final.:"));
    // A date that is not one sends the user back to the start of the period.
    txtDataFinal->setFocoRecusa(txtDataInicial);
    L_DIVIDE = caixa(QStringLiteral("Divisão por Centros de Custo"));
    L_DIVIDE->setObjectName(QStringLiteral("L_DIVIDE"));
    conclui();
}

bool WLISBALPLA::valida()
{
    // The checks run from left to right and stop at the first that fails, so the period is looked
    // at only when the three codes have been accepted.
    return exigeCodigo(RubricaInicial, QStringLiteral("Rúbrica Inicial não definida...! "))
           && exigeCodigo(RubricaFinal, QStringLiteral("Rúbrica Final não definida...! "))
           && exigeCodigo(CentroCusto, QStringLiteral("Centro de custo não definido...!")) && validaPeriodo();
}

bool WLISBALPLA::executa() { return executaListagem(); }

DescricaoListagem WLISBALPLA::descricao() const
{
    ImpressaoBalancetePlano::Cabecalho c;
    c.rubricaInicial = RubricaInicial->Codigo->text();
    c.rubricaFinal = RubricaFinal->Codigo->text();
    // The header shows every centre as an asterisk, and the same goes for the kind T below; M and
    // B are printed as they are.
    c.centroCusto = CentroCusto->todos() ? QStringLiteral("*") : CentroCusto->Codigo->text();
    const QString tipo = L_TIPO->Chave();
    c.tipo = tipo == u"T" ? QStringLiteral("*") : tipo;
    c.dataInicial = txtDataInicial->Conteudo();
    c.dataFinal = txtDataFinal->Conteudo();
    return ImpressaoBalancetePlano::descricao(windowTitle(), c);
}

std::vector<LinhaListagem> WLISBALPLA::calculaLinhas()
{
    BalancetePlano::Criterios c;
    c.rubricaInicial = RubricaInicial->Codigo->text();
    c.rubricaFinal = RubricaFinal->Codigo->text();
    // Left unset, the centre does not filter anything. The header's asterisk must not be passed
    // here, as it would be taken for a centre's code.
    if (!CentroCusto->todos())
        c.centroCusto = CentroCusto->Codigo->text();
    // The key goes on as chosen, T included, unlike in the header.
    c.tipo = L_TIPO->Chave();
    // These must be real days, or BalancetePlano::rubricas throws ErroBD before reading anything.
    c.dataInicial = dataInicial();
    c.dataFinal = dataFinal();
    c.divide = L_DIVIDE->isChecked();
    // The same kind goes to the figures and to the lines, so both work from one choice. An ErroBD
    // is not caught here.
    return ImpressaoBalancetePlano::linhas(BalancetePlano::rubricas(db(), c), c.tipo);
}
