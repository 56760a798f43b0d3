/*
 * Appends headings, finds them by code and sums the documents two levels below, walking the tree
 * afresh on each call.
 */
#include "sheets/CCRubricas.h"

CRubricas& CCRubricas::Add(const QString& Conta, const QString& Titulo)
{
    return nos_.emplace_back(CRubricas{Conta, Titulo, {}, {}});
}

int CCRubricas::FindRub(const QString& KeyRub) const
{
    const QString procurado = KeyRub.trimmed();
    for (std::size_t i = 0; i < nos_.size(); ++i) {
        if (nos_[i].Conta.trimmed() == procurado)
            return int(i) + 1;
    }
    return -1;
}

Montante CCRubricas::TotalRubrica(int Index) const
{
    Montante total;
    // Lines of 100 with discount 10 and -50 with discount -5 give 90 and -45, so 45 in total.
    for (const CFornecedores& f : Item(Index).CCFornecedores)
        for (const CFacturas& d : f.CCFacturas)
            total += d.Valor - d.ValDesc;
    return total;
}

Montante CCRubricas::TotalDescontos() const
{
    // Signed discounts offset each other: 10 and -5 give 5.
    Montante total;
    for (const CRubricas& r : nos_)
        for (const CFornecedores& f : r.CCFornecedores)
            for (const CFacturas& d : f.CCFacturas)
                if (d.TemDescontos)
                    total += d.ValDesc;
    return total;
}
