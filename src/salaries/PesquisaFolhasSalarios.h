#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The closed salary sheets offered by the pick list: one per number, in
// number order, dated by its first line and with the total of its lines; a
// sheet whose lines add up to 0 is left out. Throws ErroBD when movfolha
// cannot be read.
namespace PesquisaFolhasSalarios {

struct Folha {
    QString numero;
    QString data; // stored form, of the sheet's first line
    Montante total;
};

std::vector<Folha> folhas(QSqlDatabase& db);

// The list's line, exactly 55 characters: the number in 10, 12 blanks, the
// date in the regional short form in 10, 5 blanks, the total with 2
// decimals right-aligned in 18. Its first 10 characters are the number.
QString texto(const Folha& folha);

} // namespace PesquisaFolhasSalarios
