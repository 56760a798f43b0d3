#pragma once

#include <QString>

// The sign a line's afecta gives its amount: +1 for exactly "+", -1 for
// exactly "-", and `outro` (0, or +1 where a total counts every other line,
// "N" included, as added) for anything else.
int sinalAfecta(const QString& afecta, int outro = 0);
