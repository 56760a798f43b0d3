#pragma once

#include "core/Montante.h"

#include <optional>

// The products worked out while a supplier document is entered. Each gives
// nullopt when the result leaves the amount's range.
namespace CalculosDocumento {

// The value in the document's currency times the exchange rate, to four
// decimals.
std::optional<Montante> valorFinal(Montante valor, Montante taxa);

// How a withholding is rounded: to the cent, up or down to whole units, or
// left to the cent the amount field keeps.
enum class Arredondamento { Normal, Excesso, Defeito, SemArredondamento };

// The withholding of `percentagem` percent on `base`, as the amount field
// keeps it (two decimals, halves away from zero). "Excesso" goes to the next
// whole unit when there is a positive fraction; "Defeito" drops the
// fraction; a negative amount thus goes towards zero either way.
std::optional<Montante> desconto(Montante base, Montante percentagem, Arredondamento arredondamento);

} // namespace CalculosDocumento
