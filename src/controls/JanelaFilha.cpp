/*
 * Finds the MDI frame around a widget by climbing its parents, the widget itself included, and
 * closes, moves or sizes that frame. Without a frame, closing and sizing fall back to the widget,
 * while moving does nothing.
 */
#include "controls/JanelaFilha.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace {

QMdiSubWindow* molduraDe(QWidget* janela)
{
    for (QWidget* w = janela; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    }
    return nullptr;
}

} // namespace

namespace JanelaFilha {

void fecha(QWidget* janela)
{
    if (QMdiSubWindow* sub = molduraDe(janela))
        sub->close();
    else if (janela)
        janela->close();
}

void colocaNoCanto(QWidget* janela)
{
    if (QMdiSubWindow* sub = molduraDe(janela))
        sub->move(0, 0);
}

void fixaTamanho(QWidget* janela, const QSize& tamanho)
{
    if (QMdiSubWindow* sub = molduraDe(janela))
        sub->setFixedSize(tamanho.expandedTo(sub->minimumSizeHint()));
    else if (janela)
        janela->setFixedSize(tamanho.expandedTo(janela->minimumSizeHint()));
}

void segueTamanhoFixo(QMdiSubWindow* moldura)
{
    const QWidget* janela = moldura->widget();
    // Equal least and greatest sizes mark a window as fixed; the last test leaves a frame that is
    // fixed already at its size.
    if (!janela || janela->minimumSize() != janela->maximumSize() || moldura->minimumSize() == moldura->maximumSize())
        return;
    // The frame's least size is the window's with the frame's caption and
    // border around it.
    moldura->setFixedSize(moldura->minimumSizeHint());
}

} // namespace JanelaFilha
