/*
 * Shows the budgeted, executed, committed and balance figures of one heading by period, for one
 * cost centre or for all. The codes come from the user or from recebe, and two CampoFicheiro
 * objects check them against the window's own connection. Checks asked for by showing, activation
 * or recebe pass through agendaVerificacao, which delays them and merges those that come together.
 * calcula reads the fields as they stand and refills the list.
 */
#include "planlistings/ui/WHistRubMes.h"

#include "budget/PeriodosOrcamento.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ColunasGrelha.h"
#include "controls/ControlosJanela.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FuncoesJanela.h"
#include "controls/JanelaFilha.h"
#include "controls/PoeIcone.h"
#include "core/Brancos.h"
#include "core/Ligacao.h"
#include "masterfiles/ui/CampoFicheiro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using ControlosJanela::botao;
using ControlosJanela::caixa;
using ControlosJanela::rotulo;

// No keyboard handling here: the field carries no tag.
QLineEdit* campo(QWidget* pai, const char* nome, int limite, int largura)
{
    QLineEdit* c = ControlosJanela::texto(pai, nome, limite, largura);
    c->setProperty("Tag", QVariant());
    return c;
}

// Callers give the horizontal alignment only; the vertical centring is added here.
QStandardItem* celula(const QString& texto, Qt::Alignment alinhamento)
{
    auto* i = new QStandardItem(texto);
    i->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return i;
}

} // namespace

// Null when no connection is had, so callers must be ready for no window. Otherwise the window
// takes over the connection and comes without a parent.
WHistRubMes* WHistRubMes::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WHistRubMes(std::move(ligacao)) : nullptr;
}

// CustomizeWindowHint turns off the default window hints, which leaves a title bar without control
// box or close button; the window is closed by Fechar.
WHistRubMes::WHistRubMes(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setObjectName(QStringLiteral("WHistRubMes"));
    setWindowTitle(QStringLiteral("Histórico Mensal de Rubricas"));
    PoeIcone(this);
    constroi();
}

WHistRubMes::~WHistRubMes() = default;

void WHistRubMes::constroi()
{
    auto* quadro = new QGroupBox(this);
    LCConta = campo(quadro, "LCConta", 20, Ecra::px(2400));
    LP5 = ControlosJanela::botaoPesquisa(quadro, "LP5", QStringLiteral("&5"));
    LDConta = caixa(quadro, "LDConta", Ecra::px(4200));
    TCCusto = new QCheckBox(QStringLiteral("Todos os Centros de Custo"), quadro);
    TCCusto->setObjectName(QStringLiteral("TCCusto"));
    LCCusto = campo(quadro, "LCCusto", 5, Ecra::px(900));
    LP6 = ControlosJanela::botaoPesquisa(quadro, "LP6", QStringLiteral("&6"));
    LDCusto = caixa(quadro, "LDCusto", Ecra::px(4200));
    Calcular = botao(this, "Calcular", QStringLiteral("&Calcular"));
    Fechar = botao(this, "Fechar", QStringLiteral("&Fechar"));

    // calcula appends its cells in this column order. It differs from the printed listing, where
    // committed comes before executed.
    Lista = new QStandardItemModel(0, 5, this);
    Lista->setHorizontalHeaderLabels({QStringLiteral("Mês"), QStringLiteral("Orçamentado"),
                                      QStringLiteral("Executado"), QStringLiteral("Cativo"), QStringLiteral("Saldo")});
    for (int c = 1; c < 5; ++c)
        Lista->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(Lista);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewLinhaInteira(ListView1);
    // "Mês" 7.06 mm and each amount 25.4 mm, wider where the title, a
    // period's name (three capitals are wider than any) or an amount in its
    // format needs more; every column in view.
    ColunasGrelha::descreve(Lista, 0, ColunasGrelha::Coluna{.twips = 400, .amostra = QStringLiteral("MMM")});
    for (int c = 1; c < 5; ++c)
        ColunasGrelha::descreve(Lista, c, ColunasGrelha::montante(2).comLargura(1440));
    // Applied once all five columns are described; the minimum width is asked for after that.
    ColunasGrelha::aplica(ListView1);
    ListView1->setMinimumWidth(ColunasGrelha::larguraMinima(ListView1));

    auto* g = new QGridLayout(quadro);
    g->addWidget(rotulo(QStringLiteral("Rúbrica Pretendida:"), quadro), 0, 0);
    g->addWidget(LCConta, 0, 1);
    g->addWidget(LP5, 0, 2);
    g->addWidget(LDConta, 0, 3);
    g->addWidget(TCCusto, 1, 0);
    g->addWidget(LCCusto, 1, 1);
    g->addWidget(LP6, 1, 2);
    g->addWidget(LDCusto, 1, 3);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(Calcular);
    botoes->addWidget(Fechar);
    botoes->addStretch();
    auto* cima = new QHBoxLayout;
    cima->addWidget(quadro);
    cima->addLayout(botoes);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cima);
    l->addWidget(ListView1, 1);

    // Tab takes the cost centre's field before its box, the reverse of the layout. As the window
    // opens on Fechar, the first Tab lands on the heading.
    setTabOrder(Fechar, LCConta);
    setTabOrder(LCConta, LCCusto);
    setTabOrder(LCCusto, TCCusto);
    setTabOrder(TCCusto, Calcular);
    setTabOrder(Calcular, ListView1);

    // The chart's and the cost centres' checks, messages and pick lists; the
    // cost centre in capitals.
    CampoFicheiro::Opcoes conta;
    conta.limpaDescricao = true;
    // Both checkers have the window as parent, so Qt deletes them with it, and they share its one
    // connection.
    rubrica_ = new CampoFicheiro(TipoCodigo::Rubrica, LCConta, LP5, LDConta, nullptr, ligacao_->db(), conta, this);
    CampoFicheiro::Opcoes centro;
    centro.limpaDescricao = true;
    centro_ = new CampoFicheiro(TipoCodigo::CentroCusto, LCCusto, LP6, LDCusto, nullptr, ligacao_->db(), centro, this);
    connect(Calcular, &QPushButton::clicked, this, &WHistRubMes::calcula);
    connect(Fechar, &QPushButton::clicked, this, [this] { JanelaFilha::fecha(this); });
}

// Qt sends this event at each showing, and mostrada_ limits the rest to the first; otherwise
// aboutToActivate would be connected again and one activation would call several times. The
// connection is made here and not in the constructor because the window has no parent yet when it
// is built.
void WHistRubMes::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (mostrada_)
        return;
    mostrada_ = true;
    JanelaFilha::colocaNoCanto(this);
    // A box closing gives the main window back its activation, never its
    // active child window's: only a child window activated anew checks.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(moldura, &QMdiSubWindow::aboutToActivate, this, [this] {
            // The focus going back to a field of it that a check refused.
            if (!AvisosCampo::movendoFoco())
                agendaVerificacao();
        });
    // The first showing is an activation.
    agendaVerificacao();
    Fechar->setFocus(Qt::OtherFocusReason);
}

// Puts the check off to the next turn of the event loop. Requests made while one is pending are
// dropped, since the pending one reads the fields as they are when it runs: if the first showing
// and recebe both ask before then, there is one check, on the values received.
void WHistRubMes::agendaVerificacao()
{
    if (verificacaoAgendada_)
        return;
    verificacaoAgendada_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the check, so that a request made while it runs is scheduled and not
        // lost.
        verificacaoAgendada_ = false;
        verificaCampos();
    });
}

// Replaces both codes and leaves TCCusto as it was. No figures are calculated here; that waits for
// the Calcular button.
void WHistRubMes::recebe(const QString& conta, const QString& centro)
{
    LCConta->setText(conta);
    LCCusto->setText(centro);
    agendaVerificacao();
}

// Both fields are checked in turn, whatever the first check finds.
void WHistRubMes::verificaCampos()
{
    centro_->verifica();
    rubrica_->verifica();
}

void WHistRubMes::calcula()
{
    // A field refused as it was left stops the click there.
    if (AvisosCampo::mostraJa())
        return;
    // A ticked box and a blank field both give an empty centre, so the typed code counts only
    // while the box is clear.
    const QString centro = TCCusto->isChecked() ? QString() : aparaBrancos(LCCusto->text());
    const auto h = calculaGuardado([&] { return historicoRubrica(ligacao_->db(), LCConta->text(), centro); });
    // Emptied before the result is tested, so a calculation without result leaves an empty list
    // and not the figures of the heading shown before.
    Lista->removeRows(0, Lista->rowCount());
    if (!h)
        return;
    const Qt::Alignment direita = Qt::AlignRight;
    // A row is named after its period's first month: a period from April to June shows the name of
    // month 4.
    for (const PeriodoOrcamento& p : h->periodos) {
        Lista->appendRow({celula(Diversos.Meses(p.primeiroMes, false), Qt::AlignLeft),
                          celula(Diversos.FDNum(p.orcamentado, 2), direita),
                          celula(Diversos.FDNum(p.executado, 2), direita),
                          celula(Diversos.FDNum(p.cativo, 2), direita),
                          celula(Diversos.FDNum(p.saldo, 2), direita)});
    }
}
