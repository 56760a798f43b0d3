/*
 * Lets the user select supplier invoices and prints them as a day book, either by date or grouped
 * by heading. The check box picks the form in executa, and both forms end in imprimeDiario, which
 * calculates the rows and prepares the pages. criterios and cabecalhoPagina read the same
 * controls, one for the query and one for the page header, so a new criterion has to be added to
 * both.
 */
#include "ledger/ui/WDiarioF.h"

#include "ledger/DiarioFornecedores.h"
#include "ledger/ui/ImpressaoDiarioFornecedores.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "controls/SelOpta.h"
#include "core/Ligacao.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

WDiarioF* WDiarioF::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WDiarioF(std::move(ligacao)) : nullptr;
}

WDiarioF::WDiarioF(std::unique_ptr<Ligacao> ligacao)
    : JanelaFornecedores({QStringLiteral("WDiarioF"), QStringLiteral("Diario de Movimentos Fornecedores (Facturas)"),
                          {8310, 4875}, QStringLiteral("Diário de Facturas Fornecedores")},
                         std::move(ligacao))
{
    Fornecedor = criterioFornecedor(QStringLiteral("Todos os F&ornecedores existentes"), 0);
    Tipo = criterioTipo();
    Rubrica = criterioRubrica();
    CentroCusto = criterioCentroCusto();
    FiltroTeclado::ignoraEsc(Fornecedor->chkTodos);

    auto* linha = new QWidget;
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    Situacao = new SelOpta(linha);
    Situacao->setObjectName(QStringLiteral("Situacao"));
    // Each entry is a key, a colon and its text, closed by a semicolon. The key "*" is tested in
    // criterios, where it means no restriction; the others are passed on as they are.
    Situacao->setLISTA(QStringLiteral(
        "*:Todas as Situações;A:Aguarda Processamento;P:Processada;T:Não Processada mas Incluida na Folha;"));
    auto* rotulo = new QLabel(QStringLiteral("&Situação da Factura"), linha);
    // A label takes no focus, so its shortcut, Alt+S, moves to the list instead.
    rotulo->setBuddy(Situacao);
    l->addWidget(rotulo);
    l->addWidget(Situacao, 1);
    acrescentaLinha(linha);
    // Made without a parent: acrescentaLinha gives it to the window. Being added second, it stands
    // below the situation row.
    chkImpNomeObs =
        new QCheckBox(QStringLiteral("Imprimir Nome Fornecedor e Observações , agrupado por Rúbricas"));
    chkImpNomeObs->setObjectName(QStringLiteral("chkImpNomeObs"));
    acrescentaLinha(chkImpNomeObs);
    // Overrides the name Imprimir set by the base constructor, which has already run.
    cmdImprimir->setObjectName(QStringLiteral("Command1"));
    // Only the window's own controls need this here; those of the criteria were tagged as they
    // were added.
    marca({Situacao, chkImpNomeObs});
}

bool WDiarioF::executa() { return chkImpNomeObs->isChecked() ? ImpDiaF2() : ImpDiaF(); }

bool WDiarioF::ImpDiaF() { return imprimeDiario(false); }

bool WDiarioF::ImpDiaF2() { return imprimeDiario(true); }

bool WDiarioF::imprimeDiario(bool porRubrica)
{
    // The criteria are read once the destination is chosen.
    return ExecutaListagem(job(), tituloPergunta(), mensagemPergunta(), [&]() -> std::optional<ListagemPreparada> {
        using namespace ImpressaoDiarioFornecedores;
        // Stays empty until a calculation has something to print, so one test after the branches
        // gives the warning for both forms. Returning it empty leaves nothing to print.
        std::optional<ListagemPreparada> listagem;
        if (porRubrica) {
            // The two calculations return different types, so each result stays in its branch,
            // next to the description and rows made for it.
            const auto r = DiarioFornecedores::porRubrica(db(), criterios());
            if (!r.semRegistos)
                listagem = ListagemPreparada{descricaoPorRubrica(cabecalhoPagina()), linhasPorRubrica(r)};
        } else {
            const auto r = DiarioFornecedores::porData(db(), criterios());
            if (!r.semRegistos)
                listagem = ListagemPreparada{descricaoPorData(cabecalhoPagina()), linhasPorData(r)};
        }
        if (!listagem)
            avisaSemRegistos();
        return listagem;
    });
}

DiarioFornecedores::Criterios WDiarioF::criterios() const
{
    DiarioFornecedores::Criterios c;
    c.fornecedor = filtro(Fornecedor);
    c.tipo = filtro(Tipo);
    c.centroCusto = filtro(CentroCusto);
    c.rubrica = filtro(Rubrica);
    // With "*" the field stays unset and every situation is taken; with "P" only that key is
    // passed on.
    if (const QString situacao = Situacao->Chave(); situacao != u"*")
        c.situacao = situacao;
    c.dataInicial = dataInicial();
    c.dataFinal = dataFinal();
    return c;
}

ImpressaoDiarioFornecedores::Cabecalho WDiarioF::cabecalhoPagina()
{
    ImpressaoDiarioFornecedores::Cabecalho c;
    c.entidade = entidade();
    c.tipo = cabecalho(Tipo);
    c.fornecedor = cabecalho(Fornecedor);
    c.rubrica = cabecalho(Rubrica);
    c.centroCusto = cabecalho(CentroCusto);
    // Here the "*" is kept, matching what cabecalho returns for a ticked criterion.
    c.situacao = Situacao->Chave();
    // The header takes the text of the date fields, while criterios takes the period from
    // dataInicial and dataFinal.
    c.dataInicial = txtDataInicial->Conteudo();
    c.dataFinal = txtDataFinal->Conteudo();
    return c;
}
