#include "core/TextosRepetidos.h"

QString TextosRepetidos::operator()(const InstrucaoDirecta& q, int coluna)
{
    if (q.nulo(coluna))
        return q.texto(coluna);
    return porBytes(porBytes_, q, coluna, [this](const QString& t) { return (*this)(t); });
}
