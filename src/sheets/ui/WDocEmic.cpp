/*
 * Collects one expense document in a form, can fill its total from the database and writes it in a
 * single call. constroi makes the fields and, given a connection, ties CConta to its lookup
 * through conta_; without one the form still opens but neither calculates nor writes.
 * CalcularValores puts its result into TotalDoc, and Gravar later takes the amount from there.
 * Gravar checks first, then gathers the fields into a DocDespesa and accepts the dialog once the
 * write has gone through.
 */
#include "sheets/ui/WDocEmic.h"

#include "controls/Alert.h"
#include "controls/Ampulheta.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "sheets/DocDespesa.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Takes 71 of the 100 characters that Descricao allows, which leaves 29 to type after it.
const QString TituloOmissao =
    QStringLiteral("Titulo das Despesas efectuadas por conta do FUNDO PERMANENTE no Mês de ");

// The box is made without a parent; it gets one when its layout is set on a widget.
QLineEdit* caixa(int comprimento)
{
    auto* t = new QLineEdit;
    t->setMaxLength(comprimento);
    t->setProperty("Tag", QStringLiteral("1"));
    return t;
}

} // namespace

WDocEmic::WDocEmic(QWidget* pai)
    : QDialog(pai)
    , ligacao_(ligacaoDaJanela())
{
    setWindowTitle(QStringLiteral("Documento de Fundo Permanente"));
    PoeIcone(this);
    // The field pointers are null until this has run, so the starting values below must follow it.
    constroi();
    TotalDoc->setDecimais(2);
    // The start date alone is filled in. The end date gets no value here, and Gravar refuses to
    // write while it is empty.
    DataIni->setConteudoAMD(DocDespesa::primeiroDiaDoMes(QDate::currentDate()));
    Descricao->setText(TituloOmissao);
    FiltroTeclado::instala(this);
}

WDocEmic::~WDocEmic() = default;

void WDocEmic::constroi()
{
    DataIni = new Edatas;
    DataFim = new Edatas;
    CConta = caixa(20);
    P2 = new QPushButton(QStringLiteral("&3"));
    DConta = new QLabel;
    cmdCalcular = new QPushButton(QStringLiteral("Calcular Valores"));
    TotalDoc = new Valor;
    Descricao = caixa(100);
    cmdGravar = new QPushButton(QStringLiteral("Gravar"));
    cmdFechar = new QPushButton(QStringLiteral("Fechar"));
    for (QWidget* w : {static_cast<QWidget*>(DataIni), static_cast<QWidget*>(DataFim),
                       static_cast<QWidget*>(cmdCalcular), static_cast<QWidget*>(TotalDoc),
                       static_cast<QWidget*>(cmdGravar)})
        w->setProperty("Tag", QStringLiteral("1"));

    auto* topo = new QHBoxLayout;
    auto* lIni = new QLabel(QStringLiteral("Data &Inicial:"));
    lIni->setBuddy(DataIni);
    auto* lFim = new QLabel(QStringLiteral("Data &Final:"));
    lFim->setBuddy(DataFim);
    topo->addWidget(lIni);
    topo->addWidget(DataIni);
    topo->addWidget(lFim);
    topo->addWidget(DataFim);
    auto* frameRubrica = new QGroupBox(QStringLiteral("Rubrica"));
    auto* lr = new QHBoxLayout(frameRubrica);
    lr->addWidget(CConta);
    lr->addWidget(P2);
    lr->addWidget(DConta, 1);
    topo->addWidget(frameRubrica, 1);

    auto* segunda = new QHBoxLayout;
    segunda->addWidget(cmdCalcular);
    segunda->addWidget(new QLabel(QStringLiteral("Total do Documento:")));
    segunda->addWidget(TotalDoc);
    segunda->addStretch();

    auto* desc = new QHBoxLayout;
    desc->addWidget(new QLabel(QStringLiteral("Descrição do Documento:")));
    desc->addWidget(Descricao, 1);

    auto* SSTab1 = new QTabWidget;
    for (int p = 0; p < 2; ++p) {
        auto* pagina = new QWidget;
        auto* v = new QVBoxLayout(pagina);
        for (int k = 0; k < 10; ++k) {
            // Text runs on across the two tabs: the fourth box of the second page has p = 1 and k
            // = 3, so index 13, and the object name Text14, counted from 1.
            const int i = p * 10 + k;
            // The very first line takes 60 characters, the other nineteen 80.
            Text[i] = caixa(i == 0 ? 60 : 80);
            Text[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
            v->addWidget(Text[i]);
        }
        SSTab1->addTab(pagina, p == 0 ? QStringLiteral("Página 1") : QStringLiteral("Página 2"));
    }
    // Holds the first line to about its 60 characters, with two to spare, instead of the full page
    // width.
    Text[0]->setMaximumWidth(Text[0]->fontMetrics().averageCharWidth() * 62);
    auto* frameLinhas = new QGroupBox(QStringLiteral("Descritivo do Documento"));
    (new QVBoxLayout(frameLinhas))->addWidget(SSTab1);

    auto* botoes = new QVBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdGravar);
    botoes->addWidget(cmdFechar);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(frameLinhas, 1);
    baixo->addLayout(botoes);

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(segunda);
    l->addLayout(desc);
    l->addLayout(baixo);

    CConta->setObjectName(QStringLiteral("CConta"));
    Descricao->setObjectName(QStringLiteral("Descricao"));
    for (QLineEdit* t : Text)
        t->installEventFilter(this);
    Descricao->installEventFilter(this);
    // Without a connection conta_ stays null, and CConta_LostFocus tests for that.
    if (ligacao_) {
        CampoFicheiro::Opcoes o;
        o.inexistente = QStringLiteral("Conta não encontrada no plano ! ");
        o.recusado = QStringLiteral("So pode introduzir o orçamento em contas de movimento ! ");
        conta_ = new CampoFicheiro(TipoCodigo::Rubrica, CConta, P2, DConta, nullptr, ligacao_->db(), o, this);
    }

    connect(cmdCalcular, &QPushButton::clicked, this, &WDocEmic::CalcularValores);
    connect(cmdGravar, &QPushButton::clicked, this, &WDocEmic::Gravar);
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Passes the box that gains the focus to Diversos.Sel. The cast holds because constroi installs
// this filter on line edits. The event itself goes on to the base class and is not swallowed.
bool WDocEmic::eventFilter(QObject* objecto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        Diversos.Sel(static_cast<QWidget*>(objecto));
    return QDialog::eventFilter(objecto, evento);
}

void WDocEmic::CConta_LostFocus()
{
    if (!conta_)
        return;
    conta_->verifica();
    AvisosCampo::mostraJa();
}

void WDocEmic::CalcularValores()
{
    if (!ligacao_)
        return;
    Ampulheta ampulheta;
    // Two levels of result: the outer one is empty when the call failed, the inner one when the
    // call worked but found no movements. Only the second case needs a message here.
    const auto total = calculaGuardado([this] {
        return DocDespesa::calculaValores(ligacao_->db(), DataIni->ConteudoAMD(), DataFim->ConteudoAMD(),
                                          CConta->text());
    });
    if (!total)
        return;
    if (!*total) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não existem Movimentos nestas Condições !"));
        return;
    }
    // Reached with a sum in hand; in the other cases TotalDoc keeps what it showed before.
    TotalDoc->setValor(**total);
}

void WDocEmic::Gravar()
{
    // A heading refused as the click left its field stops the write there.
    if (AvisosCampo::mostraJa())
        return;
    // Spaces alone count as empty. The focus goes to the field so that it can be filled at once.
    if (CConta->text().trimmed().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Tem Que Preencher a Rúbrica"));
        CConta->setFocus();
        return;
    }
    // Any answer but 1 goes back to the form with its contents untouched.
    if (Alerta.pergunta(QStringLiteral("Gravar"), QStringLiteral("Confirma o Registo do Novo Documento?"),
                        QStringLiteral("Confirma"))
        != 1)
        return;
    if (DataIni->ConteudoAMD().isEmpty() || DataFim->ConteudoAMD().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("As Datas tem que ser preenchidas!"));
        return;
    }
    if (!ligacao_)
        return;
    DocDespesa d;
    d.rubrica = CConta->text();
    d.descricao = Descricao->text();
    // The amount is taken from the field as it stands; Gravar does not run the calculation itself.
    d.valor = TotalDoc->valor();
    d.dataini = DataIni->ConteudoAMD();
    d.datafim = DataFim->ConteudoAMD();
    // DocDespesa::NumLinhas must not exceed the 20 boxes of Text, or this would read past the
    // array.
    for (int k = 0; k < DocDespesa::NumLinhas; ++k)
        d.linhas[k] = Text[k]->text();
    // A row the database refuses leaves the window open with what was typed.
    if (chamaGuardado([&] { DocDespesa::grava(ligacao_->db(), d); }))
        accept();
}
