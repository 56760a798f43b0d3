#pragma once

#include "core/Montante.h"
#include "sheets/ObservacoesImpressas.h"

#include <optional>

class cPrinter;
struct ModeloObservacoes;

// The observations of a supplier sheet, in any of their layouts (the A4
// page or the left half of an A3 cover side), on the job's current page: the
// special text, or the observations of each heading and supplier pair and
// the general ones; the amount lines, the place and date and the signatures.
// What would come below the closing note goes on to a new page where the
// layout allows it.
class ImpressaoObservacoes {
public:
    // `semMargens`: the job's new pages are given margins of 0.
    ImpressaoObservacoes(cPrinter& prt, bool semMargens);

    // `total` is the sheet's gross amount; `liquido` the amount of the net
    // line, none for a layout or sheet without it.
    void imprime(const ModeloObservacoes& m, const ObservacoesImpressas& o, Montante total,
                 std::optional<Montante> liquido);

private:
    cPrinter& prt_;
    bool semMargens_;
};
