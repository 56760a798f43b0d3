#pragma once

#include "core/Montante.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/RostoFolha.h"

#include <QString>

class cPrinter;
struct ModeloRosto;

// The cover "MOD. F - 4" of a supplier sheet, in any of its layouts (A4 or
// the right half of an A3 side, with or without the withholdings block), on
// the job's current page. Heading rows beyond the cover's room go on to
// further pages, followed by the total line. An amount wider than the room
// between the text before it and its end is fitted into that room.
class ImpressaoRosto {
public:
    // `semMargens`: the job's new pages are given margins of 0.
    ImpressaoRosto(cPrinter& prt, bool semMargens);

    // `total` is the sheet's total from the search, `meses` its months text;
    // `contaCompleta` prints the heading codes whole.
    void imprime(const ModeloRosto& m, const RostoFolha& v, const ConfiguraFolha& c, const QString& folha,
                 Montante total, const QString& meses, bool contaCompleta);

private:
    cPrinter& prt_;
    bool semMargens_;
};
