#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <array>

// The monthly figures of the budget-against-spending chart, in thousands:
// element m (1 to 12) is month m, element 0 is not used.
using MesesGrafico = std::array<Montante, 13>;

// What the chart takes: every cost centre or one, every heading or one
// movement heading. A code is matched exactly (letter case aside), the
// stored cost centre trimmed; an empty code asks for an empty code.
struct SelecaoGrafico {
    bool todosCentros = true;
    QString centro;
    bool todasRubricas = true;
    QString conta;

    // "Todas as Rúbricas " or "Rúbrica: " + code, then ", Todos os C.Custo"
    // or ", C.Custo: " + code, the codes as typed.
    QString titulo() const;
};

// Each movement adds in the month of its date its amount / 1000, rounded to
// four decimals before it is added. Rows whose date names no month add
// nothing. Throws ErroBD when it cannot read.

// Budget movements: "I" and "R" add, "A" subtracts (either case), other
// types add nothing.
MesesGrafico MesesOrcamentado(QSqlDatabase& db, const SelecaoGrafico& selecao);

// Processed ("P") documents and commitments holding budget ("C"): "+" adds,
// "-" subtracts, any other sign adds nothing.
MesesGrafico MesesExecutado(QSqlDatabase& db, const SelecaoGrafico& selecao);
