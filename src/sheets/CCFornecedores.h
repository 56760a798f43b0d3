#pragma once

#include "sheets/CFornecedores.h"
#include "sheets/ListaArvore.h"

// The suppliers with lines on one heading.
class CCFornecedores : public ListaArvore<CFornecedores> {
public:
    CFornecedores& Add(const QString& Codigo, const QString& Nome, const QString& Morada,
                       const QString& Localidade, const QString& CodPost, const QString& Nib,
                       const QString& Contrib, const QString& FacturaAntiga, bool Interno);

    // By FacturaAntiga, compared by character code; equal dates keep the
    // order in which the suppliers were added, and one without documents
    // ("") comes first. Each supplier moves whole, documents included.
    void Sort();

    // Position of the first supplier whose code, trimmed, is the given code
    // trimmed (exact text, case counts); -1 when none.
    int FindFor(const QString& KeyFor) const;
};
