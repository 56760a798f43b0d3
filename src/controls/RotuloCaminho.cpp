#include "controls/RotuloCaminho.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

RotuloCaminho::RotuloCaminho(QWidget* pai)
    : QLabel(pai)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

QRect RotuloCaminho::areaTexto() const
{
    const int m = margin() + (indent() > 0 ? indent() : 0);
    return contentsRect().adjusted(m, margin(), -m, -margin());
}

QString RotuloCaminho::textoMostrado() const
{
    // The folder is cut, the file's name kept whole while it fits alone.
    const QFontMetrics medida = fontMetrics();
    const int largura = areaTexto().width();
    const QString& t = text();
    if (medida.horizontalAdvance(t) <= largura)
        return t;
    const qsizetype barra = std::max(t.lastIndexOf(u'/'), t.lastIndexOf(u'\\'));
    const QString nome = t.mid(barra + 1);
    const int resto = largura - medida.horizontalAdvance(nome);
    if (barra < 0 || resto < medida.horizontalAdvance(QStringLiteral("/…/")))
        return medida.elidedText(t, Qt::ElideMiddle, largura);
    return medida.elidedText(t.left(barra + 1), Qt::ElideMiddle, resto) + nome;
}

QSize RotuloCaminho::sizeHint() const { return minimumSizeHint(); }

QSize RotuloCaminho::minimumSizeHint() const
{
    // One line high and as wide as its least width, whatever it holds.
    const QMargins f = contentsMargins();
    return {std::max(minimumWidth(), f.left() + f.right()),
            fontMetrics().height() + f.top() + f.bottom() + 2 * margin()};
}

bool RotuloCaminho::event(QEvent* evento)
{
    if (evento->type() == QEvent::ToolTip) {
        if (text().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(evento);
}

void RotuloCaminho::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p, areaTexto(), int(alignment()), palette(), isEnabled(), textoMostrado(),
                          foregroundRole());
}
