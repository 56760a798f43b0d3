#pragma once

#include <QString>

// Whether the text is a date as the year database stores it and names a real
// day: exactly "yyyy-mm-dd" ("2026-02-30", "2026" and "2026-2-3" are not).
// Every rule checks the dates it is given with it, whatever the window did.
bool diaValido(const QString& texto);
