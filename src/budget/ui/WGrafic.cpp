#include "budget/ui/WGrafic.h"

#include "budget/ui/SaidaCampo.h"
#include "budget/ui/WGrafic1.h"
#include "controls/ChamadaGuardada.h"
#include "controls/EDiv.h"
#include "controls/ControlosJanela.h"
#include "controls/Ecra.h"
#include "controls/FiltroTeclado.h"
#include "controls/PesquisaTabela.h"
#include "controls/PoeIcone.h"
#include "core/Brancos.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "masterfiles/ConsultaRubrica.h"
#include "shell/Janelas.h"
#include "tables/ConsultaCentroCusto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ControlosJanela::botao;

QLabel* caixa(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(Ecra::px(315));
    l->setMinimumWidth(Ecra::px(4000));
    l->setProperty("Tag", QStringLiteral("0"));
    return l;
}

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
    c->setChecked(true);
    c->setProperty("Tag", QStringLiteral("1"));
    return c;
}

QPushButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& legenda)
{
    QPushButton* b = ControlosJanela::botaoPesquisa(pai, nome, legenda);
    b->setEnabled(false);
    return b;
}

} // namespace

WGrafic* WGrafic::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WGrafic(std::move(ligacao)) : nullptr;
}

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
            if (!marcado && todos->isVisible())
                campo->setFocus(Qt::OtherFocusReason);
        });
    };
    liga(TCCusto, CCusto, P1);
    liga(TContas, CConta, P2);
    new SaidaCampo(CConta, [this] { saiConta(); }, this);
    new SaidaCampo(CCusto, [this] { saiCentro(); }, this);
    connect(P1, &QPushButton::clicked, this, [this] {
        PesquisaTabela(1, QStringLiteral("CENTROS DE CUSTO"), {},
                       {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                       {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")}, {8, 50}, BaseDados,
                       QStringLiteral("CENTROCUSTO"));
        CCusto->setText(ResultadoPesquisa.value(1));
        DCCusto->setText(ResultadoPesquisa.value(2));
        CCusto->setFocus(Qt::OtherFocusReason);
    });
    connect(P2, &QPushButton::clicked, this, [this] {
        OpcoesPesquisa o;
        o.valoresSufixo = {QStringLiteral("M")};
        PesquisaTabela(1, QStringLiteral("Plano"), QStringLiteral(" WHERE TIPOCONTA = ? COLLATE BINARY"),
                       {QStringLiteral("CODIGO"), QStringLiteral("TITULO"), QStringLiteral("TIPOconta")},
                       {QStringLiteral("Conta"), QStringLiteral("Titulo"), QStringLiteral("Tipo")}, {18, 35, 4},
                       BaseDados, QStringLiteral("plano"), o);
        CConta->setText(ResultadoPesquisa.value(1));
        DConta->setText(ResultadoPesquisa.value(2));
        CConta->setFocus(Qt::OtherFocusReason);
    });
    connect(Processar, &QPushButton::clicked, this, &WGrafic::processa);
    connect(Fechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
}

void WGrafic::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

void WGrafic::saiConta()
{
    const QString codigo = aparaBrancos(CConta->text());
    if (codigo.isEmpty())
        return;
    const auto r = calculaGuardado([&] { return ConsultaRubrica::procura(ligacao_->db(), codigo); });
    if (!r)
        return;
    if (!*r) {
        SaidaCampo::recusa(QStringLiteral("Conta não encontrada no plano ! "), CConta);
        return;
    }
    if ((*r)->tipoConta != u"M") {
        SaidaCampo::recusa(QStringLiteral("So pode introduzir o orçamento em contas de movimento ! "), CConta);
        return;
    }
    DConta->setText((*r)->titulo);
}

void WGrafic::saiCentro()
{
    const QString codigo = aparaBrancos(CCusto->text());
    if (codigo.isEmpty())
        return;
    const auto c = calculaGuardado([&] { return ConsultaCentroCusto::procura(ligacao_->db(), codigo); });
    if (!c)
        return;
    if (!*c) {
        SaidaCampo::recusa(QStringLiteral("Codigo não encontrado na tabela ! "), CCusto);
        return;
    }
    DCCusto->setText((*c)->descricao);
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
    GraficoOrcamento = {};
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
    if (SaidaCampo::mostraJa())
        return;
    if (!VOrc() || !VExec())
        return;
    QWidget* janela = Janelas::abreFilha(QStringLiteral("WGrafic1"), [] { return new WGrafic1; });
    if (auto* grafico = qobject_cast<WGrafic1*>(janela))
        grafico->mostra(selecao().titulo(), GraficoOrcamento, GraficoExecucao);
}
