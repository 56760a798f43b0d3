#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

// A year of 2026 with a few rows in every table, their codes as long as
// they are stored, their amounts of twelve digits and their descriptions as
// long as their fields hold: what a clerk's grids must show whole.
void preencheAnoExemplo(QSqlDatabase& db);

// The codes of that year that a grid shows: a grid never cuts them, in
// whatever column they stand.
QStringList codigosAnoExemplo();

// The values a window opened from another is given: a heading and a cost
// centre of that year.
QVariantMap valoresAnoExemplo();
