/*
 * Draws a label's text cut to the width it has, and keeps that text out of its size hints.
 * Painting and the tooltip both ask textoMostrado(), so a subclass that overrides it changes the
 * cut in both places.
 */
#include "controls/RotuloFixo.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

RotuloFixo::RotuloFixo(QWidget* pai)
    : QLabel(pai)
{
    setTextFormat(Qt::PlainText);
}

QRect RotuloFixo::areaTexto() const
{
    // An unset indent is -1 and counts as 0. A margin of 2 with an indent of 4 insets the sides by
    // 6, the top and bottom by 2.
    const int m = margin() + std::max(indent(), 0);
    return contentsRect().adjusted(m, margin(), -m, -margin());
}

QString RotuloFixo::textoMostrado() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, areaTexto().width());
}

QSize RotuloFixo::sizeHint() const { return minimumSizeHint(); }

QSize RotuloFixo::minimumSizeHint() const
{
    // Height comes from one line of the font plus margins; the text itself is not measured.
    const QMargins f = contentsMargins();
    return {std::max(minimumWidth(), f.left() + f.right()),
            std::max(minimumHeight(), fontMetrics().height() + f.top() + f.bottom() + 2 * margin())};
}

bool RotuloFixo::event(QEvent* evento)
{
    if (evento->type() == QEvent::ToolTip) {
        // The whole text, when it is cut; else the caption's own tooltip.
        if (textoMostrado() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), text(), this);
        else if (!toolTip().isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), toolTip(), this);
        else
            QToolTip::hideText();
        // Handled here in all three cases, so the base class does not show its own tooltip over
        // this one.
        return true;
    }
    return QLabel::event(evento);
}

void RotuloFixo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p, areaTexto(), int(alignment()), palette(), isEnabled(), textoMostrado(),
                          foregroundRole());
}
