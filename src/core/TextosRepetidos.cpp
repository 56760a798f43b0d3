#include "core/TextosRepetidos.h"

QString TextosRepetidos::operator()(const InstrucaoDirecta& q, int coluna)
{
    if (q.nulo(coluna))
        return q.texto(coluna);
    return porBytes_(q, coluna, [](const QString& texto) { return texto; });
}
