/*
 * Paints the grey working area with its picture centred on the viewport.
 */
#include "shell/AreaFundo.h"

#include "controls/DesenhoLogotipo.h"

#include <QPaintEvent>
#include <QPainter>

AreaFundo::AreaFundo(QWidget* parent)
    : QMdiArea(parent)
{
    setBackground(QColor(128, 128, 128));
    // 7440 by 3330 twips at 96 dots per inch.
    imagem_ = DesenhoLogotipo::fundo(QSize(496, 222));
}

void AreaFundo::paintEvent(QPaintEvent* evento)
{
    QMdiArea::paintEvent(evento);
    if (imagem_.isNull())
        return;
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    const QSize tamanho = imagem_.deviceIndependentSize().toSize();
    // With a 496 by 222 picture, a 1000 by 600 viewport puts it at 252, 189; a smaller viewport
    // crops both sides.
    p.drawPixmap((area.width() - tamanho.width()) / 2, (area.height() - tamanho.height()) / 2, imagem_);
}
