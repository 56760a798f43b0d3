#pragma once

#include "yearchange/Progresso.h"

#include <QSqlDatabase>
#include <QString>

// The two tables a spreadsheet reads from outside, rebuilt from the chart,
// the budget movements, the documents and the suppliers.
namespace PreparacaoExcel {

// The stages the progress is told of.
inline constexpr int Passos = 4;

// Empties and refills, in one transaction, planoexcel (a row per heading in
// the chart's order: the revised allocation, open commitments and payments of
// its own code in the year, its initial allocation and execution over the
// codes it covers) and folhaexcel (a row per processed document or open
// commitment, in the documents' order, with its supplier and the signed
// amount as plain text with the decimal symbol given). Both tables or
// neither: throws ErroBD, leaving them as they were.
void prepara(QSqlDatabase& db, const QString& ano, const QString& simboloDecimal, const Progresso& progresso = {});

} // namespace PreparacaoExcel
