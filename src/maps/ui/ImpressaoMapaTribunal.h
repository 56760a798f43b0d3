#pragma once

#include "maps/MapaTribunal.h"

#include <QString>

class cPrinter;

// The printed expenditure map for the Court of Accounts, A4 portrait: map
// pages under a full header each, the TOTAL row and the signature block,
// then the instructions page. No footer and no page number.
namespace ImpressaoMapaTribunal {

struct Dados {
    QString cab1;
    QString cab2;
    QString cab3;
    QString local;
    QString ano;         // the open year
    QString capitulo;    // the first two characters of the first heading as typed
    QString dataEmissao; // "yyyy-mm-dd"
    QString responsavel;
};

// "5 de Março de 2007" for "2007-03-05": the day without its leading zero;
// "" for a text that is no such date.
QString dataPorExtenso(const QString& dataAMD);

// Lays the whole document out on a started job, from rows computed before.
void desenha(cPrinter& prt, const Dados& dados, const MapaTribunal::Mapa& mapa);

} // namespace ImpressaoMapaTribunal
