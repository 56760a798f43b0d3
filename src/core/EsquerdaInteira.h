#pragma once

#include <QString>

// The whole characters (grapheme clusters) at the start of a text that fit
// in n places, as a field's length counts them (UTF-16 units): a letter with
// its marks, a character beyond the basic plane (a surrogate pair), an emoji
// with its modifiers goes in whole or is left out whole. The one cut of
// every text that a field or a stored column holds to a length.
QString esquerdaInteira(const QString& texto, qsizetype n);
