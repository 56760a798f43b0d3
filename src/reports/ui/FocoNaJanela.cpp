#include "reports/ui/FocoNaJanela.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

// The child window or the top-level window that holds the widget.
const QWidget* janelaDe(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

} // namespace

bool focoFicaNaJanela(const QWidget* campo)
{
    // By the time the field hears of its loss, the focus has its new widget.
    const QWidget* foco = QApplication::focusWidget();
    return foco && janelaDe(foco) == janelaDe(campo);
}
