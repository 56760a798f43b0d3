/*
 * Signs a user on: settles which year database to use, opens it, looks up the typed code and
 * compares the password before handing over to the session. IniciaSessao shows the window first
 * and opens the database afterwards through asseguraBase, which the lookup, the search and the
 * confirmation also call first. The outcome of opening is shared through ligacao_ and erroBase_,
 * while codigoEncontrado_ and codigoFalhado_ remember the last lookup, so leaving the field, Enter
 * and the OK button do not repeat it. All ways out end in closeEvent, which passes the connection
 * on or quits the program.
 */
#include "shell/WLogin.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/FocoUtilizador.h"
#include "core/EntradaUtilizador.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "core/LocalAno.h"
#include "shell/AbreAno.h"
#include "shell/LocalGuardado.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"
#include "controls/PesquisaTabela.h"
#include "shell/Sessao.h"
#include "shell/frmLocalDB.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QLabel* rotulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are tested.
bool eEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

WLogin::WLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , Label1(rotulo(QStringLiteral("&Código:"), this))
    , Text1(new QLineEdit(this))
    , Command2(new QPushButton(QStringLiteral("&Pesquisar"), this))
    , lblLabels{rotulo(QStringLiteral("&Utilizador:"), this), rotulo(QStringLiteral("&Password:"), this)}
    , txtUserName(new QLineEdit(this))
    , txtPassword(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("&Sair"), this))
    , lblLocal(new QLabel(this))
    , mnuConf(new QMenu(QStringLiteral("Configurar"), this))
    , mnuLocDB(mnuConf->addAction(QStringLiteral("Localização da Base de Dados")))
{
    // The window deletes itself once closed, so it has to be created with new, and code that
    // closes it must not count on its members afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Label1->setBuddy(Text1);
    lblLabels[0]->setBuddy(txtUserName);
    lblLabels[1]->setBuddy(txtPassword);
    // The name is filled in by procuraCodigo, not typed; without focus it also stays out of the
    // tab order.
    txtUserName->setReadOnly(true);
    txtUserName->setFocusPolicy(Qt::NoFocus);
    txtPassword->setEchoMode(QLineEdit::Password);
    // QDialog makes its push buttons auto-default, so Enter in a field would click one of them.
    // That is turned off because eventFilter gives Enter its own meaning in the two fields.
    for (QPushButton* b : {Command2, cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* barra = new QMenuBar(this);
    barra->addMenu(mnuConf);

    auto* grelha = new QGridLayout;
    grelha->addWidget(Label1, 0, 0);
    grelha->addWidget(Text1, 0, 1);
    grelha->addWidget(Command2, 0, 2);
    grelha->addWidget(lblLabels[0], 1, 0);
    grelha->addWidget(txtUserName, 1, 1, 1, 2);
    grelha->addWidget(lblLabels[1], 2, 0);
    grelha->addWidget(txtPassword, 2, 1, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblLocal);
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancel);
    auto* principal = new QVBoxLayout(this);
    principal->setMenuBar(barra);
    principal->addLayout(grelha);
    principal->addLayout(botoes);
    // The layout holds the dialog at its size hint, so the minimum widths below are what decide
    // how wide the fields are.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    Text1->setMinimumWidth(60);
    txtPassword->setMinimumWidth(220);
    setTabOrder(Text1, Command2);
    setTabOrder(Command2, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    Text1->installEventFilter(this);
    txtPassword->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &WLogin::confirma);
    connect(cmdCancel, &QPushButton::clicked, this, &WLogin::reject);
    connect(Command2, &QPushButton::clicked, this, &WLogin::pesquisa);
    connect(mnuLocDB, &QAction::triggered, this, &WLogin::localizaBase);
}

// Defined here, where Ligacao is a complete type; the header only forward-declares it, and
// unique_ptr cannot destroy an incomplete type.
WLogin::~WLogin() = default;

bool WLogin::IniciaSessao()
{
    auto* janela = new WLogin;
    // The window has not been shown or closed yet, so WA_DeleteOnClose does not apply and it is
    // deleted by hand. Once shown, it is left to delete itself.
    if (!janela->escolheBase()) {
        delete janela;
        return false;
    }
    janela->show();
    janela->Text1->setFocus();
    // The window is on the screen before the year file is opened and its
    // layout checked, which takes longer than everything before it; no code
    // is looked up before that (asseguraBase).
    QPointer<WLogin> guarda(janela);
    janela->pintaAgora();
    // Closed meanwhile by the window manager: the program ends.
    if (!guarda || !janela->isVisible())
        return false;
    // The icon is drawn from its picture, with the library and plug-in that
    // read it: after the window, which does not wait for it.
    PoeIcone(janela);
    // asseguraBase and not carregaBase: if an event handled during the wait has already caused the
    // database to be opened, it is not opened a second time.
    janela->asseguraBase();
    return true;
}

void WLogin::pintaAgora()
{
    // The display maps the window a moment after show(); then it is painted.
    // Keys typed meanwhile wait: nothing is looked up before the load.
    Diversos.esperaAte([this] { return !isVisible() || !windowHandle() || windowHandle()->isExposed(); }, 500);
    if (isVisible())
        Diversos.esperaAte([] { return true; }, 0);
}

// The same steps as IniciaSessao without showing the window or waiting for it to be painted, so
// the database is opened at once.
bool WLogin::carrega()
{
    PoeIcone(this);
    if (!escolheBase())
        return false;
    carregaBase();
    return true;
}

bool WLogin::escolheBase()
{
    setWindowTitle(QStringLiteral("Vadoririrerod Adedire  - versão %1.%2.%3")
                       .arg(PUBL_VERSAO_MAIOR)
                       .arg(PUBL_VERSAO_MENOR)
                       .arg(PUBL_VERSAO_REVISAO));
    leLocal();
    chamaGuardado(AcertaDefinicoesRegionais); // its corrections are written to the settings
    // A server year is not looked for here: reaching it is the load's.
    if (!LocalAno::eServidor(FicheiroBaseDados) && !FicheiroExiste(FicheiroBaseDados)) {
        frmLocalDB escolha(this);
        if (!escolha.ShowForm())
            return false;
        leLocal();
    }
    return true;
}

void WLogin::leLocal()
{
    const LocalGuardado guardado = LocalGuardado::le();
    PastaDados = guardado.pasta;
    // An incomplete stored location becomes an empty name, not half a path.
    FicheiroBaseDados = guardado.incompleto() ? QString() : guardado.local();
    // The data folder stays this machine's, where prints and exports go; a
    // server year needs none chosen.
    if (LocalAno::eServidor(FicheiroBaseDados) && (PastaDados.trimmed().isEmpty() || !QDir(PastaDados).exists())) {
        // The default folder goes into PastaDados and is not written back to the settings here. It
        // is created at once because abreBase makes it the current folder and fails with error 76
        // when it cannot.
        PastaDados = QDir::toNativeSeparators(FicheiroAno::pastaOmissao());
        QDir().mkpath(PastaDados);
    }
}

// One attempt counts as loaded even if it failed, so a database that does not open is not tried
// again at every lookup. A new attempt comes from the menu, through localizaBase.
void WLogin::asseguraBase()
{
    if (!baseCarregada_)
        carregaBase();
}

void WLogin::carregaBase()
{
    // Three results are told apart: nullopt ends the loop, an empty text shows the choice again
    // without a message, and any other text is shown first. For a server that cannot be reached:
    // message, frmLocalDB, settings read again, new attempt. Leaving the choice returns with
    // ligacao_ null and the window still usable.
    for (std::optional<QString> falha = abreBase(); falha; falha = abreBase()) {
        if (!falha->isEmpty())
            Dialogo::mensagem(Dialogo::Icone::Critico, *falha);
        frmLocalDB escolha(this);
        if (!escolha.ShowForm())
            return;
        leLocal();
        // A code found before belongs to the previous database and has to be looked up again in
        // the new one.
        codigoEncontrado_.clear();
    }
}

std::optional<QString> WLogin::abreBase()
{
    baseCarregada_ = true;
    // The old connection goes first, so an attempt that fails leaves none behind instead of one to
    // the previous year.
    ligacao_.reset();
    // The reason kept for the exits that raise no exception, such as a wrong file name or a
    // password not typed; the catch below replaces it with the real error number.
    erroBase_ = ErroBD::NaoEncontroFicheiro;
    lblLocal->clear();
    std::optional<QString> deNovo;
    // A return inside this lambda leaves only the lambda; the result travels in deNovo. It stays
    // nullopt after success, but also after a wrong file name or an error that is thrown on.
    chamaGuardado([&] {
        try {
            if (PastaDados.trimmed().isEmpty() || !QDir::setCurrent(PastaDados))
                throw ErroBD(76, QStringLiteral("Pasta de dados não encontrada: %1").arg(PastaDados));
            // A server stored with a port or a TLS mode that is none: said
            // before anything connects, and the choice shown to correct it.
            if (LocalAno::eServidor(FicheiroBaseDados)) {
                if (QString recusa = LocalGuardado::le().recusa(); !recusa.isEmpty()) {
                    deNovo = recusa;
                    return;
                }
            }
            AnoAberto = FicheiroAno::anoDoNome(FicheiroBaseDados);
            if (!FicheiroAno::anoValido(AnoAberto)) {
                Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("A base de dados não tem o nome correcto!"));
                return;
            }
            // A server location is used as it stands, while a file's name is rebuilt from the data
            // folder and the year, which is why the year is checked first.
            BaseDados = LocalAno::eServidor(FicheiroBaseDados)
                            ? FicheiroBaseDados
                            : EntradaUtilizador::nomeBaseDados(PastaDados, AnoAberto);
            lblLocal->setText(Sessao::descricaoAno());
            auto ligacao = abreAno(BaseDados, this);
            if (!ligacao) {
                deNovo = QString(); // the password was not typed
                return;
            }
            EntradaUtilizador::leConfigura(ligacao->db());
            // Stored only after the configuration has been read: if that throws, the local pointer
            // closes the connection and ligacao_ stays null.
            ligacao_ = std::move(ligacao);
        } catch (const ErroBD& e) {
            // Kept so that a code typed later is told why there is no user.
            erroBase_ = e.numero();
            if (QString texto = mensagemServidor(e, FicheiroBaseDados); !texto.isEmpty()) {
                deNovo = texto;
                return;
            }
            throw;
        }
    });
    return deNovo;
}

// Compares with the field's present text, so editing the code after a successful lookup makes it
// count as not looked up. An empty codigoEncontrado_ means there is no valid lookup.
bool WLogin::codigoProcurado() const
{
    return !codigoEncontrado_.isEmpty() && Text1->text() == codigoEncontrado_;
}

bool WLogin::procuraCodigo()
{
    asseguraBase();
    const QString codigo = EntradaUtilizador::codigo(Text1->text());
    // The normalised code is put back in the field because codigoProcurado compares that text with
    // codigoEncontrado_; otherwise a code just found could look like a different one.
    Text1->setText(codigo);
    std::optional<EntradaUtilizador::Utilizador> u;
    // Without a connection the lookup gets a null database and the stored error number, so it can
    // tell why there is no user.
    if (!chamaGuardado([&] { u = EntradaUtilizador::procura(ligacao_ ? &ligacao_->db() : nullptr, codigo, erroBase_); })) {
        Text1->setFocus();
        return false;
    }
    if (!u) {
        // The name and Password of an earlier code may still be held; clearing this keeps confirma
        // from going on with them.
        codigoEncontrado_.clear();
        codigoFalhado_ = codigo;
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Codigo de Utilizador inexistente !"));
        Text1->setFocus();
        return false;
    }
    codigoEncontrado_ = codigo;
    codigoFalhado_.clear();
    txtUserName->setText(u->nome);
    Password = u->password;
    if (codigo != EntradaUtilizador::CodigoFornecedor) {
        acessos_ = u->acessos;
        BasePlanoUtilizador = u->basePlano;
        ActivaBaseUtilizador = u->activaBase;
    }
    return true;
}

void WLogin::confirma()
{
    asseguraBase();
    // An empty codigoFalhado_ means no failure is on record, so an empty field must not match it
    // and goes on to procuraCodigo.
    if (!codigoProcurado()) {
        // A code just reported as not found stays refused without a second message.
        if (Text1->text() == codigoFalhado_ && !codigoFalhado_.isEmpty()) {
            Text1->setFocus();
            return;
        }
        if (!procuraCodigo())
            return;
    }
    if (txtPassword->text() != Password) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("PassWord Inválida"), QStringLiteral("Login"));
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    LoginSucceeded = true;
    NomeUtilizador = txtUserName->text();
    CodUtilizador = Text1->text();
    // Copied before close(), which sets off the window's deletion. entrou_ must also be set before
    // it, because closeEvent reads it to choose between handing over the connection and quitting;
    // Sessao::entra runs once that is done.
    const QString acessos = acessos_;
    entrou_ = true;
    close();

    Sessao::entra(acessos);
}

// Goes through close() so that Esc and the exit button reach closeEvent, where the connection is
// released and the program quits.
void WLogin::reject()
{
    LoginSucceeded = false;
    close();
}

void WLogin::closeEvent(QCloseEvent* evento)
{
    // The session reads on the connection the sign-on opened and read on:
    // the main window's first reads need no connection of their own.
    if (entrou_)
        LigacaoLeitura::adopta(std::move(ligacao_));
    ligacao_.reset();
    evento->accept();
    // After a sign-on the application must keep running, since confirma still has to call
    // Sessao::entra.
    if (!entrou_)
        QCoreApplication::quit();
}

void WLogin::localizaBase()
{
    frmLocalDB escolha(this);
    if (!escolha.ShowForm())
        return;
    leLocal();
    chamaGuardado(AcertaDefinicoesRegionais); // its corrections are written to the settings
    // Called directly because baseCarregada_ is normally set by now and asseguraBase would do
    // nothing.
    carregaBase();
    codigoEncontrado_.clear();
}

void WLogin::pesquisa()
{
    asseguraBase();
    PesquisaTabela(2, QStringLiteral("Pesquisa de Utilizadores"), QString(),
                   {QStringLiteral("codigo"), QStringLiteral("nome")},
                   {QStringLiteral("Codigo"), QStringLiteral("Nome")}, {2, 20}, BaseDados,
                   QStringLiteral("utilizadores"));
    Text1->setText(ResultadoPesquisa.value(1));
    // Forces a new lookup even if the same code was picked; it happens when the field is left, on
    // Enter or on OK.
    codigoEncontrado_.clear();
    Text1->setFocus();
}

bool WLogin::eventFilter(QObject* alvo, QEvent* evento)
{
    const bool codigo = alvo == Text1;
    if (!codigo && alvo != txtPassword)
        return QDialog::eventFilter(alvo, evento);
    auto* campo = static_cast<QLineEdit*>(alvo);
    switch (evento->type()) {
    case QEvent::FocusIn:
        // Delayed until the current event is over: a mouse click that gives the focus would
        // otherwise place the cursor afterwards and undo the selection.
        QTimer::singleShot(0, campo, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut: {
        if (codigo && focoDoUtilizador(static_cast<QFocusEvent*>(evento)->reason()) && !codigoProcurado()) {
            // The lookup may show a message or move the focus, so it waits until this focus change
            // is finished. The conditions are tested again because the window may have closed or
            // the code been looked up in between, and a code already refused is not reported twice
            // while the focus is back in its field.
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && !codigoProcurado()
                    && !(Text1->text() == codigoFalhado_ && Text1->hasFocus()))
                    procuraCodigo();
            });
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (eEnter(k)) {
            // In the password field Enter confirms; in the code field it looks the code up and
            // moves on if found. The focus change that follows starts no second lookup, since
            // codigoProcurado is then true.
            if (!codigo)
                confirma();
            else if (procuraCodigo())
                txtPassword->setFocus();
            return true;
        }
        // A typed apostrophe is replaced by a grave accent at the cursor; returning true keeps the
        // original character out of the field.
        if (codigo && k->text() == u"'") {
            Text1->insert(QStringLiteral("`"));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(alvo, evento);
}
