#pragma once

#include <QFont>
#include <QString>

class QWidget;

// Window geometry and fonts. Layouts were drawn in twips on 96-dpi screens
// and name Windows font families; the metric-compatible Liberation families
// stand in for those, here and in print.
namespace Ecra {

inline constexpr int TwipsPorPixel = 15;

constexpr int px(int twips) { return twips / TwipsPorPixel; }

// The installed family that stands for a family a layout names; other names
// come back trimmed, as they are.
QString familiaFonte(const QString& nome);

// A screen font of the given family and size in points.
QFont fonte(const QString& nome, double pontos, bool negrito = false);

// Places a control at a layout position given in twips, in its parent.
void poe(QWidget* w, int esquerda, int topo, int largura, int altura);

} // namespace Ecra
