#pragma once

#include <QImage>

// The logo as every document prints it. The picture carries its own
// resolution, so that a job drawing it "at its own size" (PDrawImg without a
// size) gives it this one printed size, whatever the document.
inline constexpr double LarguraLogotipoImpresso = 32; // mm
inline constexpr double AlturaLogotipoImpresso = 12;  // mm

// 640 x 240 pixels, 20 dots per millimetre: sharp on paper, 32 x 12 mm.
QImage LogotipoImpresso();
