#include "controls/FiltroTeclado.h"

#include "controls/EDiv.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

constexpr const char* Marca = "_controlEnter";

// The control that has the key: the widget itself or the nearest tagged
// widget around it (the outer control of a composite one).
QWidget* controloActivo(QWidget* w, const QWidget* janela)
{
    for (QWidget* c = w; c; c = c->parentWidget()) {
        if (c->property("Tag").isValid())
            return c;
        if (c == janela)
            break;
    }
    return w;
}

} // namespace

void FiltroTeclado::instala(QWidget* janela)
{
    static QPointer<FiltroTeclado> filtro;
    if (!filtro) {
        filtro = new FiltroTeclado(qApp);
        qApp->installEventFilter(filtro);
    }
    janela->setProperty(Marca, true);
}

QWidget* FiltroTeclado::janelaDe(const QWidget* w)
{
    for (QWidget* c = const_cast<QWidget*>(w); c; c = c->parentWidget()) {
        if (c->property(Marca).toBool())
            return c;
        if (c->isWindow())
            break;
    }
    return nullptr;
}

bool FiltroTeclado::eventFilter(QObject* objecto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || reenvia_ || !objecto->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(objecto);
    QWidget* janela = janelaDe(w);
    if (!janela)
        return false;
    // A key that the control left is passed on to its parents: it was seen.
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco != w && w->isAncestorOf(foco))
        return false;

    auto* tecla = static_cast<QKeyEvent*>(evento);
    int16_t ascii = 0;
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier)
        ascii = 13;
    else if (tecla->key() == Qt::Key_Escape && mods == Qt::NoModifier)
        ascii = 27;
    else if (tecla->text().size() == 1)
        ascii = int16_t(tecla->text().at(0).unicode());
    else
        return false;

    QWidget* controlo = controloActivo(w, janela);
    const int16_t antes = ascii;
    Diversos.ControlEnter(ascii, EDivTeclado::Tag(controlo), w);
    if (ascii == antes)
        return false;
    if (ascii != 0) {
        const QChar c{char16_t(ascii)};
        const int chave = c == u'`' ? int(Qt::Key_QuoteLeft) : int(c.toUpper().unicode());
        QKeyEvent trocado(QEvent::KeyPress, chave, tecla->modifiers(), QString(c), tecla->isAutoRepeat());
        reenvia_ = true;
        QApplication::sendEvent(w, &trocado);
        reenvia_ = false;
    }
    return true;
}
