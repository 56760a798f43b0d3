#pragma once

#include <QChar>

// The Windows ANSI code page (windows-1252), on which stored passwords were
// always transformed. Qt has no codec for it without ICU, so the table is our
// own. The five codes the code page leaves undefined map to the control
// characters of the same value, as Windows does, so every code 0 to 255 has
// one character and back.
namespace PaginaAnsi {

// The code of a character, or -1 when the code page has no such character.
int codigo(QChar c);

// The character of a code 0 to 255.
QChar caracter(int codigo);

} // namespace PaginaAnsi
