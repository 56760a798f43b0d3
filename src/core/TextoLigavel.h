#pragma once

#include <QString>

namespace Sql {

// A text as it reaches the engine, the same on both: each lone UTF-16
// surrogate (half of a pair, as text pasted from elsewhere may hold) becomes
// U+FFFD, and each NUL character is dropped. The engine would read a lone
// half as a pair with the character after it and store one wrong character
// in place of both; a server's text cannot hold a NUL, and its client
// library would end the text there, silently cutting the rest. Whole pairs
// and every other text stay as they are. Every text bound to a statement,
// and every text an SQL function of the program gives back, goes through it.
QString textoLigavel(const QString& texto);

} // namespace Sql
