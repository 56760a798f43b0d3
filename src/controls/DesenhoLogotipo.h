#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

// The program's logo and background picture. The drawings in resources/ hold
// no text: the program's name is drawn over them here in the program's own
// font (Liberation Sans, as in the windows and prints), never in whatever
// font a picture's renderer falls back to, and made smaller where it would
// not fit its box.
namespace DesenhoLogotipo {

// A text of a picture drawn at a given size, in that size's pixels.
struct Texto {
    QString texto;
    QFont fonte;
    QRectF caixa;
    Qt::Alignment alinhamento;
    QColor cor;
};

// The texts of the logo (":/logotipo.svg") and of the background picture
// (":/fundo.svg") drawn at the given size.
QList<Texto> textosLogotipo(const QSize& tamanho);
QList<Texto> textosFundo(const QSize& tamanho);

// The pictures with their texts.
QPixmap logotipo(const QSize& tamanho);
QPixmap fundo(const QSize& tamanho);

} // namespace DesenhoLogotipo
