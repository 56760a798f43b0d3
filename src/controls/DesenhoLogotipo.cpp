#include "controls/DesenhoLogotipo.h"

#include "controls/Ecra.h"
#include "core/Recursos.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QPainter>

#include <cmath>

namespace DesenhoLogotipo {

namespace {

const QString Nome1 = QStringLiteral("Vadoririrerod");
const QString Nome2 = QStringLiteral("Adedire");

// A text laid out in the drawing's own units (its viewBox), scaled to the
// size drawn; the font is the largest up to the given pixel size whose text
// fits the box.
struct Modelo {
    QString texto;
    double pixeis;
    bool negrito;
    QRectF caixa;
    Qt::Alignment alinhamento;
    QColor cor;
};

Texto escala(const Modelo& m, const QSizeF& desenho, const QSize& tamanho)
{
    const double sx = tamanho.width() / desenho.width();
    const double sy = tamanho.height() / desenho.height();
    const QRectF caixa(m.caixa.x() * sx, m.caixa.y() * sy, m.caixa.width() * sx, m.caixa.height() * sy);
    QFont f(Ecra::familiaFonte(QStringLiteral("Arial")));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(m.negrito);
    int px = std::max(1, int(std::lround(m.pixeis * std::min(sx, sy))));
    f.setPixelSize(px);
    while (px > 1 && QFontMetricsF(f).horizontalAdvance(m.texto) > caixa.width()) {
        f.setPixelSize(--px);
    }
    return {m.texto, f, caixa, m.alinhamento, m.cor};
}

QList<Texto> textos(const QList<Modelo>& modelos, const QSizeF& desenho, const QSize& tamanho)
{
    QList<Texto> r;
    for (const Modelo& m : modelos)
        r << escala(m, desenho, tamanho);
    return r;
}

QPixmap desenha(const QString& recurso, const QList<Texto>& textos, const QSize& tamanho)
{
    IniciaRecursos();
    QPixmap imagem = QIcon(recurso).pixmap(tamanho);
    if (imagem.isNull())
        return imagem;
    QPainter p(&imagem);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const Texto& t : textos) {
        p.setFont(t.fonte);
        p.setPen(t.cor);
        p.drawText(t.caixa, int(t.alinhamento), t.texto);
    }
    return imagem;
}

} // namespace

QList<Texto> textosLogotipo(const QSize& tamanho)
{
    // The drawing is 160 by 60; the name stands right of the emblem, in two lines.
    const QColor azul(0x1f, 0x4e, 0x79);
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    return textos({{Nome1, 15, true, QRectF(54, 14, 98, 20), esquerda, azul},
                   {Nome2, 13, false, QRectF(54, 34, 98, 17), esquerda, azul}},
                  QSizeF(160, 60), tamanho);
}

QList<Texto> textosFundo(const QSize& tamanho)
{
    // The drawing is 496 by 222; the name stands centred on the hills.
    return textos({{Nome1 + u' ' + Nome2, 20, true, QRectF(16, 190, 464, 24), Qt::AlignCenter, Qt::white}},
                  QSizeF(496, 222), tamanho);
}

QPixmap logotipo(const QSize& tamanho)
{
    return desenha(QStringLiteral(":/logotipo.svg"), textosLogotipo(tamanho), tamanho);
}

QPixmap fundo(const QSize& tamanho) { return desenha(QStringLiteral(":/fundo.svg"), textosFundo(tamanho), tamanho); }

} // namespace DesenhoLogotipo
