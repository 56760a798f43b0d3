/*
 * Moves the focus between controls, posts key presses, places windows and sets states or
 * properties on groups of controls. ControlEnter turns Enter and Esc into a walk along Qt's focus
 * chain, done by moveFoco. EnableFrame, going down, and EnableControlContainer, going up, share
 * ehContentor, so they agree on what encloses a control. The property setters choose their
 * controls with visados and write through poePropriedade, which throws instead of skipping. Tags
 * live on the widgets themselves; the contact picker is a static function that must be installed
 * before use.
 */
#include "controls/EDivTeclado.h"

#include "controls/FiltroTeclado.h"
#include "core/Definicoes.h"
#include "controls/ColunasGrelha.h"
#include "controls/Ecra.h"
#include "core/MainMod.h"
#include "controls/WAlert1.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtDebug>

#include <stdexcept>

namespace {

constexpr const char* PropriedadeTag = "Tag";

bool tagNumerica(const QString& tag)
{
    // Accepts a sign, blanks around the number and a bare decimal point: "1", "-2." and ".5" are
    // numbers, while "", "." and "1a" are not.
    static const QRegularExpression numero(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    return numero.match(tag).hasMatch();
}

// Whether the focus may land on w when it moves within the window.
bool aceitaFoco(QWidget* w, const QWidget* janela)
{
    // A widget with a focus proxy is passed over, since the proxy has its own place in the chain.
    // Visibility is asked relative to the window, which refuses controls on a hidden tab page.
    // Strong and wheel focus pass too, as both include the tab bit.
    return janela->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(janela) && !w->focusProxy() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

void moveFoco(QWidget* controlo, bool seguinte)
{
    if (!controlo)
        return;
    const QWidget* janela = FiltroTeclado::janelaDe(controlo);
    if (!janela)
        janela = controlo->window();
    // The control is the focus proxy's owner with all its parts; its place
    // in the chain is its innermost proxy's, as for Tab (a window may have
    // set the order on the proxies alone).
    QWidget* partida = controlo;
    // The key may have reached an inner part, such as the line edit of a composite field. Climbing
    // to the ancestor that has it as proxy lets the walk leave the whole field at once.
    for (QWidget* p = controlo->parentWidget(); p && p != janela; p = p->parentWidget())
        if (p->focusProxy() == partida)
            partida = p;
    QWidget* lugar = partida;
    while (lugar->focusProxy() && partida->isAncestorOf(lugar->focusProxy()))
        lugar = lugar->focusProxy();
    for (QWidget* w = lugar;;) {
        w = seguinte ? w->nextInFocusChain() : w->previousInFocusChain();
        // Tested before the skip below because the start can lie inside partida: in the other
        // order, a window where nothing accepts the focus would loop for ever.
        if (!w || w == lugar)
            return;
        // The parts of the control itself follow it in the chain.
        if (partida->isAncestorOf(w))
            continue;
        if (aceitaFoco(w, janela)) {
            w->setFocus(seguinte ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool ehContentor(const QWidget* w)
{
    // Frames are matched on the exact class because labels, text editors and page stacks also
    // derive from QFrame and would pass a qobject_cast.
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
           w->metaObject() == &QFrame::staticMetaObject;
}

// Widgets that only hold others: plain widgets (tab pages among them) and
// the page stack of a tab widget.
bool ehTransparente(const QWidget* w)
{
    return w->metaObject() == &QWidget::staticMetaObject || qobject_cast<const QStackedWidget*>(w);
}

// The controls whose container is `contentor`, in the window's order.
void controlosDe(QWidget* contentor, QList<QWidget*>& r)
{
    // Nested containers are listed but not entered, which leaves the caller to decide on
    // recursion; transparent widgets are entered but not listed. A group box holding a plain
    // widget with two line edits gives the two edits.
    for (QObject* o : contentor->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow())
            continue;
        if (qobject_cast<QTabBar*>(c) && qobject_cast<QTabWidget*>(contentor))
            continue; // the tab widget's own tabs
        if (ehContentor(c))
            r << c;
        else if (ehTransparente(c))
            controlosDe(c, r);
        else
            r << c;
    }
}

// The container a control sits in: the nearest container around it, or the
// form itself.
QWidget* contentorDe(QWidget* controlo, const QWidget* form)
{
    QWidget* p = controlo->parentWidget();
    // From a field on a tab page the climb passes the page and the page stack and ends at the tab
    // widget. The result can also be the form, another window or null, so callers test it.
    while (p && p != form && !p->isWindow() && !qobject_cast<QMdiSubWindow*>(p) && !ehContentor(p))
        p = p->parentWidget();
    return p;
}

QString nomeClasse(const QWidget* w)
{
    const QString nome = QString::fromLatin1(w->metaObject()->className());
    // "Ns::Valor" has its last colon at 3, so the text from 4 on remains; without a colon, -1 + 1
    // keeps the whole name.
    return nome.mid(nome.lastIndexOf(u':') + 1);
}

void poePropriedade(QWidget* c, const char* nome, const QVariant& valor)
{
    // The declaration is looked up first because setProperty on an undeclared name would create a
    // dynamic property that the control knows nothing about.
    if (c->metaObject()->indexOfProperty(nome) < 0 || !c->setProperty(nome, valor))
        throw std::invalid_argument(QStringLiteral("O controlo %1 não tem a propriedade %2")
                                        .arg(c->objectName(), QString::fromLatin1(nome))
                                        .toStdString());
}

// The controls of the form concerned by a "Todos"-or-name call.
QList<QWidget*> visados(QWidget* xForm, const QString& ctrlName, const std::function<bool(QWidget*)>& todos)
{
    QList<QWidget*> r;
    for (QWidget* c : xForm->findChildren<QWidget*>())
        if (ctrlName == u"Todos" ? todos(c) : c->objectName() == ctrlName)
            r << c;
    return r;
}

Qt::Key teclaDeCodigo(int32_t codigo)
{
    if ((codigo >= 0x30 && codigo <= 0x39) || (codigo >= 0x41 && codigo <= 0x5A))
        return Qt::Key(codigo);
    switch (codigo) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    case 33: return Qt::Key_PageUp;
    case 34: return Qt::Key_PageDown;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 45: return Qt::Key_Insert;
    case 46: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

} // namespace

QString EDivTeclado::Tag(const QWidget* controlo)
{
    return controlo ? controlo->property(PropriedadeTag).toString() : QString();
}

void EDivTeclado::PoeTag(QWidget* controlo, const QString& tag) { controlo->setProperty(PropriedadeTag, tag); }

void EDivTeclado::ControlEnter(int16_t& KeyAscii, const QString& Tag, QWidget* controlo) const
{
    if (KeyAscii == 39) {
        KeyAscii = 96;
        return;
    }
    // Tag is here the text passed in, not the static method. "0" reads as a number too, so it also
    // moves the focus.
    if ((KeyAscii == 13 || KeyAscii == 27) && tagNumerica(Tag)) {
        QWidget* actual = controlo ? controlo : QApplication::focusWidget();
        if (KeyAscii == 13)
            TeclaTab(actual);
        else
            TeclaShiftTab(actual);
        KeyAscii = 0;
    }
}

void EDivTeclado::InstalaTeclado(QWidget* janela) { FiltroTeclado::instala(janela); }

void EDivTeclado::TeclaTab(QWidget* controlo) const { moveFoco(controlo, true); }

void EDivTeclado::TeclaShiftTab(QWidget* controlo) const { moveFoco(controlo, false); }

void EDivTeclado::Sel(QWidget* hWnd) const
{
    if (!hWnd)
        return;
    hWnd->setFocus(Qt::OtherFocusReason);
    if (auto* l = qobject_cast<QLineEdit*>(hWnd))
        l->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(hWnd))
        p->selectAll();
    else if (auto* t = qobject_cast<QTextEdit*>(hWnd))
        t->selectAll();
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(hWnd))
        s->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(hWnd); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

void EDivTeclado::MandaTeclas(int32_t KeyCode) const
{
    QWidget* alvo = QApplication::focusWidget();
    const Qt::Key tecla = teclaDeCodigo(KeyCode);
    if (!alvo || tecla == Qt::Key_unknown)
        return;
    // Posted rather than sent, so the control handles the keys once the current handler has
    // returned to the event loop. The queue owns and deletes both events.
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier));
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier));
}

void EDivTeclado::CenterForm(QWidget* FormX, QWidget* ParentForm) const
{
    const QSize tamanho = FormX->isWindow() ? FormX->frameGeometry().size() : FormX->size();
    if (!ParentForm) {
        // A form inside the main window is centred in the area that holds it.
        QSize area;
        if (!FormX->isWindow() && FormX->parentWidget())
            area = FormX->parentWidget()->size();
        else if (QScreen* ecran = FormX->screen() ? FormX->screen() : QGuiApplication::primaryScreen())
            area = ecran->geometry().size();
        FormX->move(area.width() / 2 - tamanho.width() / 2, area.height() / 2 - tamanho.height() / 2);
        return;
    }
    const QRect pai = ParentForm->isWindow() ? ParentForm->frameGeometry() : ParentForm->geometry();
    // The parent's corner carries its offset: a form 400 wide over a parent 800 wide at left 100
    // goes to 400 - 200 + 100 = 300, one 900 wide to 100.
    const int topo =
        tamanho.height() > pai.height() ? pai.top() : pai.height() / 2 - tamanho.height() / 2 + pai.top();
    const int esquerda =
        tamanho.width() > pai.width() ? pai.left() : pai.width() / 2 - tamanho.width() / 2 + pai.left();
    FormX->move(esquerda, topo);
}

void EDivTeclado::FormAlwaysOnTop(QWidget* mForm) const
{
    auto le = [&](const QString& chave) {
        bool ok = false;
        const int v = Definicoes::lerTexto(mForm->objectName(), chave, QStringLiteral("0")).trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    // An inch has 1440 twips: 96 dpi gives 15 per pixel, so a stored X of 3000 becomes 200. The
    // two max calls keep both divisors at 1 or more.
    const int twipsX = std::max(1, 1440 / std::max(1, mForm->logicalDpiX()));
    const int twipsY = std::max(1, 1440 / std::max(1, mForm->logicalDpiY()));
    const int x = le(QStringLiteral("X")) / twipsX;
    const int y = le(QStringLiteral("Y")) / twipsY;
    QWidget* janela = mForm->window();
    // Changing a window flag hides the window, so its visibility is noted first and it is shown
    // again at its new position.
    const bool visivel = janela->isVisible();
    janela->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    janela->move(x, y);
    if (visivel)
        janela->show();
}

void EDivTeclado::EnableFrame(QWidget* frmForm, QWidget* fraFrame, bool blnValue, bool blnRecurseContainers,
                              const QVariant&) const
{
    if (!fraFrame)
        return;
    QList<QWidget*> controlos;
    controlosDe(fraFrame, controlos);
    for (QWidget* c : controlos) {
        if (Tag(c) == u"0")
            continue;
        // The nested container's own state is not touched; while it is disabled, Qt keeps its
        // controls disabled in effect, whatever is set on them here.
        if (ehContentor(c)) {
            if (blnRecurseContainers)
                EnableFrame(frmForm, c, blnValue, true);
            continue;
        }
        const QString nome = c->objectName().toUpper();
        if (nome == u"CMDFECHAR" || nome == u"CMDCANCELAR")
            continue;
        c->setEnabled(blnValue);
    }
}

void EDivTeclado::EnableControlContainer(QWidget* xForm, QWidget* xControl) const
{
    // Each turn enables the inner widget, then moves up. For a field in an inner group within an
    // outer group, the field and the inner group are enabled; the outer group's container is the
    // form, which ends the loop. A control directly on the form is left as it is.
    for (QWidget* contentor = contentorDe(xControl, xForm);
         contentor && contentor != xForm && ehContentor(contentor);
         xControl = contentor, contentor = contentorDe(contentor, xForm)) {
        xControl->setEnabled(true);
    }
}

QWidget* EDivTeclado::GetControlDisponivel(QWidget* frmForm, int16_t TabIndexInicial, int16_t TabIndexFinal,
                                           int32_t Indice, const QString& strCtrlNameIncludeLeft3) const
{
    // Positions count each widget in the chain inside the form, labels and inner parts included,
    // not just the fields a user can fill in.
    QHash<const QWidget*, int> ordem;
    int i = 0;
    for (QWidget* w = frmForm->nextInFocusChain(); w && w != frmForm; w = w->nextInFocusChain())
        if (frmForm->isAncestorOf(w) && !ordem.contains(w))
            ordem.insert(w, i++);

    QWidget* maior = nullptr;
    QWidget* menor = nullptr;
    int valorMaior = 0;
    int valorMenor = 32767;
    for (QWidget* c : frmForm->findChildren<QWidget*>()) {
        const QString prefixo = c->objectName().left(3);
        // The prefix is looked up as a case-sensitive substring, so "txtcmb" admits both "txt" and
        // "cmb". An empty name is refused first, because any string contains the empty one.
        if (prefixo.isEmpty() || !strCtrlNameIncludeLeft3.contains(prefixo) || Tag(c) == u"0" || !c->isEnabled() ||
            !ordem.contains(c))
            continue;
        const int posicao = ordem.value(c);
        if (posicao < TabIndexInicial || posicao > TabIndexFinal)
            continue;
        // With candidates at positions 0, 4 and 9, menor is the one at 0 and maior the one at 9. A
        // sole candidate at 0 leaves maior null, as 0 does not exceed the starting value.
        if (posicao > valorMaior) {
            valorMaior = posicao;
            maior = c;
        }
        if (posicao < valorMenor) {
            valorMenor = posicao;
            menor = c;
        }
    }
    return Indice == 2 ? maior : (Indice == 1 ? menor : nullptr);
}

void EDivTeclado::CreateListViewCol(QTreeWidget* lstView, const QVariantList& aData) const
{
    if (!lstView)
        return;
    lstView->setSortingEnabled(false);
    lstView->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstView->setRootIsDecorated(false);
    lstView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Items that do not fill a triple are dropped: seven items give two columns.
    const int colunas = int(aData.size() / 3);
    lstView->setColumnCount(colunas);
    QStringList titulos;
    for (int c = 0; c < colunas; ++c)
        titulos << aData[3 * c].toString();
    lstView->setHeaderLabels(titulos);
    for (int c = 0; c < colunas; ++c) {
        // The width given holds, widened where the title needs it.
        ColunasGrelha::descreve(lstView->model(), c, {.twips = aData[3 * c + 1].toInt()});
        const int alinhamento = aData[3 * c + 2].toInt();
        const Qt::Alignment a =
            alinhamento == 1 ? Qt::AlignRight : (alinhamento == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        lstView->headerItem()->setTextAlignment(c, a | Qt::AlignVCenter);
    }
    ColunasGrelha::aplica(lstView);
}

void EDivTeclado::RowListview(QAbstractItemView* hWnd) const
{
    if (hWnd)
        hWnd->setSelectionBehavior(QAbstractItemView::SelectRows);
}

int16_t EDivTeclado::Alert(const QString& Titulo, const QStringList& Opcoes) const
{
    // Cleared before the empty check, so an earlier choice does not outlive a call without
    // options.
    ItemEscolhido = 0;
    if (Opcoes.isEmpty())
        return 0;
    WAlert1 janela;
    janela.defineTitulo(Titulo);
    janela.defineOpcoes(Opcoes);
    CenterForm(&janela);
    return janela.escolhe();
}

void EDivTeclado::SetCasasDecimaisEmValores(QWidget* xForm, int16_t NumCasas, const QString& ctrlName) const
{
    for (QWidget* c : visados(xForm, ctrlName, [](QWidget* w) { return nomeClasse(w) == u"Valor"; })) {
        poePropriedade(c, "Decimais", NumCasas);
        poePropriedade(c, "Comprimento", 18);
    }
}

void EDivTeclado::SetCasasDecimaisEmDecimais(QWidget* xForm, int16_t NumCasas, const QString& ctrlName) const
{
    for (QWidget* c : visados(xForm, ctrlName, [](QWidget* w) { return w->objectName().left(4) == u"deci"; })) {
        poePropriedade(c, "Decimais", NumCasas);
        poePropriedade(c, "Comprimento", 18);
    }
}

void EDivTeclado::SetMinMaxEmInteiros(QWidget* xForm, int16_t Minimo, int16_t Maximo, bool SetValCtrlToMin,
                                      const QString& ctrlName) const
{
    for (QWidget* c : visados(xForm, ctrlName, [](QWidget* w) { return nomeClasse(w) == u"Inteiro"; })) {
        poePropriedade(c, "Minimo", Minimo);
        poePropriedade(c, "Maximo", Maximo);
        // Written after both limits, so the new range is already in place when the value arrives.
        if (SetValCtrlToMin)
            poePropriedade(c, "Valor", Minimo);
    }
}

namespace {

EDivTeclado::ProcuraContactos& procuraContactos()
{
    // Built at first use, so a picker can be installed even while other static objects are still
    // being constructed.
    static EDivTeclado::ProcuraContactos p;
    return p;
}

} // namespace

void EDivTeclado::defineProcuraContactos(ProcuraContactos procura) { procuraContactos() = std::move(procura); }

QString EDivTeclado::BrowseForOutLookContacts() const
{
    if (procuraContactos())
        return procuraContactos()();
    // The program installs the picker at start: without it, a fault of the program.
    qWarning("Procura de contactos não instalada");
    return {};
}
