#pragma once

#include "core/Montante.h"

#include <QString>

#include <variant>
#include <vector>

// One cell of a listing line: empty, a text or an amount.
using CelulaListagem = std::variant<std::monostate, QString, Montante>;

// A computed row of a listing, one cell per column of its description. A
// record that takes several lines gives its further lines in `seguintes`;
// the page breaks before a record that would not fit whole (one longer than
// a page goes on over the breaks it needs). A row in a format of its own
// prints the cells its format's texts name; an amount in a column of
// amounts still counts in the totals.
struct LinhaListagem {
    enum class Tipo {
        Detalhe,  // its amounts go into the running totals
        Grupo,    // a group heading, in bold; its texts are not cut to their columns
        Subtotal, // a sum the rules made, in bold; not added to the totals
    };
    Tipo tipo = Tipo::Detalhe;
    std::vector<CelulaListagem> celulas;
    std::vector<std::vector<CelulaListagem>> seguintes;
    int formato = -1;        // its layout among the description's formats; -1: the columns
    double espacoAntes = 0;  // further space above it, before the page-break test
    double espacoDepois = 0; // further space below it, closing a group
    bool negrito = false;    // a detail row in bold, totalled all the same
    bool semTotais = false;  // a detail row whose amounts are shown, not totalled
    // Opens a group with page runs of its own: nothing of it prints but its
    // amounts, which start the group's running totals (DescricaoListagem::
    // cabecalhoGrupo, rotuloAberturaGrupo).
    bool abreGrupo = false;

    int numeroLinhas() const { return 1 + int(seguintes.size()); }
};
