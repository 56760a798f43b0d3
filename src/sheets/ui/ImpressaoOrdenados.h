#pragma once

#include "sheets/FolhaOrdenados.h"

#include <QString>

#include <cstdint>

class cPrinter;

// The page of one salary sheet, from its lines read first, as a document of
// its own: the logo, the region and the header lines, the sheet's number and
// date, a row per line and the total. Rows that would pass the foot of the
// page go on to further pages under the column titles.
class ImpressaoOrdenados {
public:
    explicit ImpressaoOrdenados(cPrinter& prt);

    // On the job (EC 1 preview, 2 printer), shown at the end.
    void imprime(int16_t EC, const QString& numero, const FolhaOrdenados& folha);

private:
    cPrinter& prt_;
};
