#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

// Texts compared without regard to case, one rule for both engines: each
// character lower-cased by its simple (one to one) mapping, as a server's
// lower() does under the year's character type (C.UTF-8), then compared by
// code point, as its citext compares in the year's C collation. "ÁGUA" and
// "água" are alike; "_" comes before the letters. On a year file the
// engine's NOCASE, LIKE, lower(), upper(), lcase() and ucase() are these
// functions (Ligacao registers them), and any code that places or matches
// codes as the engine does goes through them too, never a folding of its own.
// A user's alphabetical order of names is another thing: ColacaoPortuguesa.
namespace SemCaixa {

char32_t minusculaNaoAscii(char32_t c);
char32_t maiusculaNaoAscii(char32_t c);

// The simple mappings of one character (a character without one is itself),
// an ASCII one at no call's cost.
inline char32_t minuscula(char32_t c)
{
    return c >= 0x80 ? minusculaNaoAscii(c) : c - u'A' < 26u ? c + (u'a' - u'A') : c;
}
inline char32_t maiuscula(char32_t c)
{
    return c >= 0x80 ? maiusculaNaoAscii(c) : c - u'a' < 26u ? c - (u'a' - u'A') : c;
}

// Each character mapped; a pair of UTF-16 units is one character, a lone one
// stays as it is.
QString minusculas(QStringView texto);
QString maiusculas(QStringView texto);

// Less than, equal to or greater than 0 as `a` comes before, is alike to or
// comes after `b`; a text that begins another comes first.
int compara(QStringView a, QStringView b);
inline bool iguais(QStringView a, QStringView b) { return compara(a, b) == 0; }

// The same on UTF-8, the engine's own text. A byte that begins no character
// counts as one of its own, after every character, so that the order is the
// same whatever another tool left in a file.
int compara(std::string_view a, std::string_view b);

// The UTF-8 text with each character mapped, into `destino`; false, leaving
// `destino` alone, when no character changes.
bool minusculas(std::string_view texto, QByteArray& destino);
bool maiusculas(std::string_view texto, QByteArray& destino);

// The engines' LIKE on UTF-8, without regard to case: "%" any text, "_" one
// character, `escape` (0: none) before a character takes it as it is. A
// pattern that ends with the escape character when the match reaches it is
// an error, as on a server.
enum class Semelhanca { Sim, Nao, EscapeNoFim };
Semelhanca semelhante(std::string_view padrao, std::string_view texto, char32_t escape);

} // namespace SemCaixa
