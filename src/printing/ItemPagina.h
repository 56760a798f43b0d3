#pragma once

#include "printing/FonteTexto.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QRectF>
#include <QString>

#include <variant>

// What a page holds. Positions and sizes are millimetres from the paper's
// top-left corner; pen widths are millimetres too (0 draws the thinnest line
// the device has).

// A text in a box. The alignment places it within the box; a filled box is
// painted with the brush first. A horizontal scale below 1 draws its glyphs
// that much narrower, the box's left edge kept (a text fitted into a column
// too narrow for it at the smallest size it is shrunk to).
struct TextoItem {
    QRectF caixa;
    QString texto;
    FonteTexto fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignBottom;
    QColor cor = Qt::black;
    QBrush fundo = Qt::NoBrush;
    double escalaHorizontal = 1;
};

struct LinhaItem {
    QLineF linha;
    QPen caneta;
};

// A rectangle; corner radii above 0 round its corners.
struct RectanguloItem {
    QRectF rect;
    QPen caneta;
    QBrush pincel;
    double raioX = 0;
    double raioY = 0;
};

struct ElipseItem {
    QRectF rect;
    QPen caneta;
    QBrush pincel;
};

// A picture stretched over its rectangle (QImage shares its pixels, so the
// same logo on every page is kept once).
struct ImagemItem {
    QRectF rect;
    QImage imagem;
};

using ItemPagina = std::variant<TextoItem, LinhaItem, RectanguloItem, ElipseItem, ImagemItem>;
