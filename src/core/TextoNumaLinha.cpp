/*
 * Flattens a text in two steps, first shortening it past its closing line breaks, then copying the
 * rest with blanks for tabs and breaks.
 */
#include "core/TextoNumaLinha.h"

namespace {

bool quebra(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x0085) || c == QChar(0x2028)
           || c == QChar(0x2029);
}

} // namespace

QString textoNumaLinha(const QString& texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && quebra(texto[fim - 1]))
        --fim;
    QString r;
    r.reserve(fim);
    for (qsizetype i = 0; i < fim; ++i) {
        const QChar c = texto[i];
        // "a\r\nb\r\n" is cut to four characters and gives "a b".
        if (c == u'\r' && i + 1 < fim && texto[i + 1] == u'\n')
            continue; // the "\n" that follows stands for both
        r += c == u'\t' || quebra(c) ? QChar(u' ') : c;
    }
    return r;
}
