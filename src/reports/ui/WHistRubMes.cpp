/*
 * Shows month by month the budgeted, executed, committed and remaining amounts of one heading, for
 * one cost centre or all. Codes are typed, picked in a search or handed in by recebe, and are
 * checked against the tables on leaving a field and on each activation of the window. Activation
 * checks are put off to the event loop and merged into one. Calcular first lets a pending refusal
 * show, then refills the grid. Lookups and the calculation run on the window's own connection.
 */
#include "reports/ui/WHistRubMes.h"

#include "reports/ui/FocoNaJanela.h"

#include "budget/PeriodosOrcamento.h"
#include "budget/ui/SaidaCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FuncoesJanela.h"
#include "controls/JanelaFilha.h"
#include "controls/PesquisaTabela.h"
#include "controls/PoeIcone.h"
#include "core/Brancos.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "masterfiles/ConsultaRubrica.h"
#include "tables/ConsultaCentroCusto.h"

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
using ControlosJanela::rotulo;

// What a lookup found: a sunken box.
QLabel* caixa(QWidget* pai, const char* nome, int largura)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(Ecra::px(315));
    l->setFixedWidth(largura);
    return l;
}

QLineEdit* campo(QWidget* pai, const char* nome, int limite, int largura)
{
    QLineEdit* c = ControlosJanela::texto(pai, nome, limite, largura);
    c->setProperty("Tag", QVariant()); // no keyboard handling here
    return c;
}

QPushButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& legenda)
{
    QPushButton* b = botao(pai, nome, legenda);
    b->setFixedSize(Ecra::px(375), Ecra::px(315));
    b->setAutoDefault(false);
    return b;
}

QStandardItem* celula(const QString& texto, Qt::Alignment alinhamento)
{
    auto* i = new QStandardItem(texto);
    // The caller gives only the horizontal side; vertical centring is added here for every cell.
    i->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return i;
}

} // namespace

WHistRubMes* WHistRubMes::abre()
{
    // No connection, no window: the caller gets null. Otherwise the window owns the connection for
    // as long as it lives.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WHistRubMes(std::move(ligacao)) : nullptr;
}

// These flags leave a title bar without system menu or close button, so the window is closed
// through Fechar.
WHistRubMes::WHistRubMes(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setObjectName(QStringLiteral("WHistRubMes"));
    setWindowTitle(QStringLiteral("Histórico Mensal de Rubricas"));
    PoeIcone(this);
    constroi();
}

// Defined where Ligacao is a complete type, which destroying a unique_ptr to it needs.
WHistRubMes::~WHistRubMes() = default;

// Creates the controls, lays them out, then sets the tab order and the connections, which need
// every control to exist already. The object names match the member names.
void WHistRubMes::constroi()
{
    auto* quadro = new QGroupBox(this);
    LCConta = campo(quadro, "LCConta", 20, Ecra::px(2400));
    LP5 = botaoPesquisa(quadro, "LP5", QStringLiteral("&5"));
    LDConta = caixa(quadro, "LDConta", Ecra::px(4200));
    TCCusto = new QCheckBox(QStringLiteral("Todos os Centros de Custo"), quadro);
    TCCusto->setObjectName(QStringLiteral("TCCusto"));
    LCCusto = campo(quadro, "LCCusto", 5, Ecra::px(900));
    LP6 = botaoPesquisa(quadro, "LP6", QStringLiteral("&6"));
    LDCusto = caixa(quadro, "LDCusto", Ecra::px(4200));
    Calcular = botao(this, "Calcular", QStringLiteral("&Calcular"));
    Fechar = botao(this, "Fechar", QStringLiteral("&Fechar"));

    // Five columns, parented to the window. calcula appends its cells in this same order.
    Lista = new QStandardItemModel(0, 5, this);
    Lista->setHorizontalHeaderLabels({QStringLiteral("Mês"), QStringLiteral("Orçamentado"),
                                      QStringLiteral("Executado"), QStringLiteral("Cativo"), QStringLiteral("Saldo")});
    // Column 0 holds the month and keeps its default alignment; the four amount headers go right,
    // over their figures.
    for (int c = 1; c < 5; ++c)
        Lista->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(Lista);
    // The model is a flat list, so the tree's branch marks and expanding are turned off and it
    // reads as a plain table.
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewLinhaInteira(ListView1);
    // "Mês" 7.06 mm, each amount 25.4 mm.
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnWidth(0, Ecra::px(400));
    for (int c = 1; c < 5; ++c)
        ListView1->setColumnWidth(c, Ecra::px(1440));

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

    // Each call links one pair, so together they form a chain and must stay in this order. It
    // starts at Fechar, which holds the focus when the window opens, and reaches TCCusto after LP6
    // although the box stands first in its row.
    setTabOrder(Fechar, LCConta);
    setTabOrder(LCConta, LP5);
    setTabOrder(LP5, LCCusto);
    setTabOrder(LCCusto, LP6);
    setTabOrder(LP6, TCCusto);
    setTabOrder(TCCusto, Calcular);
    setTabOrder(Calcular, ListView1);

    // A move to another window is no leave: its activation checks again.
    new SaidaCampo(LCConta, [this] { if (focoFicaNaJanela(LCConta)) verificaRubrica(); }, this);
    // Like the heading, the centre is checked only if the focus stayed in this window.
    new SaidaCampo(LCCusto, [this] { if (focoFicaNaJanela(LCCusto)) verificaCentro(); }, this);
    connect(LP5, &QPushButton::clicked, this, &WHistRubMes::pesquisaRubrica);
    connect(LP6, &QPushButton::clicked, this, &WHistRubMes::pesquisaCentro);
    connect(Calcular, &QPushButton::clicked, this, &WHistRubMes::calcula);
    connect(Fechar, &QPushButton::clicked, this, [this] { JanelaFilha::fecha(this); });
}

// Show events come again after each hiding, so placing the window, connecting to its frame and
// setting the focus are done on the first one only. Repeating the connection would call
// agendaVerificacao several times per activation.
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
        connect(moldura, &QMdiSubWindow::aboutToActivate, this, &WHistRubMes::agendaVerificacao);
    // The first showing is an activation.
    agendaVerificacao();
    // Starting on a button means neither code field is left, and so checked, before the user has
    // gone into it.
    Fechar->setFocus(Qt::OtherFocusReason);
}

// Merges requests into one check: recebe called just before the first showing sets the flag, and
// the request made by showEvent is then dropped. The zero timer runs the check from the event
// loop, after the activation has finished, and does not fire if the window is destroyed first.
void WHistRubMes::agendaVerificacao()
{
    if (verificacaoAgendada_)
        return;
    verificacaoAgendada_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the check, so that an activation arriving while it runs can schedule
        // another.
        verificacaoAgendada_ = false;
        verificaCampos();
    });
}

// Fills in codes chosen elsewhere. Only the codes are set here; the description boxes are filled
// by the scheduled check, which also refuses codes that do not exist.
void WHistRubMes::recebe(const QString& conta, const QString& centro)
{
    LCConta->setText(conta);
    LCCusto->setText(centro);
    agendaVerificacao();
}

// Both fields are checked, the centre first; a refused centre does not skip the heading.
void WHistRubMes::verificaCampos()
{
    verificaCentro();
    verificaRubrica();
}

void WHistRubMes::verificaRubrica()
{
    const QString codigo = aparaBrancos(LCConta->text());
    // A blank field means nothing chosen yet and is not refused.
    if (codigo.isEmpty())
        return;
    // Two levels of result: the outer one is empty when the guarded call gave no answer, and the
    // fields are then left alone; the inner one is empty when the code does not exist.
    const auto r = calculaGuardado([&] { return ConsultaRubrica::procura(ligacao_->db(), codigo); });
    if (!r)
        return;
    if (!*r) {
        LCConta->clear();
        LDConta->clear();
        SaidaCampo::recusa(QStringLiteral("Conta Inexistente !"), LCConta);
        return;
    }
    // The heading exists but is not of type "M". Its code stays in the field to be corrected,
    // whereas an unknown code is cleared.
    if ((*r)->tipoConta != u"M") {
        LDConta->clear();
        SaidaCampo::recusa(QStringLiteral("Só pode utilizar Contas de Movimento !"), LCConta);
        return;
    }
    LDConta->setText((*r)->titulo);
}

void WHistRubMes::verificaCentro()
{
    if (aparaBrancos(LCCusto->text()).isEmpty())
        return;
    // Centre codes are looked up in capitals: "ab1" becomes "AB1" in the field itself, so calcula
    // later reads the same form. Heading codes are not changed this way.
    LCCusto->setText(LCCusto->text().toUpper());
    const QString codigo = aparaBrancos(LCCusto->text());
    const auto c = calculaGuardado([&] { return ConsultaCentroCusto::procura(ligacao_->db(), codigo); });
    // No answer from the guarded call leaves both boxes as they were; only a completed lookup that
    // finds nothing is refused.
    if (!c)
        return;
    if (!*c) {
        LCCusto->clear();
        LDCusto->clear();
        SaidaCampo::recusa(QStringLiteral("Centro de Custo Inexistente !"), LCCusto);
        return;
    }
    LDCusto->setText((*c)->descricao);
}

void WHistRubMes::pesquisaRubrica()
{
    OpcoesPesquisa o;
    // Bound to the "?" of the clause. COLLATE BINARY compares it case-sensitively, so the search
    // offers just the headings that the exact "M" test in verificaRubrica accepts.
    o.valoresSufixo = {QStringLiteral("M")};
    PesquisaTabela(1, QStringLiteral("Plano"), QStringLiteral(" where TIPOCONTA = ? COLLATE BINARY"),
                   {QStringLiteral("CODIGO"), QStringLiteral("TITULO"), QStringLiteral("TIPOconta")},
                   {QStringLiteral("Conta"), QStringLiteral("Titulo"), QStringLiteral("Tipo")}, {18, 35, 4}, BaseDados,
                   QStringLiteral("plano"), o);
    // Results are read by position, 1 for the code and 2 for the title, following the column list
    // above. The third column is only shown.
    LCConta->setText(ResultadoPesquisa.value(1));
    LDConta->setText(ResultadoPesquisa.value(2));
    LCConta->setFocus(Qt::OtherFocusReason);
}

void WHistRubMes::pesquisaCentro()
{
    PesquisaTabela(1, QStringLiteral("CENTROS DE CUSTO"), {}, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                   {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")}, {8, 50}, BaseDados,
                   QStringLiteral("CENTROCUSTO"));
    LCCusto->setText(ResultadoPesquisa.value(1));
    LDCusto->setText(ResultadoPesquisa.value(2));
    // Back in the field, so that moving on from it goes through the usual check on leaving.
    LCCusto->setFocus(Qt::OtherFocusReason);
}

void WHistRubMes::calcula()
{
    // A field refused as it was left stops the click there.
    if (SaidaCampo::mostraJa())
        return;
    // An empty centre asks for all of them. The ticked box wins over any code still in the field.
    const QString centro = TCCusto->isChecked() ? QString() : aparaBrancos(LCCusto->text());
    const auto h = calculaGuardado([&] { return historicoRubrica(ligacao_->db(), LCConta->text(), centro); });
    // Emptied before the result is tested, so a calculation that gives no answer leaves a blank
    // grid rather than figures of an earlier heading.
    Lista->removeRows(0, Lista->rowCount());
    if (!h)
        return;
    const Qt::Alignment direita = Qt::AlignRight;
    // One row per period, named after its first month.
    for (const PeriodoOrcamento& p : h->periodos) {
        Lista->appendRow({celula(Diversos.Meses(p.primeiroMes, false), Qt::AlignLeft),
                          celula(Diversos.FDNum(p.orcamentado, 2), direita),
                          celula(Diversos.FDNum(p.executado, 2), direita),
                          celula(Diversos.FDNum(p.cativo, 2), direita),
                          celula(Diversos.FDNum(p.saldo, 2), direita)});
    }
}
