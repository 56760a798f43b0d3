/*
 * Asks in a modal dialog whether a requisition's amount is to be committed, and against which
 * codes. pergunta builds a dialog and executa runs it, then reads the answer from the fields
 * themselves. The tick box governs the rest: clearing it disables and empties the fields, and
 * cancelling clears it, so both ways out give the same \"no commitment\" answer. Continuing with
 * the box ticked needs both codes filled in and accepted by their checks.
 */
#include "requisitions/ui/WProcReq.h"

#include "controls/AvisosCampo.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "requisitions/CativoRequisicao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ControlosJanela::controlo;
using Ecra::poe;

QFont courier(double pontos) { return Ecra::fonte(QStringLiteral("Courier New"), pontos); }

void legenda(const char* texto, QWidget* pai, int topo, int largura, int altura)
{
    poe(ControlosJanela::legenda(QString::fromUtf8(texto), pai, Ecra::fonte(QStringLiteral("Courier New"), 9.75, true),
                                 QColor(192, 0, 0)),
        120, topo, largura, altura);
}

QLineEdit* caixa(QWidget* pai, const char* nome, int limite, double pontos, int topo, int largura, int altura)
{
    auto* t = controlo<QLineEdit>(pai, nome);
    // A limit of 0 sets no maximum; the two description fields, which the user cannot edit, are
    // made that way.
    if (limite > 0)
        t->setMaxLength(limite);
    t->setFont(courier(pontos));
    poe(t, 120, topo, largura, altura);
    return t;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, int esquerda, int topo, int largura,
                   bool negrito = false)
{
    QPushButton* b = ControlosJanela::botao(pai, nome, legenda);
    // Buttons in a QDialog are auto-default, so Enter in a text field would press one; here Enter
    // is left to the keyboard handling installed on the window.
    b->setAutoDefault(false);
    if (negrito)
        b->setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 9.75, true));
    poe(b, esquerda, topo, largura, 375);
    return b;
}

} // namespace

WProcReq::WProcReq(QSqlDatabase& db, const Predefinicao& predefinicao, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Processamento de Requisições"));
    PoeIcone(this);
    constroi();

    CampoFicheiro::Opcoes o;
    o.inexistente = CativoRequisicao::CentroInexistente;
    centroCusto_ = new CampoFicheiro(TipoCodigo::CentroCusto, l_ccusto, Command1, L_DCCusto, nullptr, db, o, this);
    // The same options object serves both fields, so what is set from here on applies to the
    // heading only, and the cost-centre field must be made first.
    o.prefixo = CampoCodigo::Prefixo::Sempre;
    o.inexistente = CativoRequisicao::RubricaInexistente;
    o.recusado = CativoRequisicao::RubricaSemMovimento;
    rubrica_ = new CampoFicheiro(TipoCodigo::Rubrica, L_CONTA, UM, L_TITULO, nullptr, db, o, this);
    connect(centroCusto_, &CampoCodigo::escolhido, this, [this] { L_CONTA->setFocus(Qt::OtherFocusReason); });
    connect(rubrica_, &CampoCodigo::escolhido, this, [this] { Observa->setFocus(Qt::OtherFocusReason); });
    connect(Cativa, &QCheckBox::toggled, this, &WProcReq::mudaCativa);
    connect(Continuar, &QPushButton::clicked, this, &WProcReq::Continuar_Click);
    connect(Command2, &QPushButton::clicked, this, &WProcReq::Command2_Click);
    FiltroTeclado::ignoraEsc(Cativa);
    EDivTeclado::InstalaTeclado(this);

    // The heading, then the box (a cleared one empties the fields), then the
    // cost centre in any case.
    L_CONTA->setText(predefinicao.rubrica);
    // constroi left the box ticked, so only a preset of false changes it and fires toggled, which
    // runs mudaCativa. That is why the connection has to be made before this line.
    Cativa->setChecked(predefinicao.cativa);
    l_ccusto->setText(predefinicao.centroCusto);
    Diversos.CenterForm(this);
}

void WProcReq::constroi()
{
    // Made in the order of Tab, Enter and Esc.
    Cativa = controlo<QCheckBox>(this, "Cativa");
    Cativa->setText(QStringLiteral("Cativa Verba do Orçamento"));
    Cativa->setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 9.75, true));
    Cativa->setChecked(true);
    poe(Cativa, 120, 120, 3495, 255);
    l_ccusto = caixa(this, "l_ccusto", 5, 9.75, 840, 975, 375);
    L_DCCusto = caixa(this, "L_DCCusto", 0, 9, 1320, 6975, 375);
    L_DCCusto->setText(QStringLiteral(" "));
    L_DCCusto->setEnabled(false);
    L_CONTA = caixa(this, "L_CONTA", 20, 9.75, 2040, 2535, 375);
    L_TITULO = caixa(this, "L_TITULO", 0, 9, 2520, 6975, 375);
    L_TITULO->setEnabled(false);
    Observa = caixa(this, "Observa", 80, 9, 3240, 6975, 405);
    Continuar = botao(this, "Continuar", QStringLiteral("C&ontinuar"), 5520, 120, 1575);
    Command2 = botao(this, "Command2", QStringLiteral("&Cancelar"), 5520, 720, 1575);
    Command1 = botao(this, "Command1", QStringLiteral("&1"), 1200, 840, 375, true);
    UM = botao(this, "UM", QStringLiteral("&2"), 2760, 2040, 375, true);
    Canc = ControlosJanela::rotulo(QStringLiteral("0"), this);
    Canc->setObjectName(QStringLiteral("Canc"));
    Canc->hide();

    legenda("Centro de Custo:", this, 600, 1935, 375);
    legenda("Rúbrica:", this, 1800, 975, 255);
    legenda("Observações:", this, 3000, 2655, 375);

    for (QWidget* w : std::initializer_list<QWidget*>{Cativa, l_ccusto, L_DCCusto, L_CONTA, L_TITULO, Observa,
                                                      Continuar, Command2})
        w->setProperty("Tag", QStringLiteral("1"));
    setFixedSize(Ecra::px(7230), Ecra::px(3795));
}

void WProcReq::mudaCativa(bool marcada)
{
    // The heading's pick list goes with the cost centre's: a heading picked
    // with the box cleared would send the focus to a disabled field.
    for (QWidget* w : std::initializer_list<QWidget*>{l_ccusto, L_CONTA, Observa, Command1, UM})
        w->setEnabled(marcada);
    // Ticking the box again brings back empty fields, not the values the caller proposed.
    if (!marcada) {
        for (QLineEdit* t : {l_ccusto, L_DCCusto, L_CONTA, L_TITULO, Observa})
            t->clear();
    }
}

WProcReq::Resultado WProcReq::executa()
{
    Dialogo::executa(*this);
    hide();
    Resultado r;
    // The return code of the dialog is not needed: Command2_Click unticks the box, so a cancel
    // reads as false here and the codes stay empty.
    r.cativa = Cativa->isChecked();
    if (r.cativa) {
        r.centroCusto = l_ccusto->text();
        r.rubrica = L_CONTA->text();
        r.observacao = Observa->text();
    }
    return r;
}

WProcReq::Resultado WProcReq::pergunta(QSqlDatabase& db, const Predefinicao& predefinicao, QWidget* pai)
{
    // A local dialog, gone on return; the result holds its own strings.
    WProcReq d(db, predefinicao, pai);
    return d.executa();
}

void WProcReq::Continuar_Click()
{
    // A code check that the click itself set off has its say first.
    if (AvisosCampo::mostraJa())
        return;
    if (Cativa->isChecked()) {
        const struct {
            QLineEdit* campo;
            const char* mensagem;
        } vazios[] = {{l_ccusto, "Tem que Preencher o Centro de Custo"}, {L_CONTA, "Tem que escolher uma Rúbrica"}};
        // The cost centre is tested before the heading, and the first empty one stops the click
        // and takes the focus. Text made of spaces counts as empty.
        for (const auto& v : vazios) {
            if (v.campo->text().trimmed().isEmpty()) {
                Dialogo::mensagem(Dialogo::Icone::Nenhum, QString::fromUtf8(v.mensagem));
                v.campo->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        // A code preset, or left since it was checked, is judged now, with
        // the message and focus of its field.
        for (CampoCodigo* c : {centroCusto_, rubrica_}) {
            // A failed check leaves its notice waiting, so it is shown at once and the dialog
            // stays open. The heading is not checked until the cost centre passes.
            if (!c->verifica()) {
                AvisosCampo::mostraJa();
                return;
            }
        }
    }
    accept();
}

void WProcReq::Command2_Click()
{
    // Unticking runs mudaCativa, which empties the fields, so nothing typed before the cancel is
    // left to be read.
    Cativa->setChecked(false);
    Canc->setText(QStringLiteral("1"));
    // The base class is named on purpose: this class's own reject calls this method, and an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// Qt calls reject for Esc and for closing the dialog, so those ways out also untick the box.
void WProcReq::reject() { Command2_Click(); }
