/*
 * Keeps suppliers in order of arrival until Sort() is called, and finds them by a linear search on
 * the code.
 */
#include "sheets/CCFornecedores.h"

#include <algorithm>

CFornecedores& CCFornecedores::Add(const QString& Codigo, const QString& Nome, const QString& Morada,
                                   const QString& Localidade, const QString& CodPost, const QString& Nib,
                                   const QString& Contrib, const QString& FacturaAntiga, bool Interno)
{
    return nos_.emplace_back(
        CFornecedores{Codigo, Nome, Morada, Localidade, CodPost, Nib, Contrib, FacturaAntiga, Interno, {}});
}

void CCFornecedores::Sort()
{
    // Compares the stored FacturaAntiga, not the documents, so it must be filled in before
    // sorting.
    std::stable_sort(nos_.begin(), nos_.end(), [](const CFornecedores& a, const CFornecedores& b) {
        return a.FacturaAntiga < b.FacturaAntiga;
    });
}

int CCFornecedores::FindFor(const QString& KeyFor) const
{
    const QString procurado = KeyFor.trimmed();
    for (std::size_t i = 0; i < nos_.size(); ++i) {
        // Positions count from 1: a match at index 0 returns 1.
        if (nos_[i].Codigo.trimmed() == procurado)
            return int(i) + 1;
    }
    return -1;
}
