/*
 * Holds parent headings in the order added until Sort() puts them by code.
 */
#include "sheets/CCSubContas.h"

#include <algorithm>

CSubConta& CCSubContas::Add(const QString& Codigo, const QString& Titulo)
{
    return nos_.emplace_back(CSubConta{Codigo, Titulo});
}

void CCSubContas::Sort()
{
    std::stable_sort(nos_.begin(), nos_.end(),
                     [](const CSubConta& a, const CSubConta& b) { return a.Codigo < b.Codigo; });
}

// The next entry takes the freed position, so a loop that removes must not advance.
void CCSubContas::Remove(int indice) { nos_.erase(nos_.begin() + std::ptrdiff_t(posicao(indice))); }
