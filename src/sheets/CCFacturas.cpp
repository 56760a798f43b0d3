/*
 * Appends documents in the order given; adding does not keep them sorted, so Sort() must run after
 * the last Add().
 */
#include "sheets/CCFacturas.h"

#include <algorithm>

CFacturas& CCFacturas::Add(const QString& Numero, const QString& Data, Montante Valor, bool TemDescontos,
                           Montante ValorDesc)
{
    return nos_.emplace_back(CFacturas{Numero, Data, Valor, TemDescontos, ValorDesc});
}

void CCFacturas::Sort()
{
    std::stable_sort(nos_.begin(), nos_.end(),
                     [](const CFacturas& a, const CFacturas& b) { return a.Data + a.Numero < b.Data + b.Numero; });
}
