/*
 * Filters a pasted text one code point at a time, appending to the result what the Unicode
 * property test does not reject.
 */
#include "core/Brancos.h"

#include <unicode/uchar.h>

bool ehInvisivelCopiado(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

QString semInvisiveisCopiados(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        const bool par =
            texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
        const char32_t c = par ? QChar::surrogateToUcs4(texto[i], texto[i + 1]) : texto[i].unicode();
        // The step spans both units of a pair, so a low half is never tested alone.
        const qsizetype n = par ? 2 : 1;
        if (!ehInvisivelCopiado(c))
            r.append(texto.constData() + i, n);
        i += n;
    }
    return r;
}
