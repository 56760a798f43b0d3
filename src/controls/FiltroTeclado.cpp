#include "controls/FiltroTeclado.h"

#include "controls/EDiv.h"
#include "controls/TeclaAscii.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

constexpr const char* Marca = "_controlEnter";
constexpr const char* SemEsc = "_ignoraEsc";
constexpr const char* Dispensado = "_semControlEnter";

// The control that has the key: the widget itself, or the control it is a
// part of: the owner of a focus proxy, or the list whose cell it edits. A
// container's tag is not its controls' tag.
QWidget* controloActivo(QWidget* w, const QWidget* janela)
{
    QWidget* c = w;
    while (c != janela && !c->property("Tag").isValid()) {
        QWidget* pai = c->parentWidget();
        if (!pai)
            break;
        if (pai->focusProxy() == c || c->focusProxy() == pai) {
            c = pai;
        } else if (auto* lista = qobject_cast<QAbstractItemView*>(pai->parentWidget());
                   lista && lista->viewport() == pai) {
            c = lista;
        } else {
            break;
        }
    }
    return c;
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

void FiltroTeclado::ignoraEsc(QWidget* controlo) { controlo->setProperty(SemEsc, true); }

void FiltroTeclado::dispensa(QWidget* controlo) { controlo->setProperty(Dispensado, true); }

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
    if (evento->type() != QEvent::KeyPress || evento == reenviado_ || !objecto->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(objecto);
    QWidget* janela = janelaDe(w);
    if (!janela)
        return false;
    // A key that the control left is passed on to its parents: it was seen.
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco != w && w->isAncestorOf(foco))
        return false;

    for (const QWidget* c = w; c && c != janela; c = c->parentWidget())
        if (c->property(Dispensado).toBool())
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
    if (ascii == 27 && controlo->property(SemEsc).toBool())
        return true;
    const int16_t antes = ascii;
    Diversos.ControlEnter(ascii, EDivTeclado::Tag(controlo), w);
    if (ascii == antes)
        return false;
    // Only the replaced key is let through: keys typed in whatever its
    // handlers open keep the convention.
    if (ascii != 0)
        ReenviaTecla(w, *tecla, char16_t(ascii), reenviado_);
    return true;
}
