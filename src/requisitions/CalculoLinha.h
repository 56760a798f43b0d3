#pragma once

#include "core/Montante.h"

#include <optional>

// The values of one item line as its dialog holds them.
struct ValoresLinha {
    Montante quantidade;
    Montante preco; // the net unit price
    Montante taxa;  // percent
    Montante iva;
    Montante total; // with VAT
};

// One item line of a requisition: its VAT and total from quantity, unit price
// and rate. Each input is taken as its field holds it (the quantity and the
// price at their decimals, the rate at 2), halves away from zero; products
// and quotients are exact and rounded once to 0.0001, halves to even.
namespace CalculoLinha {

struct Entrada {
    Montante quantidade;
    // The unit price as the user last typed it; with ivaIncluido it
    // includes VAT.
    Montante preco;
    Montante taxa; // percent
    bool ivaIncluido = false;

    bool operator==(const Entrada&) const = default;
};

// The line's values: with ivaIncluido the price less its VAT, at the price's
// decimals; the VAT to 0.0001 and the total to 2 decimals. nullopt when a
// value leaves the amount range (or the rate is -100 with VAT included).
std::optional<ValoresLinha> calcula(const Entrada& e, int casasQuantidade, int casasPreco);

} // namespace CalculoLinha
