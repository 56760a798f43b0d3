#pragma once

#include "core/Montante.h"

#include <QString>

// An amount as listings print it: rounded half away from zero to `casas`
// decimals (0 to 4), the integer part grouped by the regional grouping size
// and thousands separator, the regional decimal separator, a leading "-".
// "1234567,5" with 2 decimals prints "1.234.567,50" on the Portuguese values.
QString FormataMontante(Montante valor, int casas = 2);
