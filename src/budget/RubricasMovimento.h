#pragma once

#include "masterfiles/ConsultaRubrica.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The movement headings ("M") of the chart that the budget entry lists.
namespace RubricasMovimento {

// Every movement heading, by code.
QList<ConsultaRubrica::Rubrica> todas(QSqlDatabase& db);

// The movement headings whose title and code hold the given parts (trimmed;
// an empty part takes any; letter case ignored, the texts taken literally),
// by title in Portuguese order, then code. Throws ErroBD when it cannot read.
QList<ConsultaRubrica::Rubrica> filtra(QSqlDatabase& db, const QString& titulo, const QString& codigo);

} // namespace RubricasMovimento
