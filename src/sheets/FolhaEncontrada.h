#pragma once

#include "core/Montante.h"

#include <QString>

// One payment sheet as the print window's sheet search lists it.
struct FolhaEncontrada {
    QString numero; // as stored on its first line
    QString data;   // datafolha of its first line, "yyyy-mm-dd"
    Montante total; // every line's value (net of withholding where asked) with its sign
    QString aberto; // aberto of its first line: "S" open
    QString meses;  // the months of its documents' dates (TextoMeses)
};
