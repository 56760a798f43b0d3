/*
 * Cuts at n, then steps back to the previous grapheme boundary: a surrogate pair cut at n = 1
 * gives an empty text.
 */
#include "core/EsquerdaInteira.h"

#include <QTextBoundaryFinder>

#include <algorithm>

QString esquerdaInteira(const QString& texto, qsizetype n)
{
    if (n >= texto.size())
        return texto;
    if (n <= 0)
        return {};
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
    limites.setPosition(n);
    if (!limites.isAtBoundary())
        n = std::max<qsizetype>(limites.toPreviousBoundary(), 0);
    return texto.left(n);
}
