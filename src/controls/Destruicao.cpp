#include "controls/Destruicao.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <typeinfo>

namespace Destruicao {

namespace {

    // The class each widget was shown as (its type, which a class of the
    // program's without the meta-object macro has too); forgotten as its
    // destruction ends (the Destroy event, the last a widget receives), so
    // that an address used again is never taken for it.
    QHash<const QObject*, const std::type_info*>& classes()
    {
        static QHash<const QObject*, const std::type_info*> c;
        return c;
    }

    // Windows whose destruction began: a window made as a plain QWidget or
    // QDialog keeps its class to the end, and is known by this.
    QSet<const QObject*>& janelasAIr()
    {
        static QSet<const QObject*> j;
        return j;
    }

    bool aIr(const QWidget* w)
    {
        if (janelasAIr().contains(w))
            return true;
        // Another class than the one it was shown as: its destructor has
        // begun, and the classes it was made of go one by one.
        const auto c = classes().constFind(w);
        return c != classes().cend() && **c != typeid(*w);
    }

} // namespace

void polido(QWidget* widget)
{
    classes().insert(widget, &typeid(*widget));
    if (widget->isWindow())
        QObject::connect(widget, &QObject::destroyed, [](QObject* o) { janelasAIr().insert(o); });
}

void mostrado(QWidget* widget)
{
    // Polished while its constructor ran (a base class asked for its
    // size): it is shown as what it was made.
    const auto c = classes().find(widget);
    if (c != classes().end())
        *c = &typeid(*widget);
}

void destruido(QObject* objecto)
{
    classes().remove(objecto);
    janelasAIr().remove(objecto);
}

bool emCurso(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (aIr(w))
            return true;
    }
    return false;
}

bool doUtilizador(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Enter:
    case QEvent::Leave:
        return true;
    default:
        return false;
    }
}

} // namespace Destruicao
