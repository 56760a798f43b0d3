#pragma once

#include "core/Montante.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The three totals of a requisition from its item lines, and the lines'
// order numbers.
namespace TotaisRequisicao {

// One line as the grid holds it: whether its order cell has a number, and
// the values its cells show (0 for an empty cell).
struct Linha {
    bool numerada = false;
    Montante quantidade;
    Montante preco;
    Montante totalSemIva;
    Montante taxa;
    Montante iva;
};

struct Totais {
    // Each line's order number, in grid order: its position from 1, or empty
    // for a line whose order cell is empty.
    QStringList ordens;
    Montante valor;              // net
    std::optional<Montante> iva; // none: the VAT total keeps what it shows
    Montante total;
};

// Under the VAT rounding mode: "0" the lines' VAT summed; "1" that sum
// rounded to `casasIva`; "2" the VAT of each line's quantity × price × rate
// summed and rounded to `casasIva`, while the total adds the lines' VAT as
// shown (so it need not be net plus VAT). Any other mode leaves the VAT total
// and gives a total of 0. Each total to 2 decimals, halves away from zero.
// nullopt when a sum leaves the amount range.
// A line's VAT as mode "2" counts it: quantity × price × rate ÷ 100, each
// step to 0.0001 with halves to even. Throws std::overflow_error.
Montante ivaMisto(Montante quantidade, Montante preco, Montante taxa);

std::optional<Totais> calcula(const QList<Linha>& linhas, const QString& modo, int casasIva);

} // namespace TotaisRequisicao
