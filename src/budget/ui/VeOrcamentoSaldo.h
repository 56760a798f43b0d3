#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

// The balance ("S") or the available budget ("O") of a heading at the end of
// the month's control period, on the caller's connection, with the session's
// control code for the quota. Any other text (compared exactly) is reported
// to the user and gives 0.
Montante VeOrcamentoSaldo(QSqlDatabase& db, const QString& rubrica, int mes, const QString& OrcaSaldo,
                          const QString& centro, const QString& fornecedor = {});
