/*
 * Lower-cases, upper-cases, orders and pattern-matches text one character at a time, over UTF-16
 * and over UTF-8. Both forms are decoded into code points by the two `le` overloads, and each code
 * point then goes through the same simple mappings, so the two encodings follow one rule. ASCII is
 * mapped inline in the header; only the rest reaches the two NaoAscii functions here. Nothing is
 * kept between calls.
 */
#include "core/SemCaixa.h"

#include <QByteArray>
#include <QChar>

namespace SemCaixa {

namespace {

// A byte that begins no character of UTF-8 reads as one character of its
// own, past the last code point.
constexpr char32_t Invalido = 0x110000;

// `bytes` is at least 1 even for a malformed byte, which is what makes every loop over UTF-8 here
// end.
struct Caracter {
    char32_t c;
    int bytes;
};

bool continua(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character at `s`, of the `n` (> 0) bytes left.
Caracter le(const unsigned char* s, std::size_t n)
{
    const unsigned b0 = s[0];
    if (b0 < 0x80)
        return {b0, 1};
    // 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes; they fall
    // through to the malformed case.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (n >= 2 && continua(s[1]))
            return {((b0 & 0x1Fu) << 6) | (s[1] & 0x3Fu), 2};
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (n >= 3 && continua(s[1]) && continua(s[2])) {
            const char32_t c = ((b0 & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
            // Refuses longer spellings of a smaller code point, and surrogates, which UTF-8 does
            // not allow: E0 80 80 would give 0, so E0 counts alone as malformed.
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF))
                return {c, 3};
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (n >= 4 && continua(s[1]) && continua(s[2]) && continua(s[3])) {
            const char32_t c =
                ((b0 & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
            if (c >= 0x10000 && c <= 0x10FFFF)
                return {c, 4};
        }
    }
    // Adding the byte keeps different malformed bytes unequal and puts them past 0x10FFFF: 0xFF
    // becomes 0x1100FF. Only one byte is taken, so decoding resumes at the very next one.
    return {Invalido + b0, 1};
}

// Takes real code points only: a malformed byte's value must not come here, which is why `mapeia`
// copies such a byte itself.
void escreve(QByteArray& d, char32_t c)
{
    if (c < 0x80) {
        d += char(c);
    } else if (c < 0x800) {
        d += char(0xC0 | (c >> 6));
        d += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        d += char(0xE0 | (c >> 12));
        d += char(0x80 | ((c >> 6) & 0x3F));
        d += char(0x80 | (c & 0x3F));
    } else {
        d += char(0xF0 | (c >> 18));
        d += char(0x80 | ((c >> 12) & 0x3F));
        d += char(0x80 | ((c >> 6) & 0x3F));
        d += char(0x80 | (c & 0x3F));
    }
}

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The character at s[i], a pair of UTF-16 units as one; moves i past it.
char32_t le(QStringView s, qsizetype& i)
{
    const char16_t u = s[i++].unicode();
    if (QChar::isHighSurrogate(u) && i < s.size() && s[i].isLowSurrogate())
        return QChar::surrogateToUcs4(u, s[i++].unicode());
    return u;
}

// Each character mapped by `mapa`, in a new text only when one changes.
template <char32_t (*mapa)(char32_t)>
bool mapeia(std::string_view texto, QByteArray& destino)
{
    const unsigned char* s = bytes(texto);
    const std::size_t n = texto.size();
    std::size_t i = 0;
    // Looks for the first character that changes; up to there nothing is allocated, and `i` is
    // left at its first byte.
    for (; i < n;) {
        const Caracter c = le(s + i, n - i);
        if (c.c < Invalido && mapa(c.c) != c.c)
            break;
        i += std::size_t(c.bytes);
    }
    if (i == n)
        return false;
    QByteArray d;
    // The size is only a first guess, since a mapped character may take more bytes than before:
    // U+023A (two) lower-cases to U+2C65 (three).
    d.reserve(qsizetype(n) + 4);
    d.append(texto.data(), qsizetype(i));
    while (i < n) {
        const Caracter c = le(s + i, n - i);
        if (c.c >= Invalido)
            d += char(s[i]); // as it was
        else
            escreve(d, mapa(c.c));
        i += std::size_t(c.bytes);
    }
    destino = std::move(d);
    return true;
}

template <char32_t (*mapa)(char32_t)>
QString mapeia(QStringView texto)
{
    qsizetype i = 0;
    // `i` trails at the start of the character that `j` has already passed, so on the break it
    // marks where the unchanged prefix ends.
    for (qsizetype j = 0; j < texto.size(); i = j) {
        const char32_t c = le(texto, j);
        if (mapa(c) != c)
            break;
    }
    if (i == texto.size())
        return texto.toString();
    QString r;
    r.reserve(texto.size());
    r.append(texto.first(i));
    while (i < texto.size()) {
        const char32_t c = mapa(le(texto, i));
        if (QChar::requiresSurrogates(c)) {
            r += QChar(QChar::highSurrogate(c));
            r += QChar(QChar::lowSurrogate(c));
        } else {
            r += QChar(char16_t(c));
        }
    }
    return r;
}

} // namespace

char32_t minusculaNaoAscii(char32_t c)
{
    // Qt leaves a character whose full mapping takes two as it is; its
    // simple mapping, the server's, is one.
    if (c == 0x130) // İ
        return u'i';
    // The values `le` gives malformed bytes lie past the last code point and come back unchanged,
    // so they compare as themselves.
    return c <= QChar::LastValidCodePoint ? QChar::toLower(c) : c;
}

// In the first range the low half of each sixteen is the small letters, with the capitals 8
// further on: 0x1F80 gives 0x1F88, while 0x1F88 itself is left to Qt. The three single letters
// have theirs 9 further on: 0x1FB3 gives 0x1FBC.
char32_t maiusculaNaoAscii(char32_t c)
{
    // Greek letters with the iota below: as for İ above.
    if (c >= 0x1F80 && c <= 0x1FA7 && (c & 0xF) < 8)
        return c + 8;
    if (c == 0x1FB3 || c == 0x1FC3 || c == 0x1FF3)
        return c + 9;
    return c <= QChar::LastValidCodePoint ? QChar::toUpper(c) : c;
}

QString minusculas(QStringView texto) { return mapeia<minuscula>(texto); }

QString maiusculas(QStringView texto) { return mapeia<maiuscula>(texto); }

int compara(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char16_t x = a[i].unicode(), y = b[j].unicode();
        if (x == y && x < 0x80) {
            ++i;
            ++j;
            continue;
        }
        // Whole code points are compared, not UTF-16 units: by units, a surrogate pair (from
        // 0xD800) would come before U+E000, and the order would differ from the UTF-8 one.
        const char32_t mx = minuscula(le(a, i)), my = minuscula(le(b, j));
        if (mx != my)
            return mx < my ? -1 : 1;
    }
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

int compara(std::string_view a, std::string_view b)
{
    const unsigned char* p = bytes(a);
    const unsigned char* q = bytes(b);
    const std::size_t na = a.size(), nb = b.size();
    std::size_t i = 0, j = 0;
    while (i < na && j < nb) {
        const char32_t x = p[i], y = q[j];
        // True only when both bytes are ASCII; if either is not, both sides are decoded below.
        if ((x | y) < 0x80) {
            if (x != y) {
                const char32_t mx = minuscula(x), my = minuscula(y);
                if (mx != my)
                    return int(mx) - int(my);
            }
            ++i;
            ++j;
            continue;
        }
        const Caracter cx = le(p + i, na - i), cy = le(q + j, nb - j);
        const char32_t mx = minuscula(cx.c), my = minuscula(cy.c);
        if (mx != my)
            return mx < my ? -1 : 1;
        i += std::size_t(cx.bytes);
        j += std::size_t(cy.bytes);
    }
    return i < na ? 1 : j < nb ? -1 : 0;
}

bool minusculas(std::string_view texto, QByteArray& destino) { return mapeia<minuscula>(texto, destino); }

bool maiusculas(std::string_view texto, QByteArray& destino) { return mapeia<maiuscula>(texto, destino); }

// Greedy matching that goes back only to the last "%". With "%ab" on "aab", "%" first takes
// nothing, "a" matches and "b" fails on the second "a"; "%" then takes one character, and "ab"
// matches the rest.
Semelhanca semelhante(std::string_view padrao, std::string_view texto, char32_t escape)
{
    const unsigned char* p = bytes(padrao);
    const unsigned char* t = bytes(texto);
    const std::size_t np = padrao.size(), nt = texto.size();
    constexpr std::size_t Nenhuma = std::size_t(-1);
    std::size_t i = 0, j = 0;
    // Where the pattern goes on after its last "%", and the text that "%"
    // has taken so far: a mismatch after it gives it one character more.
    std::size_t depoisPercento = Nenhuma, tomado = 0;
    while (j < nt) {
        if (i < np) {
            Caracter c = le(p + i, np - i);
            std::size_t seguinte = i + std::size_t(c.bytes);
            bool literal = false;
            // Tested before the wildcards, so an escape that is itself "%" or "_" acts as the
            // escape.
            if (escape != 0 && c.c == escape) {
                if (seguinte >= np)
                    return Semelhanca::EscapeNoFim;
                c = le(p + seguinte, np - seguinte);
                seguinte += std::size_t(c.bytes);
                literal = true;
            }
            if (!literal && c.c == u'%') {
                // Forgetting the earlier "%" loses no match, as this later one can take whatever
                // text the earlier one would have.
                depoisPercento = seguinte;
                tomado = j;
                i = seguinte;
                continue;
            }
            const Caracter d = le(t + j, nt - j);
            if ((!literal && c.c == u'_') || minuscula(c.c) == minuscula(d.c)) {
                i = seguinte;
                j += std::size_t(d.bytes);
                continue;
            }
        }
        if (depoisPercento == Nenhuma)
            return Semelhanca::Nao;
        // Moves by a whole character, so the retry never starts inside one and "_" cannot match
        // part of it.
        tomado += std::size_t(le(t + tomado, nt - tomado).bytes);
        j = tomado;
        i = depoisPercento;
    }
    // The text is all taken: what is left of the pattern may only be "%".
    while (i < np) {
        const Caracter c = le(p + i, np - i);
        // With the text used up, an escape left in the pattern gives Nao, even as its last
        // character: EscapeNoFim comes only while text remains.
        if (c.c != u'%' || (escape != 0 && c.c == escape))
            return Semelhanca::Nao;
        i += std::size_t(c.bytes);
    }
    return Semelhanca::Sim;
}

} // namespace SemCaixa
