#include "reports/TextosRepetidos.h"

#include "core/InstrucaoDirecta.h"

QString TextosRepetidos::operator()(const InstrucaoDirecta& q, int coluna)
{
    if (q.nulo(coluna))
        return q.texto(coluna);
    const QByteArrayView b = q.bytes(coluna);
    // Looked up over the row's own bytes, copied only when new.
    const auto i = porBytes_.constFind(QByteArray::fromRawData(b.data(), b.size()));
    if (i != porBytes_.cend())
        return *i;
    const QString t = (*this)(q.texto(coluna));
    porBytes_.insert(b.toByteArray(), t);
    return t;
}
