/*
 * Lets the user choose criteria for the supplier movements journal and prints it by date or
 * grouped by heading. The constructor adds its criteria to those of JanelaFornecedores; executa
 * picks the layout from the check box, and both layouts go through imprimeDiario. That method
 * reads the fields, runs the matching query and pairs a page description with its lines. The same
 * fields are read twice, as query filters and as page header text, so a new criterion belongs in
 * both places.
 */
#include "reports/ui/WDiarioF.h"

#include "reports/DiarioFornecedores.h"
#include "reports/ui/ImpressaoDiarioFornecedores.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "controls/SelOpta.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "core/Sql.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>

namespace {

// Shared by both layouts when the query finds nothing to print.
const QString SemRegistos = QStringLiteral("Não existem Registos nestas Condições !");

} // namespace

WDiarioF* WDiarioF::abre()
{
    // The connection is obtained before the window is built: without one the caller gets null and
    // no window exists. Otherwise the window takes ownership of it.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WDiarioF(std::move(ligacao)) : nullptr;
}

WDiarioF::WDiarioF(std::unique_ptr<Ligacao> ligacao)
    : JanelaFornecedores(QStringLiteral("WDiarioF"), QStringLiteral("Diario de Movimentos Fornecedores (Facturas)"),
                         {8310, 4875}, std::move(ligacao))
{
    // The supplier, kind, heading and cost centre criteria are made by the base class; the members
    // keep them for filtro and cabecalho to read later.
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
    // Each entry is "key:text;". Chave() gives back the key, so these letters are the values the
    // query filters by, and "*" stands for no filter.
    Situacao->setLISTA(QStringLiteral(
        "*:Todas as Situações;A:Aguarda Processamento;P:Processada;T:Não Processada mas Incluida na Folha;"));
    auto* rotulo = new QLabel(QStringLiteral("&Situação da Factura"), linha);
    // The buddy makes Alt+S on the label move the focus to the option list, which has no caption
    // of its own.
    rotulo->setBuddy(Situacao);
    l->addWidget(rotulo);
    l->addWidget(Situacao, 1);
    acrescentaLinha(linha);
    chkImpNomeObs =
        new QCheckBox(QStringLiteral("Imprimir Nome Fornecedor e Observações , agrupado por Rúbricas"));
    chkImpNomeObs->setObjectName(QStringLiteral("chkImpNomeObs"));
    acrescentaLinha(chkImpNomeObs);
    cmdImprimir->setObjectName(QStringLiteral("Command1"));
    marca({Situacao, chkImpNomeObs});
}

// The ticked box selects the layout grouped by heading, which also carries the supplier's name and
// remarks.
bool WDiarioF::executa() { return chkImpNomeObs->isChecked() ? ImpDiaF2() : ImpDiaF(); }

bool WDiarioF::ImpDiaF() { return imprimeDiario(false); }

bool WDiarioF::ImpDiaF2() { return imprimeDiario(true); }

bool WDiarioF::imprimeDiario(bool porRubrica)
{
    // Taken only for the question's title and message; the description that is printed is built
    // further down, with the header filled in.
    const DescricaoListagem pagina = DescricaoListagem::variante(VarianteListagem::DiarioFornecedores);
    // The criteria are read once the destination is chosen.
    return ExecutaListagem(job(), pagina.tituloPergunta, pagina.mensagemPergunta,
                           [&]() -> std::optional<ListagemPreparada> {
                               // A fresh set of criteria for each run, so nothing is left over
                               // from an earlier listing.
                               DiarioFornecedores::Criterios criterios;
                               criterios.fornecedor = filtro(Fornecedor);
                               criterios.tipo = filtro(Tipo);
                               criterios.centroCusto = filtro(CentroCusto);
                               criterios.rubrica = filtro(Rubrica);
                               const QString situacao = Situacao->Chave();
                               // "*" is not a stored situation: passing it on would look for that
                               // literal value, so the criterion is left at its default instead.
                               if (situacao != u"*")
                                   criterios.situacao = situacao;
                               criterios.dataInicial = dataInicial();
                               criterios.dataFinal = dataFinal();
                               // Tells the user and yields an empty result, which converts to the
                               // callback's optional: no listing is prepared.
                               const auto semRegistos = [] {
                                   Dialogo::mensagem(Dialogo::Icone::Nenhum, SemRegistos);
                                   return std::nullopt;
                               };
                               // The two queries return different types, so each branch pairs its
                               // own result with the description and lines made for it. Mixing
                               // them would put cells under the wrong columns.
                               if (porRubrica) {
                                   const auto r = DiarioFornecedores::porRubrica(db(), criterios);
                                   if (r.semRegistos)
                                       return semRegistos();
                                   return ListagemPreparada{ImpressaoDiarioFornecedores::descricaoPorRubrica(cabecalho()),
                                                            ImpressaoDiarioFornecedores::linhasPorRubrica(r)};
                               }
                               const auto r = DiarioFornecedores::porData(db(), criterios);
                               if (r.semRegistos)
                                   return semRegistos();
                               return ListagemPreparada{ImpressaoDiarioFornecedores::descricaoPorData(cabecalho()),
                                                        ImpressaoDiarioFornecedores::linhasPorData(r)};
                           });
}

ImpressaoDiarioFornecedores::Cabecalho WDiarioF::cabecalho()
{
    ImpressaoDiarioFornecedores::Cabecalho c;
    // Without a configuration record the entity stays empty and the listing still prints.
    if (const auto configura = Configuracao::registo(db()))
        c.entidade = Sql::texto(configura->value(QStringLiteral("titulo")));
    // The class name is needed: this method has the same name as the base's cabecalho and hides
    // it.
    c.tipo = JanelaFornecedores::cabecalho(Tipo);
    c.fornecedor = JanelaFornecedores::cabecalho(Fornecedor);
    c.rubrica = JanelaFornecedores::cabecalho(Rubrica);
    c.centroCusto = JanelaFornecedores::cabecalho(CentroCusto);
    // Here the key is kept even when it is "*", unlike in the query criteria, so the header can
    // show that no situation was chosen.
    c.situacao = Situacao->Chave();
    // The dates are taken as the fields show them, while the query uses dataInicial() and
    // dataFinal().
    c.dataInicial = txtDataInicial->Conteudo();
    c.dataFinal = txtDataFinal->Conteudo();
    return c;
}
