/*
 * Lists the commitments still open over a period, filtered by heading, cost centre and supplier.
 * Each of the three criteria can be left open, and valida insists on a code for those that are
 * not. descricao and calculaLinhas then read the same controls, one for the text of the heading
 * and one for the query, so a new filter has to be added to both as well as to valida.
 */
#include "planlistings/ui/wliscat.h"

#include "planlistings/CativosEmAberto.h"
#include "planlistings/ui/ImpressaoCativosEmAberto.h"

#include "printing/CriterioListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Edatas.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

#include <QCheckBox>
#include <QLineEdit>

wliscat* wliscat::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new wliscat(std::move(ligacao)) : nullptr;
}

wliscat::wliscat(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("wliscat"), QStringLiteral("Listagem de cativos"), {9345, 4110}},
                          std::move(ligacao))
{
    Rubrica = criterioRubrica({QStringLiteral("Rúbrica.:"), QStringLiteral("&Todas"), QStringLiteral("&1"),
                               QStringLiteral("Rúbrica Inexistente...!"),
                               ListasPesquisa::descricao(ListaPesquisa::Plano)});
    CentroCusto = criterioCentroCusto({QStringLiteral("C.Custo:"), QStringLiteral("T&odos"), QStringLiteral("&2"), {},
                                       ListasPesquisa::descricao(ListaPesquisa::CentrosCusto)});
    // This replaces the name on the criterion's own box, so code that looks the control up by name
    // must use l_todos.
    CentroCusto->chkTodos->setObjectName(QStringLiteral("l_todos"));
    Fornecedor = criterioFornecedor({QStringLiteral("Fornec.:"), QStringLiteral("To&dos"), QStringLiteral("&3"),
                                     QStringLiteral("Fornecedor Inexistente !"),
                                     ListasPesquisa::descricao(ListaPesquisa::FornecedoresFiltro)});
    legendasPeriodo(QStringLiteral("Data Inicial..:"), QStringLiteral("Data Final..:"));
    txtDataInicial->setObjectName(QStringLiteral("l_datai"));
    txtDataFinal->setObjectName(QStringLiteral("l_dataf"));
    // Either date refused sends the user back to the start of the period.
    txtDataFinal->setFocoRecusa(txtDataInicial);
    conclui();
}

bool wliscat::valida()
{
    // The heading is tested before the cost centre, and a refusal of either returns before the
    // supplier and the dates are looked at.
    if (!exigeCodigo(Rubrica, QStringLiteral("Rúbrica não definida...!")) ||
        !exigeCodigo(CentroCusto, QStringLiteral("Centro de custo não definido...!")))
        return false;
    // The zeros the padding makes of nothing are no supplier.
    if (!Fornecedor->todos() && (Fornecedor->codigo().isEmpty() || Fornecedor->codigo() == u"00000000")) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Fornecedor não definido...!"));
        Fornecedor->Codigo->setFocus();
        return false;
    }
    // The period comes last, so its result is the answer once the three codes have passed.
    return validaPeriodo();
}

DescricaoListagem wliscat::descricao() const
{
    ImpressaoCativosEmAberto::Cabecalho c;
    // valorCabecalho gives the heading's form of each choice, so the all case needs no branch here
    // as it does in calculaLinhas.
    c.rubrica = Rubrica->valorCabecalho();
    c.centroCusto = CentroCusto->valorCabecalho();
    c.fornecedor = Fornecedor->valorCabecalho();
    c.dataInicial = txtDataInicial->Conteudo();
    c.dataFinal = txtDataFinal->Conteudo();
    return ImpressaoCativosEmAberto::descricao(windowTitle(), c);
}

std::vector<LinhaListagem> wliscat::calculaLinhas()
{
    CativosEmAberto::Criterios c;
    // An empty string means no filter. A criterion that is not set to all but has no code would
    // look the same to the query and list everything, which is why valida has to refuse it first.
    c.rubrica = Rubrica->todos() ? QString() : Rubrica->codigo();
    c.centroCusto = CentroCusto->todos() ? QString() : CentroCusto->codigo();
    c.fornecedor = Fornecedor->todos() ? QString() : Fornecedor->codigo();
    c.dataInicial = dataInicial();
    c.dataFinal = dataFinal();
    return ImpressaoCativosEmAberto::linhas(CativosEmAberto::cativos(db(), c));
}

bool wliscat::executa() { return executaListagem(); }
