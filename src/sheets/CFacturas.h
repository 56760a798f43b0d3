#pragma once

#include "core/Montante.h"

#include <QString>

// One line of a payment sheet in the sheet tree. Valor and ValDesc carry the
// line's sign already, so every sum over the tree is a plain sum.
struct CFacturas {
    QString Numero; // the document number, or "Portaria"
    QString Data;   // the document date, "yyyy-mm-dd"
    Montante Valor;
    bool TemDescontos = false; // ValDesc is not 0
    Montante ValDesc;
};
