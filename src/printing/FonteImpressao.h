#pragma once

#include "printing/FonteTexto.h"

#include <QFont>
#include <QString>

// The print layer's one font mapping. Layouts are measured in millimetres for
// the Windows families they name; the metric-compatible Liberation families
// stand in for them, so that widths and cut points come out the same.
namespace FonteImpressao {

// Twips (1/56.7 mm) per point: fonts are built in twips so that a text is
// measured and drawn at the same size on every device.
inline constexpr double TwipsPorPonto = 56.7 * 25.4 / 72.0;

// The installed family that stands for a family named by a layout; names
// without a stand-in are returned trimmed as they are.
QString familia(const QString& nome);

// A font whose pixel size is counted in twips, with hinting off so that its
// advances do not depend on the device.
QFont qfont(const FonteTexto& fonte);

} // namespace FonteImpressao
