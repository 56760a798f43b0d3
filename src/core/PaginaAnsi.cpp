/*
 * Converts between characters and one-byte codes. Codes 0x80 to 0x9F go through one table,
 * searched by value in one direction and indexed in the other; the rest pass unchanged.
 */
#include "core/PaginaAnsi.h"

#include <array>

namespace PaginaAnsi {

namespace {

// Codes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> Zona80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

int codigo(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The position found gives the code: U+0153 stands at 28, so 0x80 + 28 = 0x9C.
    for (std::size_t i = 0; i < Zona80.size(); ++i) {
        if (Zona80[i] == u)
            return 0x80 + int(i);
    }
    return -1;
}

QChar caracter(int codigo)
{
    if (codigo >= 0x80 && codigo < 0xA0)
        return QChar(Zona80[std::size_t(codigo - 0x80)]);
    return QChar(char16_t(codigo & 0xFF));
}

} // namespace PaginaAnsi
