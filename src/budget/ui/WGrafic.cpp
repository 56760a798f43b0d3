/*
 * Lets the user choose a cost centre and a heading, or all of either, and turns that choice into
 * two monthly series for the chart window. The constructor builds the controls and ties both code
 * fields to lookups on the window's own connection. processa then runs in a fixed order: budget
 * series, execution series, chart plug-in, chart window. The series pass through the shared
 * GraficoOrcamento and GraficoExecucao, and a step that fails ends the click before the chart
 * window is opened.
 */
#include "budget/ui/WGrafic.h"

#include "budget/ui/ModuloGrafico.h"
#include "budget/ui/WGrafic1.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/EDiv.h"
#include "controls/ControlosJanela.h"
#include "controls/Ecra.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/Modulo.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "shell/Janelas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ControlosJanela::botao;
using ControlosJanela::botaoPesquisa;

QLabel* caixa(QWidget* pai, const char* nome) { return ControlosJanela::caixa(pai, nome, Ecra::px(4000)); }

QLineEdit* texto(QWidget* pai, const char* nome, int limite, int largura)
{
    QLineEdit* t = ControlosJanela::texto(pai, nome, limite, largura);
    t->setEnabled(false);
    return t;
}

QCheckBox* marca(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(QString::fromLatin1(nome));
    // Checked before constroi connects toggled, so this first change triggers no handler and the
    // disabled state of fields and buttons has to be set by hand.
    c->setChecked(true);
    c->setProperty("Tag", QStringLiteral("1"));
    return c;
}

} // namespace

WGrafic* WGrafic::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WGrafic(std::move(ligacao)) : nullptr;
}

// The parameter is moved into ligacao_ before the body runs, so constroi must take the database
// from the member; the parameter is null by then.
WGrafic::WGrafic(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Análise Gráfica do Movimento do Orçamento"));
    PoeIcone(this);
    constroi();
    EDivTeclado::InstalaTeclado(this);
    FiltroTeclado::ignoraEsc(TCCusto);
}

WGrafic::~WGrafic() = default;

void WGrafic::constroi()
{
    // Created in the order of Enter.
    TCCusto = marca(this, "TCCusto", QStringLiteral("Todos os &Centros de Custo"));
    CCusto = texto(this, "CCusto", 5, Ecra::px(1000));
    TContas = marca(this, "TContas", QStringLiteral("Todas as &Rúbricas"));
    CConta = texto(this, "CConta", 20, Ecra::px(2600));
    Processar = botao(this, "Processar", QStringLiteral("&Processar"));
    Processar->setProperty("Tag", QStringLiteral("1"));
    P1 = botaoPesquisa(this, "P1", QStringLiteral("&2"));
    P2 = botaoPesquisa(this, "P2", QStringLiteral("&3"));
    Fechar = botao(this, "Fechar", QStringLiteral("Fecha&r"));
    // Each pick button goes with its field, enabled when its box is cleared.
    P1->setEnabled(false);
    P2->setEnabled(false);
    DCCusto = caixa(this, "DCCusto");
    DConta = caixa(this, "DConta");

    auto* g = new QGridLayout(this);
    g->addWidget(TCCusto, 0, 0, 1, 3);
    g->addWidget(CCusto, 1, 0);
    g->addWidget(P1, 1, 1);
    g->addWidget(DCCusto, 1, 2);
    g->addWidget(TContas, 2, 0, 1, 3);
    g->addWidget(CConta, 3, 0);
    g->addWidget(P2, 3, 1);
    g->addWidget(DConta, 3, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Processar);
    botoes->addWidget(Fechar);
    g->addLayout(botoes, 4, 0, 1, 3);
    g->setColumnStretch(2, 1);
    setFixedSize(sizeHint());

    auto liga = [this](QCheckBox* todos, QLineEdit* campo, QPushButton* pesquisa) {
        connect(todos, &QCheckBox::toggled, this, [todos, campo, pesquisa](bool marcado) {
            campo->setEnabled(!marcado);
            pesquisa->setEnabled(!marcado);
            // Focus moves only when the user can see the box; clearing it from code while the
            // window is hidden leaves the focus alone.
            if (!marcado && todos->isVisible())
                campo->setFocus(Qt::OtherFocusReason);
        });
    };
    liga(TCCusto, CCusto, P1);
    liga(TContas, CConta, P2);
    // What is typed stays in the field when it is refused.
    CampoFicheiro::Opcoes conta;
    conta.inexistente = QStringLiteral("Conta não encontrada no plano ! ");
    conta.recusado = QStringLiteral("So pode introduzir o orçamento em contas de movimento ! ");
    conta.limpaInexistente = false;
    new CampoFicheiro(TipoCodigo::Rubrica, CConta, P2, DConta, nullptr, ligacao_->db(), conta, this);
    CampoFicheiro::Opcoes centro;
    centro.inexistente = QStringLiteral("Codigo não encontrado na tabela ! ");
    centro.limpaInexistente = false;
    new CampoFicheiro(TipoCodigo::CentroCusto, CCusto, P1, DCCusto, nullptr, ligacao_->db(), centro, this);
    connect(Processar, &QPushButton::clicked, this, &WGrafic::processa);
    connect(Fechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
}

void WGrafic::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

SelecaoGrafico WGrafic::selecao() const
{
    SelecaoGrafico s;
    s.todosCentros = TCCusto->isChecked();
    s.centro = CCusto->text();
    s.todasRubricas = TContas->isChecked();
    s.conta = CConta->text();
    return s;
}

bool WGrafic::VOrc()
{
    // Emptied before the read, so a failure leaves no figures of an earlier selection in the
    // shared series. The same holds for VExec.
    GraficoOrcamento = {};
    // An empty result means that the read failed, not that the selection has no movements.
    const auto m = calculaGuardado([this] { return MesesOrcamentado(ligacao_->db(), selecao()); });
    if (m)
        GraficoOrcamento = *m;
    return m.has_value();
}

bool WGrafic::VExec()
{
    GraficoExecucao = {};
    const auto m = calculaGuardado([this] { return MesesExecutado(ligacao_->db(), selecao()); });
    if (m)
        GraficoExecucao = *m;
    return m.has_value();
}

void WGrafic::processa()
{
    // A code refused as its field was left stops the click there.
    if (AvisosCampo::mostraJa())
        return;
    // The second read is skipped when the first fails, so one click does not report two failed
    // reads.
    if (!VOrc() || !VExec())
        return;
    const auto modulo =
        calculaGuardado([] { return Modulo::carrega<ModuloGrafico>(QStringLiteral("publ_grafico")); });
    if (!modulo)
        return;
    // The lambda holds its own copy of what carrega returned, so it does not depend on this
    // function's local variable when it builds the window.
    QWidget* janela = Janelas::abreFilha(QStringLiteral("WGrafic1"), [m = *modulo] { return new WGrafic1(*m); });
    // abreFilha returns a plain QWidget pointer; the cast gives null for a null pointer or another
    // kind of window, and then nothing is drawn.
    if (auto* grafico = qobject_cast<WGrafic1*>(janela))
        grafico->mostra(selecao().titulo(), GraficoOrcamento, GraficoExecucao);
}
