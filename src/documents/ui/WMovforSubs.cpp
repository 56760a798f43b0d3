#include "documents/ui/WMovforSubs.h"

#include "controls/ControlosJanela.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FiltroTeclado.h"
#include "controls/PesquisaTabela.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"
#include "documents/ui/AvisosAdiados.h"
#include "shell/Janelas.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using SubsidioDocumento::Campo;

namespace {

constexpr int LimiteCodigo = 5;

template <class T>
T* controlo(QWidget* pai, const char* nome)
{
    auto* c = new T(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Lookup and create buttons are reached by their access keys or the mouse:
// Enter and Tab go from field to field.
QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

using ControlosJanela::rotulo;

} // namespace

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
    cmdIlha = botao(this, "cmdIlha", QStringLiteral("&1"));
    lblIlha = controlo<QLabel>(this, "lblIlha");
    cmdCriarIlha = botao(this, "cmdCriarIlha", QStringLiteral("&Criar"));
    txtConcelho = controlo<QLineEdit>(this, "txtConcelho");
    cmdConcelho = botao(this, "cmdConcelho", QStringLiteral("&2"));
    lblConcelho = controlo<QLabel>(this, "lblConcelho");
    cmdCriarConcelho = botao(this, "cmdCriarConcelho", QStringLiteral("&Criar"));
    txtFreguesia = controlo<QLineEdit>(this, "txtFreguesia");
    cmdFreguesia = botao(this, "cmdFreguesia", QStringLiteral("&3"));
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
        t->installEventFilter(this);
    }
    for (QPushButton* b : {cmdIlha, cmdConcelho, cmdFreguesia})
        b->setFixedSize(Ecra::px(375), Ecra::px(315));
    for (QLabel* l : {lblIlha, lblConcelho, lblFreguesia}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(Ecra::px(4200));
        l->setProperty("Tag", QStringLiteral("0"));
    }
    for (QComboBox* c : {comboEncLegal, comboJOF, comboFinalidade}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(Ecra::px(7000));
        c->installEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtIlha, txtConcelho, txtFreguesia, comboEncLegal, comboJOF,
                                                      comboFinalidade, cmdContinuar, Cancelar})
        w->setProperty("Tag", QStringLiteral("1"));
    // Enter moves between fields; it presses no button of its own.
    cmdContinuar->setAutoDefault(false);
    Cancelar->setAutoDefault(false);

    auto* codigos = new QGridLayout;
    const struct {
        const char* legenda;
        QLineEdit* campo;
        QPushButton* pesquisa;
        QLabel* descricao;
        QPushButton* criar;
    } linhas[] = {
        {"Ilha :", txtIlha, cmdIlha, lblIlha, cmdCriarIlha},
        {"Concelho:", txtConcelho, cmdConcelho, lblConcelho, cmdCriarConcelho},
        {"Freguesia:", txtFreguesia, cmdFreguesia, lblFreguesia, cmdCriarFreg},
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

    connect(cmdIlha, &QPushButton::clicked, this, [this] { pesquisa(Campo::Ilha); });
    connect(cmdConcelho, &QPushButton::clicked, this, [this] { pesquisa(Campo::Concelho); });
    connect(cmdFreguesia, &QPushButton::clicked, this, [this] { pesquisa(Campo::Freguesia); });
    connect(cmdCriarIlha, &QPushButton::clicked, this,
            [this] { cria(QStringLiteral("mnuIlhas"), QStringLiteral("Ilhas")); });
    connect(cmdCriarConcelho, &QPushButton::clicked, this,
            [this] { cria(QStringLiteral("mnuConcelhos"), QStringLiteral("Concelhos")); });
    connect(cmdCriarFreg, &QPushButton::clicked, this,
            [this] { cria(QStringLiteral("mnuFreguesias"), QStringLiteral("Freguesias")); });
    connect(cmdContinuar, &QPushButton::clicked, this, &WMovforSubs::Continuar);
    connect(Cancelar, &QPushButton::clicked, this, &WMovforSubs::reject);
    setFixedSize(sizeHint());
}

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
    if (AvisosAdiados::mostraJa())
        return;
    const DocumentoFornecedor::Subsidio s = dados();
    const auto recusa = calculaGuardado([&] { return SubsidioDocumento::verifica(*db_, s); });
    if (!recusa)
        return;
    if (*recusa) {
        Dialogo::mensagem(Dialogo::Icone::Critico, (*recusa)->mensagem);
        campoDe((*recusa)->campo)->setFocus(Qt::OtherFocusReason);
        return;
    }
    Confirmado = true;
    confirmado_ = s;
    done(Accepted);
}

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
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool WMovforSubs::eventFilter(QObject* objecto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (auto* t = qobject_cast<QLineEdit*>(objecto))
            QTimer::singleShot(0, t, [t] { t->selectAll(); });
        else if (auto* c = qobject_cast<QComboBox*>(objecto))
            QTimer::singleShot(0, c, [c] {
                if (c->lineEdit())
                    c->lineEdit()->selectAll();
            });
    } else if (evento->type() == QEvent::FocusOut) {
        // A box or another window taking the focus is not leaving the field,
        // nor is a focus move that a check makes.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !AvisosAdiados::movendoFoco()) {
            if (objecto == txtIlha)
                verificaCodigo(Campo::Ilha);
            else if (objecto == txtConcelho)
                verificaCodigo(Campo::Concelho);
            else if (objecto == txtFreguesia)
                verificaCodigo(Campo::Freguesia);
        }
    }
    return QDialog::eventFilter(objecto, evento);
}

void WMovforSubs::verificaCodigo(Campo campo)
{
    QLineEdit* t = campoCodigo(campo);
    QLabel* l = descricaoDe(campo);
    if (t->text().trimmed().isEmpty()) {
        l->clear();
        return;
    }
    t->setText(SubsidioDocumento::normaliza(t->text()));
    std::optional<QString> d;
    try {
        d = SubsidioDocumento::descricao(*db_, campo, txtIlha->text(), txtConcelho->text(), txtFreguesia->text());
    } catch (...) {
        AvisosAdiados::erro(std::current_exception(), t);
        return;
    }
    if (d) {
        l->setText(*d);
        return;
    }
    t->clear();
    l->clear();
    AvisosAdiados::avisa(SubsidioDocumento::mensagemInexistente(campo), t, t);
}

void WMovforSubs::pesquisa(Campo campo)
{
    const QStringList campos = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
    const QStringList titulos = {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")};
    const QList<int> larguras = {8, 50};
    const QString ilha = SubsidioDocumento::normaliza(txtIlha->text());
    const QString concelho = SubsidioDocumento::normaliza(txtConcelho->text());
    OpcoesPesquisa o;
    switch (campo) {
    case Campo::Ilha:
        PesquisaTabela(1, QStringLiteral("Ilhas"), {}, campos, titulos, larguras, BaseDados, QStringLiteral("Ilhas"));
        break;
    case Campo::Concelho:
        o.valoresSufixo = {ilha};
        PesquisaTabela(1, QStringLiteral("Concelhos"), QStringLiteral(" WHERE Ilha = ?"), campos, titulos, larguras,
                       BaseDados, QStringLiteral("Concelhos"), o);
        break;
    case Campo::Freguesia:
        o.valoresSufixo = {ilha, concelho};
        PesquisaTabela(1, QStringLiteral("Freguesias"), QStringLiteral(" WHERE Ilha = ? AND Concelho = ?"), campos,
                       titulos, larguras, BaseDados, QStringLiteral("Freguesias"), o);
        break;
    case Campo::EncLegal:
    case Campo::JOF:
    case Campo::Finalidade:
        return;
    }
    // A cancelled list leaves empty elements, which empty the field.
    QLineEdit* t = campoCodigo(campo);
    t->setText(ResultadoPesquisa.value(1));
    descricaoDe(campo)->setText(ResultadoPesquisa.value(2));
    t->setFocus(Qt::OtherFocusReason);
}

void WMovforSubs::cria(const QString& chave, const QString& nome)
{
    // The reference-table windows belong to a subsystem this one cannot
    // include: they are reached through the routines of the main menu.
    const Janelas::Registo* r = Janelas::procura(chave);
    if (!r || !r->accao) {
        Dialogo::mensagem(Dialogo::Icone::Informacao,
                          QStringLiteral("A opção \"%1\" ainda não está disponível nesta versão.").arg(nome));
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
        l.combo->clear();
        l.combo->clearEditText();
        const auto textos = calculaGuardado([&] { return SubsidioDocumento::textosGuardados(*db_, l.campo); });
        if (!textos)
            continue;
        l.combo->addItems(*textos);
        // The entries are offered; the field starts empty.
        l.combo->setCurrentIndex(-1);
        l.combo->clearEditText();
    }
}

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
