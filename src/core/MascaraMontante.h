#pragma once

#include "core/Montante.h"

#include <QString>

#include <cstdint>

// An amount as a grid's "#,###,###,###.###" mask shows it: rounded to at
// most `casas` decimals (halves away from zero), thousands grouped, with the
// regional separators, and only the decimals that are not trailing zeros (no
// decimal sign when none is left).
QString MascaraMontante(Montante valor, int16_t casas = 3);
