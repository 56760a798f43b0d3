#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The sum of one heading's lines in a sheet.
struct TotalRubrica {
    QString conta; // as stored
    Montante total; // signed: "+" adds, "-" subtracts, any other sign adds nothing
};

// The sheet's lines summed by heading, one row per heading in the order each
// first occurs. Codes are compared as exact texts: codes that differ in case
// or in trailing blanks are different headings. Empty when no line has the
// number. Throws ErroBD when the lines cannot be read.
std::vector<TotalRubrica> TotaisRubrica(QSqlDatabase& db, const QString& numeroFolha);
