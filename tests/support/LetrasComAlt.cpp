/*
 * Presses Alt with the letters no enabled control claims, in the fields of a window that accept
 * input, and reports what moved. The free letters are A to Z less what tomadas finds, campo picks
 * the fields, and estado is taken before and after each press so that two snapshots can be
 * compared. Letters travel as Qt key codes, with 0 for none. A key press may close the window or
 * destroy a field, so both are held through QPointer and tested again before use.
 */
#include "LetrasComAlt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

namespace {

// Climbs to the nearest ancestor with a name of its own, passing over the qt_ names Qt gives its
// internal children, such as the line inside a spin box. A null object, as a field already
// destroyed gives, reads "?".
QString nome(const QObject* o)
{
    for (; o; o = o->parent())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(u"qt_"))
            return o->objectName();
    return QStringLiteral("?");
}

// The letter Alt takes in a key sequence, or 0.
int letra(const QKeySequence& s)
{
    // Alt must be the sole modifier: Ctrl+Alt+A or Alt+Shift+A leaves Alt+A free. The first chord
    // alone is looked at.
    if (s.isEmpty() || s[0].keyboardModifiers() != Qt::AltModifier)
        return 0;
    const int k = s[0].key();
    return k >= Qt::Key_A && k <= Qt::Key_Z ? k : 0;
}

int mnemonica(const QString& texto) { return letra(QKeySequence::mnemonic(texto)); }

// The letters an enabled control takes, in the whole window the key goes
// to (a child window's and its main window's, menu bar and all).
QSet<int> tomadas(const QWidget* raiz)
{
    // Controls without a letter put 0 in the set, which is taken out once at the end.
    QSet<int> r;
    for (const QAbstractButton* b : raiz->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled())
            r << letra(b->shortcut()) << mnemonica(b->text());
    for (const QLabel* l : raiz->findChildren<QLabel*>())
        if (l->buddy() && l->isVisible() && l->buddy()->isEnabled())
            r << mnemonica(l->text());
    for (const QGroupBox* g : raiz->findChildren<QGroupBox*>())
        if (g->isVisible() && g->isEnabled())
            r << mnemonica(g->title());
    for (const QTabBar* t : raiz->findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->isVisible() && t->isTabEnabled(i))
                r << mnemonica(t->tabText(i));
    for (const QMenuBar* m : raiz->findChildren<QMenuBar*>())
        for (const QAction* a : m->actions())
            if (a->isVisible() && a->isEnabled())
                r << mnemonica(a->text());
    for (const QAction* a : raiz->findChildren<QAction*>())
        if (a->isEnabled())
            for (const QKeySequence& s : a->shortcuts())
                r << letra(s);
    for (const QShortcut* s : raiz->findChildren<QShortcut*>())
        if (s->isEnabled())
            r << letra(s->key());
    r.remove(0);
    return r;
}

// Asked twice for a field: when the list is made, and again at its turn, as keys pressed in
// earlier fields may have hidden, disabled or locked it.
bool campo(const QWidget* w)
{
    if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return false;
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        return !l->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return !p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return !c->isEditable(); // an editable one's line is a field of its own
    return qobject_cast<const QAbstractItemView*>(w) != nullptr;
}

// What each field shows: its text, its choice, its current cell; an editor
// opened in a grid is a new line.
QStringList estado(const QWidget* janela)
{
    QStringList r;
    for (const QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QString valor;
        if (auto* l = qobject_cast<const QLineEdit*>(w))
            valor = l->text();
        else if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
            valor = p->toPlainText();
        else if (auto* t = qobject_cast<const QTextEdit*>(w))
            valor = t->toPlainText();
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            valor = c->currentText();
        else if (auto* v = qobject_cast<const QAbstractItemView*>(w))
            valor = QStringLiteral("linha %1, coluna %2").arg(v->currentIndex().row()).arg(v->currentIndex().column());
        else
            continue;
        r << nome(w) + QStringLiteral(": \"") + valor + u'"';
    }
    return r;
}

} // namespace

QStringList letrasComAlt(QWidget* janela)
{
    QSet<int> livres;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        livres << k;
    // Taken from the top-level window, since its menu bar and shortcuts also answer keys pressed
    // in a child. With F and G claimed, 24 letters are left to press.
    livres -= tomadas(janela->window());
    QList<int> letras(livres.begin(), livres.end());
    // A QSet has no fixed order; sorting makes the presses and the reported letters the same from
    // run to run.
    std::sort(letras.begin(), letras.end());

    QStringList defeitos;
    const QPointer<QWidget> guarda(janela);
    QList<QPointer<QWidget>> campos;
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (campo(w))
            campos << w;
    for (const QPointer<QWidget>& c : campos) {
        if (!guarda)
            break;
        if (!c || !campo(c))
            continue;
        // The keys go where a clerk's would: to the window that has them.
        // Leaving the field before may show a box, which takes it away.
        for (int vez = 0; vez < 2 && c && !c->hasFocus(); ++vez) {
            // A widget has the focus only while its window is active, so activation is waited for
            // before setFocus. If it never comes, the run stops with the faults found so far.
            QApplication::setActiveWindow(janela->window());
            if (!QTest::qWaitForWindowActive(janela->window()))
                return defeitos << QStringLiteral("a janela não fica activa");
            c->setFocus(Qt::OtherFocusReason);
        }
        if (!c || !c->hasFocus()) {
            defeitos << QStringLiteral("%1 não toma o foco").arg(nome(c));
            continue;
        }
        const QStringList antes = estado(janela);
        // antes stays as it was before the first letter, while agora moves on with each press. A
        // letter is thus blamed for its own change alone: if B alters the text and C leaves it so,
        // just B is noted.
        QStringList agora = antes;
        QString premidas; // the letters that changed something
        for (int k : letras) {
            // An earlier letter may have moved the focus, for instance into an editor opened in a
            // grid; the next key follows it there, as a keyboard's would.
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : c.data(), Qt::Key(k), Qt::AltModifier);
            // Tested before estado, which would otherwise read a destroyed window.
            if (!guarda) {
                defeitos << QStringLiteral("Alt+%1 em %2 fecha a janela").arg(QChar(k), nome(c));
                break;
            }
            QStringList depois = estado(janela);
            if (depois != agora)
                premidas += QChar(k);
            agora = std::move(depois);
        }
        if (!guarda || premidas.isEmpty())
            continue;
        const QStringList& depois = agora;
        // The net change from first to last: a field going from 1 to 1b gives its new line, then
        // its old one after "sem".
        QStringList mudou;
        for (const QString& s : depois)
            if (!antes.contains(s))
                mudou << s;
        for (const QString& s : antes)
            if (!depois.contains(s))
                mudou << QStringLiteral("sem ") + s;
        defeitos << QStringLiteral("Alt com %1 em %2 deixa %3").arg(premidas, nome(c), mudou.join(QStringLiteral(", ")));
    }
    return defeitos;
}
