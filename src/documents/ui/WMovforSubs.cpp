/*
 * Collects the subsidy data of a supplier document in a modal dialog: three codes that are looked
 * up in the database and three free texts offered from those already stored. The constructor
 * builds and wires everything once; ShowForm then refills the text lists, runs the dialog and
 * returns whether it was confirmed. Codes are checked one by one through verificaCodigo, and
 * Continuar checks the whole set again before it keeps a copy. Confirmado and confirmado_ carry
 * the outcome, and cancelling resets the former alone.
 */
#include "documents/ui/WMovforSubs.h"

#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FiltroSaida.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "shell/Janelas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

using SubsidioDocumento::Campo;

namespace {

// Holds for the three code fields; the free texts have their own limit,
// SubsidioDocumento::LimiteTexto.
constexpr int LimiteCodigo = 5;

using ControlosJanela::botaoPesquisa;
using ControlosJanela::controlo;
using ControlosJanela::rotulo;

// The create buttons are reached by their access keys or the mouse, as the
// pick buttons are: Enter and Tab go from field to field.
QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    QPushButton* b = ControlosJanela::botao(pai, nome, legenda);
    b->setFocusPolicy(Qt::NoFocus);
    // Qt makes push buttons inside a QDialog auto-default unless told otherwise, and Enter in a
    // field could then press one.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The connection is kept as a pointer and not owned, so it has to outlive the dialog. The order of
// the calls matters: ignoraEsc is given txtIlha, which exists only once constroi has run, and the
// dialog is centred after constroi has fixed its size.
WMovforSubs::WMovforSubs(QSqlDatabase& db, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::MSWindowsFixedSizeDialogHint)
    , db_(&db)
{
    setWindowTitle(QStringLiteral("Lançamento de documentos de Fornecedores"));
    PoeIcone(this);
    constroi();
    EDivTeclado::InstalaTeclado(this);
    FiltroTeclado::ignoraEsc(txtIlha);
    Diversos.CenterForm(this);
}

void WMovforSubs::constroi()
{
    // Created in screen order, which is the order of Tab, Enter and Esc.
    txtIlha = controlo<QLineEdit>(this, "txtIlha");
    cmdIlha = botaoPesquisa(this, "cmdIlha", QStringLiteral("&1"));
    lblIlha = controlo<QLabel>(this, "lblIlha");
    cmdCriarIlha = botao(this, "cmdCriarIlha", QStringLiteral("&Criar"));
    txtConcelho = controlo<QLineEdit>(this, "txtConcelho");
    cmdConcelho = botaoPesquisa(this, "cmdConcelho", QStringLiteral("&2"));
    lblConcelho = controlo<QLabel>(this, "lblConcelho");
    cmdCriarConcelho = botao(this, "cmdCriarConcelho", QStringLiteral("&Criar"));
    txtFreguesia = controlo<QLineEdit>(this, "txtFreguesia");
    cmdFreguesia = botaoPesquisa(this, "cmdFreguesia", QStringLiteral("&3"));
    lblFreguesia = controlo<QLabel>(this, "lblFreguesia");
    cmdCriarFreg = botao(this, "cmdCriarFreg", QStringLiteral("&Criar"));
    comboEncLegal = controlo<QComboBox>(this, "comboEncLegal");
    comboJOF = controlo<QComboBox>(this, "comboJOF");
    comboFinalidade = controlo<QComboBox>(this, "comboFinalidade");
    cmdContinuar = controlo<QPushButton>(this, "cmdContinuar");
    cmdContinuar->setText(QStringLiteral("&Continuar"));
    Cancelar = controlo<QPushButton>(this, "Cancelar");
    Cancelar->setText(QStringLiteral("Cancelar"));

    for (QLineEdit* t : {txtIlha, txtConcelho, txtFreguesia}) {
        t->setMaxLength(LimiteCodigo);
        t->setFixedWidth(Ecra::px(900));
    }
    for (QLabel* l : {lblIlha, lblConcelho, lblFreguesia}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(Ecra::px(4200));
        l->setProperty("Tag", QStringLiteral("0"));
    }
    auto* listas = new FiltroSaida({}, this);
    for (QComboBox* c : {comboEncLegal, comboJOF, comboFinalidade}) {
        // Has to come before the length limit below, because a combo box has no line edit until it
        // is editable. NoInsert keeps text typed by the user from being added to the list when
        // Enter is pressed.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(Ecra::px(7000));
        // No more than the document keeps, typed or pasted.
        c->lineEdit()->setMaxLength(SubsidioDocumento::LimiteTexto);
        listas->vigia(c);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtIlha, txtConcelho, txtFreguesia, comboEncLegal, comboJOF,
                                                      comboFinalidade, cmdContinuar, Cancelar})
        w->setProperty("Tag", QStringLiteral("1"));
    // Enter moves between fields; it presses no button of its own.
    cmdContinuar->setAutoDefault(false);
    Cancelar->setAutoDefault(false);

    auto* codigos = new QGridLayout;
    // The pointers are copied here, so the widgets must already exist. The table serves twice: for
    // the layout just below and for attaching the code checks further down.
    const struct {
        const char* legenda;
        QLineEdit* campo;
        QPushButton* pesquisa;
        QLabel* descricao;
        QPushButton* criar;
        Campo tipo;
    } linhas[] = {
        {"Ilha :", txtIlha, cmdIlha, lblIlha, cmdCriarIlha, Campo::Ilha},
        {"Concelho:", txtConcelho, cmdConcelho, lblConcelho, cmdCriarConcelho, Campo::Concelho},
        {"Freguesia:", txtFreguesia, cmdFreguesia, lblFreguesia, cmdCriarFreg, Campo::Freguesia},
    };
    int r = 0;
    for (const auto& l : linhas) {
        codigos->addWidget(rotulo(QString::fromUtf8(l.legenda), this), r, 0);
        codigos->addWidget(l.campo, r, 1);
        codigos->addWidget(l.pesquisa, r, 2);
        codigos->addWidget(l.descricao, r, 3);
        codigos->addWidget(l.criar, r, 4);
        ++r;
    }
    codigos->setColumnStretch(3, 1);

    auto* l = new QVBoxLayout(this);
    l->addLayout(codigos);
    l->addWidget(rotulo(QStringLiteral("Enquadramento legal :"), this));
    l->addWidget(comboEncLegal);
    l->addWidget(rotulo(QStringLiteral("Publicação em Jornal Oficial :"), this));
    l->addWidget(comboJOF);
    l->addWidget(rotulo(QStringLiteral("Finalidade :"), this));
    l->addWidget(comboFinalidade);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdContinuar);
    botoes->addWidget(Cancelar);
    l->addSpacing(Ecra::px(120));
    l->addLayout(botoes);

    for (const auto& linha : linhas) {
        // A copy for the lambdas to capture: they run long after this method has returned and the
        // table is gone.
        const Campo campo = linha.tipo;
        CampoCodigo::Opcoes o;
        // Passed as a function and not as a finished list, so that lista reads the island and the
        // concelho as they stand when it is called, not as they were when the dialog was built.
        o.listaActual = [this, campo] { return lista(campo); };
        new CampoCodigo(
            linha.campo, linha.pesquisa, linha.descricao, nullptr,
            [this, campo](const QString& texto) { return verificaCodigo(campo, texto); }, o, this);
    }
    connect(cmdCriarIlha, &QPushButton::clicked, this,
            [this] { cria(QStringLiteral("mnuIlhas")); });
    connect(cmdCriarConcelho, &QPushButton::clicked, this,
            [this] { cria(QStringLiteral("mnuConcelhos")); });
    connect(cmdCriarFreg, &QPushButton::clicked, this,
            [this] { cria(QStringLiteral("mnuFreguesias")); });
    connect(cmdContinuar, &QPushButton::clicked, this, &WMovforSubs::Continuar);
    connect(Cancelar, &QPushButton::clicked, this, &WMovforSubs::reject);
    // Done last, because the size hint is right only when the layout holds all its widgets.
    setFixedSize(sizeHint());
}

// The dialog can be shown again: the three text boxes are emptied and refilled each time, while
// the code fields keep what they held. Confirmado needs no reset here, since the dialog ends
// either through Continuar, which sets it, or through reject, which clears it.
bool WMovforSubs::ShowForm()
{
    carregaListas();
    txtIlha->setFocus(Qt::OtherFocusReason);
    Dialogo::executa(*this);
    hide();
    return Confirmado;
}

DocumentoFornecedor::Subsidio WMovforSubs::dados() const
{
    // The values are matched to the members of Subsidio by position, so the order must follow its
    // declaration. The codes are normalised; the texts go as typed.
    return {SubsidioDocumento::normaliza(txtIlha->text()),
            SubsidioDocumento::normaliza(txtConcelho->text()),
            SubsidioDocumento::normaliza(txtFreguesia->text()),
            comboEncLegal->currentText(),
            comboJOF->currentText(),
            comboFinalidade->currentText()};
}

void WMovforSubs::Continuar()
{
    // A code check that the click itself set off has its say first.
    if (AvisosCampo::mostraJa())
        return;
    // Taken once, so the values that are verified are exactly those kept in confirmado_ below.
    const DocumentoFornecedor::Subsidio s = dados();
    // An empty outer optional means the check could not be carried out, and the dialog stays open.
    // A filled inner one is a refusal, with its message and the field it concerns, to which the
    // focus then goes.
    const auto recusa = calculaGuardado([&] { return SubsidioDocumento::verifica(*db_, s); });
    if (!recusa)
        return;
    if (*recusa) {
        Dialogo::mensagem(Dialogo::Icone::Critico, (*recusa)->mensagem);
        campoDe((*recusa)->campo)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both members are set before done ends the dialog, because ShowForm returns Confirmado right
    // after. Since done is called directly, reject does not run and cannot clear the flag.
    Confirmado = true;
    confirmado_ = s;
    done(Accepted);
}

// The Cancelar button and the close button of the window both end here. A confirmation from an
// earlier showing is withdrawn, but confirmado_ keeps its old values, so it means something only
// while Confirmado is true.
void WMovforSubs::reject()
{
    Confirmado = false;
    QDialog::reject();
}

void WMovforSubs::keyPressEvent(QKeyEvent* evento)
{
    // Esc closes nothing here: in a field it moves back, and the island's
    // field swallows it.
    if (evento->key() == Qt::Key_Escape) {
        // Accepting the event stops it from travelling on to the parent; QDialog's own handler,
        // skipped here, would answer Esc with reject.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

CampoCodigo::Veredicto WMovforSubs::verificaCodigo(Campo campo, const QString& texto) const
{
    CampoCodigo::Veredicto v;
    // An empty field is not looked up: the verdict keeps its default result and carries no
    // description.
    if (texto.trimmed().isEmpty()) {
        v.descricao = QString();
        return v;
    }
    v.codigo = SubsidioDocumento::normaliza(texto);
    // The code under check comes from the verdict, normalised, and the other two from their
    // fields. For Campo::Concelho, for example, the lookup gets the island's field text, the new
    // concelho code and the freguesia's field text.
    const auto codigo = [&](Campo c, const QLineEdit* t) { return c == campo ? v.codigo : t->text(); };
    const std::optional<QString> d =
        SubsidioDocumento::descricao(*db_, campo, codigo(Campo::Ilha, txtIlha), codigo(Campo::Concelho, txtConcelho),
                                     codigo(Campo::Freguesia, txtFreguesia));
    if (d) {
        v.resultado = CampoCodigo::Veredicto::Resultado::Aceite;
        v.descricao = *d;
        return v;
    }
    // The code is cleared as well as the description, so a refused verdict carries nothing but the
    // message for its kind of field.
    v.resultado = CampoCodigo::Veredicto::Resultado::Inexistente;
    v.codigo.clear();
    v.descricao = QString();
    v.mensagem = SubsidioDocumento::mensagemInexistente(campo);
    return v;
}

DescricaoPesquisa WMovforSubs::lista(Campo campo) const
{
    return SubsidioDocumento::lista(campo, txtIlha->text(), txtConcelho->text());
}

void WMovforSubs::cria(const QString& chave)
{
    // The reference-table windows belong to a subsystem this one cannot
    // include: they are reached through the routines of the main menu.
    const Janelas::Registo* r = Janelas::procura(chave);
    // A key that is not registered, or has no action, leaves only a warning in the log; the user
    // sees nothing happen.
    if (!r || !r->accao) {
        qWarning("Rotina do menu não registada: %s", qUtf8Printable(chave));
        return;
    }
    chamaGuardado([&] { r->accao(this); });
}

void WMovforSubs::carregaListas()
{
    const struct {
        QComboBox* combo;
        Campo campo;
    } listas[] = {{comboEncLegal, Campo::EncLegal}, {comboJOF, Campo::JOF}, {comboFinalidade, Campo::Finalidade}};
    for (const auto& l : listas) {
        // Emptied before the read, so a list that cannot be read leaves its box empty and the loop
        // goes on with the next one.
        l.combo->clear();
        l.combo->clearEditText();
        const auto textos = calculaGuardado([&] { return SubsidioDocumento::textosGuardados(*db_, l.campo); });
        if (!textos)
            continue;
        // Adding entries to an empty combo box makes Qt select the first one, which is why the
        // selection and the text are reset afterwards.
        l.combo->addItems(*textos);
        // The entries are offered; the field starts empty.
        l.combo->setCurrentIndex(-1);
        l.combo->clearEditText();
    }
}

// Null for the three free texts, which have no code field. The switch names every value and has no
// default, so compilers can warn when a new one is added.
QLineEdit* WMovforSubs::campoCodigo(Campo campo) const
{
    switch (campo) {
    case Campo::Ilha:
        return txtIlha;
    case Campo::Concelho:
        return txtConcelho;
    case Campo::Freguesia:
        return txtFreguesia;
    case Campo::EncLegal:
    case Campo::JOF:
    case Campo::Finalidade:
        break;
    }
    return nullptr;
}

// Null for the free texts, as in campoCodigo, so a caller has to rule them out or test the result.
QLabel* WMovforSubs::descricaoDe(Campo campo) const
{
    switch (campo) {
    case Campo::Ilha:
        return lblIlha;
    case Campo::Concelho:
        return lblConcelho;
    case Campo::Freguesia:
        return lblFreguesia;
    case Campo::EncLegal:
    case Campo::JOF:
    case Campo::Finalidade:
        break;
    }
    return nullptr;
}

// Answers for the combo boxes itself and leaves the codes to campoCodigo. Together they give a
// widget for all six values, which Continuar relies on when it sets the focus without testing for
// null.
QWidget* WMovforSubs::campoDe(Campo campo) const
{
    switch (campo) {
    case Campo::EncLegal:
        return comboEncLegal;
    case Campo::JOF:
        return comboJOF;
    case Campo::Finalidade:
        return comboFinalidade;
    case Campo::Ilha:
    case Campo::Concelho:
    case Campo::Freguesia:
        break;
    }
    return campoCodigo(campo);
}
