#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <vector>

// The management accounts map: for each heading of a range that has supplier
// payment-sheet lines, its sheets dated in a period, each with its gross
// amount and the withholdings deducted from it, and the heading's totals.
namespace ContasGerencia {

// The withholdings by kind (movfolha.descc): 1 "Caixa Geral de
// Aposentações", 2 "Caixa de Previdência", 3 "Depósito de Garantia e
// Cauções", 4 "Imposto de Rendimento de Pessoas Singulares"; index 0 is
// kind 1.
constexpr int TiposDesconto = 4;
using Descontos = std::array<Montante, TiposDesconto>;

struct Folha {
    QString numero;
    Montante iliquido;
    Descontos descontos;
};

struct Rubrica {
    QString conta; // as the sheet lines hold it
    QString titulo;
    std::vector<Folha> folhas; // in order of sheet number
    Montante iliquido;
    Descontos descontos;
};

struct Criterios {
    // Codes or code prefixes as typed: a heading is in the range when its
    // code cut to the length of `inicial` trimmed is not below `inicial`,
    // and cut to the length of `final` trimmed is not above `final` (letter
    // case aside).
    QString inicial;
    QString final;
    // "yyyy-mm-dd", both included.
    QString dataInicial;
    QString dataFinal;
};

// The headings of the range on file in the chart that have a supplier sheet
// line of any date, in code order; each with its sheets of the period. A
// line's amount and withholding count with the sign of its afecta ("+" adds,
// "-" subtracts, any other adds nothing); a withholding of no kind 1 to 4
// counts in the gross only. Throws ErroBD for a date that is no day, or when
// the lines cannot be read.
std::vector<Rubrica> calcula(QSqlDatabase& db, const Criterios& criterios);

} // namespace ContasGerencia
