#pragma once

#include "core/Montante.h"
#include "sheets/CRubricas.h"
#include "sheets/ListaArvore.h"

// The sheet tree: one node per budget heading of a payment sheet, ascending
// by code, from which every page of the sheet's print is laid out.
class CCRubricas : public ListaArvore<CRubricas> {
public:
    CRubricas& Add(const QString& Conta, const QString& Titulo);

    // Position of the first heading whose code, trimmed, is the given code
    // trimmed (exact text, case counts); -1 when none.
    int FindRub(const QString& KeyRub) const;

    // Net total of the heading at a position: every document's value less
    // its discount, each with its sign. Throws std::out_of_range outside 1
    // to Count.
    Montante TotalRubrica(int Index) const;

    // The discounts of the whole sheet, each with its sign.
    Montante TotalDescontos() const;
};
