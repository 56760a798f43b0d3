#pragma once

#include "sheets/CFacturas.h"
#include "sheets/ListaArvore.h"

// The documents of one supplier under one heading.
class CCFacturas : public ListaArvore<CFacturas> {
public:
    CFacturas& Add(const QString& Numero, const QString& Data, Montante Valor, bool TemDescontos,
                   Montante ValorDesc);

    // By date followed directly by the number, compared by character code;
    // equal keys keep their order. On one date the numbers sort as text
    // ("10" before "9").
    void Sort();
};
