#include "shell/WOrvandel.h"

#include "controls/EDiv.h"

#include "core/Configuracao.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "shell/AreaFundo.h"
#include "core/Definicoes.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/JanelaFilha.h"
#include "core/Funcoes.h"
#include "shell/Janelas.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"
#include "core/MenuAcessos.h"
#include "core/MenuPrincipal.h"
#include "core/Recursos.h"
#include "printing/LogotipoImpresso.h"
#include "shell/Sessao.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QtDebug>
#include <QDateTime>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

WOrvandel* aberta = nullptr;

} // namespace

WOrvandel::WOrvandel(QWidget* parent)
    : QMainWindow(parent)
    , mdiArea(new AreaFundo(this))
    , StatusBar1{new QLabel(this), new QLabel(this), new QLabel(this), new QLabel(this)}
    , Timer1(new QTimer(this))
{
    aberta = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vadoririrerod Adedire"));
    PoeIcone(this);
    setCentralWidget(mdiArea);
    resize(1024, 700);

    for (QLabel* painel : StatusBar1) {
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Sunken);
        painel->setContentsMargins(4, 0, 4, 0);
    }
    statusBar()->addWidget(StatusBar1[0], 1);
    statusBar()->addWidget(StatusBar1[1]);
    statusBar()->addWidget(StatusBar1[2]);
    statusBar()->addWidget(StatusBar1[3], 1);
    StatusBar1[0]->setText(Sessao::descricaoAno());
    actualizaRelogio();
    StatusBar1[3]->setText(CodUtilizador + QStringLiteral(" - ") + NomeUtilizador);

    criaMenus();

    ImpressaoDuplex = Definicoes::ler(QStringLiteral("CONFIG"), QStringLiteral("DUPLEX"), true).toBool();
    CarregaConfigura();
    PreencheMeses();

    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &WOrvandel::actualizaRelogio);
    Timer1->start();

    // The key reaches the application before the shortcuts are matched.
    qApp->installEventFilter(this);
}

WOrvandel::~WOrvandel()
{
    qApp->removeEventFilter(this);
    if (aberta == this)
        aberta = nullptr;
}

WOrvandel* WOrvandel::instancia() { return aberta; }

QImage WOrvandel::Logotipo() { return LogotipoImpresso(); }

void WOrvandel::criaMenus()
{
    for (const EntradaMenu& e : MenuPrincipal::arvore()) {
        if (e.filhos.isEmpty()) {
            QAction* a = menuBar()->addAction(e.legenda);
            a->setObjectName(e.chave);
            connect(a, &QAction::triggered, this, [this, chave = e.chave] { escolhe(chave); });
            continue;
        }
        QMenu* menu = menuBar()->addMenu(e.legenda);
        menu->setObjectName(e.chave);
        menu->menuAction()->setObjectName(e.chave);
        criaEntradas(menu, e.filhos);
    }
}

void WOrvandel::criaEntradas(QWidget* pai, const QList<EntradaMenu>& entradas)
{
    auto* menu = static_cast<QMenu*>(pai);
    for (const EntradaMenu& e : entradas) {
        if (!e.filhos.isEmpty()) {
            QMenu* sub = menu->addMenu(e.legenda);
            sub->setObjectName(e.chave);
            sub->menuAction()->setObjectName(e.chave);
            criaEntradas(sub, e.filhos);
            continue;
        }
        QAction* a = menu->addAction(e.legenda);
        a->setObjectName(e.chave);
        a->setVisible(e.visivel);
        connect(a, &QAction::triggered, this, [this, chave = e.chave] { escolhe(chave); });
    }
}

QAction* WOrvandel::accao(const QString& chave) const
{
    const QList<QAction*> todas = findChildren<QAction*>(chave);
    return todas.isEmpty() ? nullptr : todas.first();
}

void WOrvandel::aplicaAcessos(const QString& acessos)
{
    for (int k = 1; k <= MenuAcessos::Slots; ++k) {
        if (QAction* a = accao(QString::fromLatin1(MenuAcessos::slot(k).menu)))
            a->setEnabled(MenuAcessos::permite(acessos, k));
    }
}

void WOrvandel::actualizaRelogio()
{
    const QDateTime agora = QDateTime::currentDateTime();
    StatusBar1[1]->setText(Diversos.GData(agora.date().toString(QStringLiteral("yyyy-MM-dd"))));
    StatusBar1[2]->setText(agora.time().toString(QStringLiteral("hh:mm")));
}

QMdiSubWindow* WOrvandel::janela(const QString& instancia) const
{
    // A closed child lingers until its deferred deletion; it no longer counts.
    QMdiSubWindow* sub = abertas_.value(instancia);
    return sub && sub->isVisible() ? sub : nullptr;
}

QMdiSubWindow* WOrvandel::abre(const QString& instancia, const std::function<QWidget*()>& fabrica)
{
    if (QMdiSubWindow* sub = janela(instancia)) {
        if (sub->isMinimized())
            sub->showNormal();
        mdiArea->setActiveSubWindow(sub);
        sub->raise();
        return sub;
    }
    // A factory that throws is shown like a null one that said why.
    QWidget* w = calculaGuardado(fabrica).value_or(nullptr);
    if (!w)
        return nullptr; // its own load failed and said why
    const Qt::WindowFlags dicas = w->windowFlags() & ~Qt::WindowType_Mask;
    QMdiSubWindow* sub = mdiArea->addSubWindow(w, dicas ? (Qt::SubWindow | dicas) : Qt::WindowFlags());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (sub->windowIcon().isNull())
        PoeIcone(sub);
    abertas_.insert(instancia, sub);
    sub->show();
    // Once the window's own showing has fixed its frame, or not.
    JanelaFilha::segueTamanhoFixo(sub);
    mdiArea->setActiveSubWindow(sub);
    return sub;
}

void WOrvandel::abreRegistada(const QString& chave)
{
    const Janelas::Registo* r = Janelas::procura(chave);
    if (r && r->accao) {
        chamaGuardado([&] { r->accao(this); });
        return;
    }
    if (r && r->fabrica) {
        abre(r->instancia, r->fabrica);
        return;
    }
    // Every entry of the menu has its registration: a key without one is a
    // fault of the program's list, not something the user can mend.
    qWarning("Entrada do menu sem janela nem rotina registada: %s", qUtf8Printable(chave));
}

void WOrvandel::escolhe(const QString& chave)
{
    if (chave == MenuPrincipal::Sair) {
        LogOff();
    } else if (chave == u"mnuacereqtrans") {
        if (CodUtilizador != u"01") {
            Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("Só o supervisor pode aceder a esta opção!"));
            return;
        }
        Dialogo::mensagem(Dialogo::Icone::Aviso,
                          QStringLiteral("É conveniente fazer uma segurança da base de dados antes de efectuar "
                                         "qualquer operação nesta opção!"),
                          QStringLiteral("Atenção"));
        abreRegistada(chave);
    } else if (chave == u"mnuActDB") {
        actualizaBase();
    } else if (chave == u"R01" || chave == u"R02") {
        abreRegistada(chave);
        const Janelas::Registo* r = Janelas::procura(chave);
        if (QMdiSubWindow* sub = r ? janela(r->instancia) : nullptr)
            modoRequisicao(chave, sub->widget());
    } else {
        abreRegistada(chave);
    }
}

void WOrvandel::actualizaBase()
{
    const Janelas::Registo* r = Janelas::procura(QStringLiteral("mnuActDB"));
    if (!r || !r->accao) {
        qWarning("Entrada do menu sem rotina registada: mnuActDB");
        return;
    }
    if (Alerta.pergunta(QStringLiteral("Actualização "), QStringLiteral("Confirma a Actualização ? "),
                        QStringLiteral("Confirm&a"))
        == 1)
        chamaGuardado([&] { r->accao(this); });
}

// The two modes of the requisition window: each sets every control it
// changes, so that switching modes never leaves a control disabled.
void WOrvandel::modoRequisicao(const QString& chave, QWidget* janelaReq)
{
    if (!janelaReq)
        return;
    auto controlo = [janelaReq](const char* nome) { return janelaReq->findChild<QWidget*>(QLatin1String(nome)); };
    const bool entrada = chave == u"R01";
    for (const char* nome : {"Adicionar", "Eliminar", "Encerrar"}) {
        if (QWidget* c = controlo(nome))
            c->setVisible(entrada);
    }
    for (const char* nome : {"Adicionar", "Para", "Lina", "Linb", "Frame1"}) {
        if (QWidget* c = controlo(nome))
            c->setEnabled(entrada);
    }
    if (QWidget* c = controlo("Imprimir"))
        c->setFixedWidth(Ecra::px(entrada ? 1335 : 2655));
    if (QWidget* c = controlo("EliReq")) {
        if (!entrada) {
            c->setFixedWidth(Ecra::px(2655));
            c->move(Ecra::px(6720), c->y());
        }
        c->setVisible(!entrada);
    }
}

// The button (or the label of a field) of the active child window whose
// underlined letter is the key, or null.
QWidget* WOrvandel::mnemonicaDaJanela(const QKeyEvent* tecla) const
{
    if (!(tecla->modifiers() & Qt::AltModifier))
        return nullptr;
    const QWidget* foco = QApplication::focusWidget();
    if ((foco ? foco->window() : QApplication::activeWindow()) != this)
        return nullptr; // a dialog or another window has the keyboard
    QMdiSubWindow* sub = mdiArea->activeSubWindow();
    if (!sub || !sub->widget())
        return nullptr;
    const QKeySequence premida(QKeyCombination(tecla->modifiers() & ~Qt::KeypadModifier, Qt::Key(tecla->key())));
    for (QAbstractButton* b : sub->widget()->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == premida)
            return b;
    }
    for (QLabel* l : sub->widget()->findChildren<QLabel*>()) {
        if (l->buddy() && l->isVisible() && l->buddy()->isEnabled() && QKeySequence::mnemonic(l->text()) == premida)
            return l;
    }
    return nullptr;
}

bool WOrvandel::eventFilter(QObject* objecto, QEvent* evento)
{
    if (evento->type() == QEvent::ShortcutOverride) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (QWidget* alvo = mnemonicaDaJanela(tecla)) {
            // Taken here, the key is no shortcut of the menu bar; it is then
            // delivered as a key press, which types nothing either.
            tecla->accept();
            teclaComida_ = tecla->key();
            // As the label's or the button's own shortcut does: the focus
            // first (so the field being left is checked), then the click of
            // a button or check box.
            auto* rotulo = qobject_cast<QLabel*>(alvo);
            QWidget* destino = rotulo ? rotulo->buddy() : alvo;
            if (destino->focusPolicy() != Qt::NoFocus)
                destino->setFocus(Qt::ShortcutFocusReason);
            if (auto* botao = qobject_cast<QAbstractButton*>(destino))
                botao->animateClick();
            return true;
        }
    } else if (evento->type() == QEvent::KeyPress && teclaComida_ != 0) {
        const bool mesma = static_cast<QKeyEvent*>(evento)->key() == teclaComida_;
        teclaComida_ = 0;
        if (mesma)
            return true;
    }
    return QMainWindow::eventFilter(objecto, evento);
}

void WOrvandel::LogOff()
{
    saiSessao_ = true;
    if (!close())
        saiSessao_ = false;
}

void WOrvandel::closeEvent(QCloseEvent* evento)
{
    mdiArea->closeAllSubWindows();
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        if (sub->isVisible()) {
            // A child refused to close (work not saved): the session stays.
            evento->ignore();
            return;
        }
    }
    Timer1->stop();
    evento->accept();
    if (aberta == this)
        aberta = nullptr;
    // Off the screen before the next sign-on opens the year: whatever that
    // waits for or says (a server out of reach), the user who left is gone.
    hide();
    Sessao::terminou(saiSessao_);
}
