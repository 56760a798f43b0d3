#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The payment-sheet journal: the sheet lines (movfolha) of one kind whose
// sheet date lies in a period, sheet by sheet. Lines of open sheets count as
// those of processed ones, at their gross value; withholdings are not read.
namespace DiarioFolhas {

struct Criterios {
    // Salary sheets (natureza "O", numbered by numord); otherwise supplier
    // sheets (every other line, numbered by numfolha).
    bool ordenados = false;
    // "yyyy-mm-dd", both included; a bound that is no day takes no line.
    QString dataInicial;
    QString dataFinal;
};

struct Linha {
    QString conta;
    QString centroCusto;
    QString fornecedor;
    // tipfact followed by numfact when both hold a text; always empty on
    // salary sheets.
    QString documento;
    Montante valor; // negative when afecta is "-", positive otherwise
};

// A run of lines in number order whose trimmed numbers are equal, counting
// only lines of the kind and the period: a line of another kind or date
// inside it is passed over, one of another number ends it.
struct Folha {
    QString numero; // as stored on its first line in the period
    QString data;   // datafolha of that line
    std::vector<Linha> linhas;
    Montante soma;
};

// The sheets in the order of their numbers, their lines in stored order.
// Throws ErroBD when the lines cannot be read.
std::vector<Folha> folhas(QSqlDatabase& db, const Criterios& criterios);

} // namespace DiarioFolhas
