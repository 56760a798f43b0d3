/*
 * Builds the window of the balance by alínea and runs its listing. The constructor sets up the
 * controls and keeps a typed alínea and the tick for every alínea from standing together, a rule
 * that valida applies once more. executa copies the controls into the criteria and hands
 * ExecutaListagem a function that checks the alínea, reads the blocks and makes the lines.
 */
#include "balances/ui/WBalOrcAli.h"

#include "balances/BalanceteAlineas.h"
#include "balances/ui/ImpressaoBalanceteAlineas.h"

#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroSaida.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// In the system's highlight colour.
void realca(QWidget* w)
{
    // palette() is changed as a copy, so the new colour shows only once setPalette puts it back.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    w->setPalette(p);
}

} // namespace

WBalOrcAli* WBalOrcAli::abre()
{
    // Without a connection no window is made and the caller gets null. Otherwise the window takes
    // over the connection.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WBalOrcAli(std::move(ligacao)) : nullptr;
}

WBalOrcAli::WBalOrcAli(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({.nome = QStringLiteral("WBalOrcAli"),
                           .legenda = QStringLiteral("Balancete do Plano por Alíneas"),
                           .twips = {4350, 4635},
                           .periodo = false,
                           .caixaFechar = true},
                          std::move(ligacao))
{
    txtAli = campoTexto(QStringLiteral("Alínea ..........:"), "txtAli", 2);
    txtAli->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9));
    chkTodos = caixa(QStringLiteral("Todas as Alíneas existentes"));
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    chkTodos->setChecked(false);
    chkTodos->setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 9.75, true));
    realca(chkTodos);
    optAli = opcao(QStringLiteral("Agrupado por Alíneas"), "optAli");
    optPlan = opcao(QStringLiteral("Agrupado por Plano"), "optPlan");
    for (QRadioButton* b : {optAli, optPlan}) {
        b->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9.75, true));
        realca(b);
    }
    optAli->setChecked(true);
    DataIni = campoData(QStringLiteral("Data Inicial.....:"), "DataIni");
    // The period starts on the first of January of the open year, given as year-month-day. The
    // last date is left as campoData set it.
    DataIni->setConteudoAMD(AnoAberto + QStringLiteral("-01-01"));
    DataFim = campoData(QStringLiteral("Data Final.......:"), "DataFim");
    cmdImprimir->setText(QStringLiteral("Imprimir"));
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdSair->setText(QStringLiteral("Fechar"));
    cmdSair->setObjectName(QStringLiteral("cmdFechar"));

    // An alínea typed takes the place of every alínea, and every alínea
    // empties the one typed.
    FiltroSaida::Accoes accoes;
    // Blanks alone do not count as an alínea, so they leave the tick as it was.
    accoes.sai = [this](QWidget*) {
        if (!txtAli->text().trimmed().isEmpty())
            chkTodos->setChecked(false);
    };
    auto* saida = new FiltroSaida(accoes, this);
    saida->vigia(txtAli);
    // Only ticking clears the text. The unticking done above also fires toggled, with false, and
    // must not wipe out the alínea just typed.
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool marcada) {
        if (marcada)
            txtAli->clear();
    });
    conclui();
}

bool WBalOrcAli::valida()
{
    // Should both stand at this point, the tick wins and the typed alínea goes.
    if (chkTodos->isChecked())
        txtAli->clear();
    // A missing alínea is not refused here: executa tests for it inside the function given to
    // ExecutaListagem.
    return true;
}

bool WBalOrcAli::executa()
{
    BalanceteAlineas::Criterios c;
    c.alinea = txtAli->text();
    c.todas = chkTodos->isChecked();
    // One button decides: whatever is not by alíneas is by organic group.
    c.agrupamento = optAli->isChecked() ? BalanceteAlineas::Agrupamento::Alineas : BalanceteAlineas::Agrupamento::Plano;
    // The dates are taken in two forms: year-month-day for the criteria, where they are compared
    // as text and so sort by time, and as the fields show them for the page header.
    c.dataInicial = DataIni->ConteudoAMD();
    c.dataFinal = DataFim->ConteudoAMD();
    const ImpressaoBalanceteAlineas::Cabecalho cabecalho{{}, DataIni->Conteudo(), DataFim->Conteudo()};
    // Built ahead of the reads because its question texts are needed for the call below. The
    // entity is still empty and is filled in once the lines are ready.
    const DescricaoListagem pergunta = ImpressaoBalanceteAlineas::descricao(windowTitle(), cabecalho, c.agrupamento);
    return ExecutaListagem(
        job(), pergunta.tituloPergunta, pergunta.mensagemPergunta,
        [&]() -> std::optional<ListagemPreparada> {
            // nullopt gives up the listing before any block is read, with the focus back on the
            // field to fill in.
            if (BalanceteAlineas::faltaAlinea(c)) {
                Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Tem que preencher a alínea !"));
                txtAli->setFocus();
                return std::nullopt;
            }
            // pergunta is copied into the result, so setting the entity on the copy leaves the
            // original as it was. The function holds c and pergunta by reference and must run
            // before executa returns.
            ListagemPreparada l{pergunta, ImpressaoBalanceteAlineas::linhas(BalanceteAlineas::blocos(db(), c),
                                                                            c.agrupamento)};
            l.descricao.entidade = Configuracao::titulo(db());
            return l;
        },
        pergunta.opcaoEcran, pergunta.opcaoImpressora);
}
