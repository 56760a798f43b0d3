#pragma once

#include <QSqlDatabase>

// A year of 2026 with a few rows in every table, their codes as long as
// they are stored and their amounts in the millions: what a clerk's grids
// must show whole.
void preencheAnoExemplo(QSqlDatabase& db);
