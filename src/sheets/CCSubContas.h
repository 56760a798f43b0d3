#pragma once

#include "sheets/CSubConta.h"
#include "sheets/ListaArvore.h"

// The parent headings printed above one heading.
class CCSubContas : public ListaArvore<CSubConta> {
public:
    CSubConta& Add(const QString& Codigo, const QString& Titulo);

    // By code, compared by character code; equal codes keep their order.
    void Sort();

    // Takes out the entry at a position; the ones after it move up. Throws
    // std::out_of_range outside 1 to Count.
    void Remove(int indice);
};
