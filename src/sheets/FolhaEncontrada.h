#pragma once

#include "core/Montante.h"

#include <QString>

// One payment sheet as the sheet search lists it.
struct FolhaEncontrada {
    QString numero; // as stored on its first line
    QString data;   // datafolha of its first line, "yyyy-mm-dd"
    Montante total; // every line's value (net of withholding where asked) with its sign
    QString aberto; // aberto of its first line: "S" open
    QString meses;  // the months of its documents' dates (TextoMeses)
    QString avnum;  // posting notice of its first line: number
    QString avdat;  // and date, "yyyy-mm-dd" ("" when none)
};
