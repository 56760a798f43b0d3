#include "core/TextosRepetidos.h"

QString TextosRepetidos::operator()(const InstrucaoDirecta& q, int coluna)
{
    // A Null has no bytes at all, on either engine; an empty text has none
    // but is one.
    const QByteArrayView b = q.bytes(coluna);
    if (b.isNull())
        return QString();
    return porBytes_(b, q, coluna, [](const QString& texto) { return texto; });
}
