/*
 * Builds the dialog for one user and saves what it holds. After construction the caller calls novo
 * or preenche, then runs the dialog; preenche also keeps the loaded row that a later change is
 * checked against. The state of the rights lives in caixas_, which marca alters through the
 * MenuAcessos rules, and the boxes on screen are redrawn from it. Actualiza checks the passwords,
 * chooses which rights text to store and calls Utilizadores::cria or altera inside a guarded call,
 * closing the dialog only on success.
 */
#include "shell/WUtilizadores1.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/PoeIcone.h"
#include "controls/SoLeitura.h"
#include "core/MainMod.h"
#include "core/Password.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The text fields all come from here and share the limit of 20 characters, which also cuts longer
// text set by the program.
QLineEdit* campo(QWidget* pai, bool password = false)
{
    auto* c = new QLineEdit(pai);
    c->setMaxLength(20);
    c->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    if (password) {
        c->setEchoMode(QLineEdit::Password);
        // Character 64 is "@", drawn in place of each character typed.
        c->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 64; }"));
    }
    return c;
}

QFont negrito(QFont f)
{
    f.setBold(true);
    return f;
}

} // namespace

WUtilizadores1::WUtilizadores1(Modo modo, QSqlDatabase& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , SSTab1(new QTabWidget(this))
    , Codigo(campo(this))
    , Login(campo(this))
    , Password(campo(this, true))
    , ConfPassword(campo(this, true))
    , BasePlano(campo(this))
    , l_activo(new QCheckBox(QStringLiteral("Prefixo Activo"), this))
    , Acessos{}
    , cmdActualizar(new QPushButton(QStringLiteral("&Actualizar"), this))
    , cmdFechar(new QPushButton(QStringLiteral("&Fechar"), this))
    , modo_(modo)
    , db_(db)
    , operador_(Utilizadores::operadorDaSessao())
{
    PoeIcone(this);
    // The code is shown but not typed: besides being read-only it takes no focus, so Tab and Enter
    // step past it.
    poeSoLeitura(Codigo, true);
    Codigo->setFocusPolicy(Qt::NoFocus);
    // The pages use the widgets made in the initialiser list, and criaAcessos fills Acessos, so
    // both must run before novo or preenche. The rights page has to stay second, as it is switched
    // on and off by index 1.
    SSTab1->addTab(criaPropriedades(), QStringLiteral("&Propriedades"));
    SSTab1->addTab(criaAcessos(), QStringLiteral("A&cessos"));
    // Only a manager changes rights; anyone else keeps those the user has.
    SSTab1->setTabEnabled(1, Utilizadores::podeMudarAcessos(operador_));

    for (QPushButton* b : {cmdActualizar, cmdFechar}) {
        b->setFont(negrito(b->font()));
        // With autoDefault off, Enter in a field does not press a button of the dialog;
        // eventFilter gives that key its meaning.
        b->setAutoDefault(false);
        b->setMinimumWidth(200);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdActualizar);
    botoes->addWidget(cmdFechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(SSTab1);
    l->addLayout(botoes);
    l->setSizeConstraint(QLayout::SetFixedSize);

    // cmdFechar and the rights boxes are left out, so Esc pressed there reaches QDialog and closes
    // the dialog, while on the widgets listed it only steps back.
    for (QWidget* w : std::initializer_list<QWidget*>{Login, Password, ConfPassword, BasePlano, l_activo, cmdActualizar})
        w->installEventFilter(this);
    connect(cmdActualizar, &QPushButton::clicked, this, [this] { Actualiza(); });
    connect(cmdFechar, &QPushButton::clicked, this, &WUtilizadores1::Fecha);
}

QWidget* WUtilizadores1::criaPropriedades()
{
    auto* pagina = new QWidget(this);
    auto* f = new QFormLayout(pagina);
    f->addRow(QStringLiteral("Código:"), Codigo);
    f->addRow(QStringLiteral("Login:"), Login);
    f->addRow(QStringLiteral("Password 1:"), Password);
    f->addRow(QStringLiteral("Password 2:"), ConfPassword);
    f->addRow(QStringLiteral("Prefixo do Plano de Contas:"), BasePlano);
    f->addRow(QString(), l_activo);
    return pagina;
}

QWidget* WUtilizadores1::criaAcessos()
{
    auto* pagina = new QWidget(this);
    auto* colunas = new QHBoxLayout(pagina);
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QVBoxLayout;
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);

    // Slots count from 1 and Acessos from 0: slot 21 is held in Acessos[20].
    for (int k = 1; k <= MenuAcessos::Slots; ++k) {
        const MenuAcessos::Slot& s = MenuAcessos::slot(k);
        auto* caixa = new QCheckBox(QString::fromUtf8(s.legenda), pagina);
        caixa->setObjectName(QString::fromLatin1(s.chave));
        // A box without a parent slot is bold, as the heading of those indented under it; slot 21
        // stays plain.
        if (s.pai == 0 && k != 21)
            caixa->setFont(negrito(caixa->font()));
        Acessos[std::size_t(k - 1)] = caixa;
        // clicked is emitted for the user's action and not for setChecked, so mostraCaixas can
        // redraw the boxes from within marca without setting it off again.
        connect(caixa, &QCheckBox::clicked, this, [this, k](bool marcada) { marca(k, marcada); });
    }
    auto poe = [this](QVBoxLayout* coluna, int k) {
        QCheckBox* caixa = Acessos[std::size_t(k - 1)];
        if (MenuAcessos::slot(k).pai != 0) {
            auto* recuo = new QHBoxLayout;
            recuo->addSpacing(24);
            recuo->addWidget(caixa);
            coluna->addLayout(recuo);
        } else {
            coluna->addWidget(caixa);
        }
    };
    // Between them the two lists name each slot from 1 to 21 once. A slot missing from both would
    // have a box that no layout places.
    for (int k : {1, 7, 8, 2, 9, 10, 3, 11, 12, 13, 21})
        poe(esquerda, k);
    for (int k : {4, 14, 15, 6, 16, 17, 18, 19, 20, 5})
        poe(direita, k);
    esquerda->addStretch();
    direita->addStretch();
    return pagina;
}

void WUtilizadores1::novo(const QString& codigo)
{
    setWindowTitle(QStringLiteral("Manutenção de Utilizadores"));
    Codigo->setText(codigo);
    // Has to come before mostraCaixas, which only copies caixas_ to the screen.
    caixas_ = {};
    mostraCaixas();
    // What is typed first is the login.
    SSTab1->setCurrentIndex(0);
    Login->setFocus();
}

void WUtilizadores1::preenche(const RegistoCarregado& registo)
{
    // Kept for the save: altera receives it as the row to change, and the stored rights are taken
    // from it when the operator may not change them.
    carregado_ = registo;
    const Utilizadores::Utilizador u = Utilizadores::deRegisto(registo);
    setWindowTitle(QStringLiteral("TABELA DE UTILIZADORES ( ") + u.nome + QStringLiteral(" ) "));
    Codigo->setText(u.codigo);
    Login->setText(u.nome);
    // The login is fixed once the user exists; Actualiza still sends it along with the rest.
    poeSoLeitura(Login, true);
    // Both fields get the stored password, so a save that leaves them alone passes the equality
    // check.
    Password->setText(u.password);
    ConfPassword->setText(u.password);
    BasePlano->setText(u.basePlano);
    // Exactly "1" ticks the box. Any other stored value shows as off and is written as "0" at the
    // next save.
    l_activo->setChecked(u.activaBase == u"1");
    caixas_ = MenuAcessos::caixasDe(u.acessos);
    mostraCaixas();
    SSTab1->setCurrentIndex(0);
    Password->setFocus();
}

void WUtilizadores1::marca(int slot, bool marcada)
{
    // muda is given the whole set and may alter other boxes along with the one clicked, hence the
    // full redraw after it.
    MenuAcessos::muda(caixas_, slot, marcada);
    mostraCaixas();
}

void WUtilizadores1::mostraCaixas()
{
    for (std::size_t i = 0; i < Acessos.size(); ++i)
        Acessos[i]->setChecked(caixas_[i]);
}

bool WUtilizadores1::Actualiza()
{
    // Blank is judged on the trimmed text, so three spaces are refused, yet the password is
    // compared and passed on with its spaces: " ab" stays " ab".
    if (Password->text().trimmed().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("A Password não pode ser em Branco"));
        return false;
    }
    if (ConfPassword->text() != Password->text()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("As Passwords não condizem !"));
        return false;
    }
    if (!PasswordRepresentavel(Password->text())) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("A Password tem caracteres que não podem ser guardados !"));
        return false;
    }
    // Whoever may not change rights saves those the row holds, as stored.
    const QString acessos = Utilizadores::podeMudarAcessos(operador_) || !carregado_
                                ? MenuAcessos::texto(caixas_)
                                : Utilizadores::deRegisto(*carregado_).acessos;
    // The values are matched by position, so they must follow the order of the fields in
    // Utilizador.
    const Utilizadores::Utilizador u{Codigo->text(),
                                     Login->text(),
                                     Password->text(),
                                     BasePlano->text(),
                                     acessos,
                                     l_activo->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
    // Three outcomes: empty when the guarded call failed, false when the row was not changed, true
    // when saved. Creating counts as saved once cria returns, so a failure there has to arrive as
    // an exception.
    const std::optional<bool> gravado = calculaGuardado([this, &u] {
        if (modo_ == Criar) {
            Utilizadores::cria(db_, operador_, u);
            return true;
        }
        // Without a loaded row the test stops before the dereference and the save counts as not
        // done.
        return carregado_ && Utilizadores::altera(db_, operador_, *carregado_, u);
    });
    if (!gravado)
        return false;
    if (!*gravado) {
        Dialogo::mensagem(Dialogo::Icone::Aviso,
                          QStringLiteral("Este utilizador já não existe na base de dados. Nada foi gravado."));
        return false;
    }
    // The signed-on user's own prefix applies at once; rights and password
    // at his next sign-on.
    if (u.codigo == CodUtilizador) {
        BasePlanoUtilizador = u.basePlano;
        ActivaBaseUtilizador = u.activaBase;
    }
    accept();
    return true;
}

void WUtilizadores1::Fecha() { reject(); }

bool WUtilizadores1::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn && (alvo == Password || alvo == ConfPassword)) {
        // The selection waits for the next turn of the event loop: when a click brings the focus,
        // the mouse press is handled after FocusIn and would clear a selection made here.
        QTimer::singleShot(0, static_cast<QLineEdit*>(alvo), &QLineEdit::selectAll);
    } else if (evento->type() == QEvent::KeyPress) {
        // Enter moves to the next field and Esc to the previous one.
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (alvo == cmdActualizar)
                Actualiza();
            else
                focusNextChild();
            return true;
        }
        // The key is swallowed by returning true; passed on, Esc would make QDialog reject and
        // drop what was typed.
        if (tecla == Qt::Key_Escape) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}
