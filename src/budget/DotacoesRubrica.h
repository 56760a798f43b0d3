#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The initial and revised allocation of one heading (its exact code), over
// every cost centre and at one cost centre, in one read of the heading's
// movements. A movement's type is the first character of tipo, either case:
// "I" is initial, "R" adds to the revision and "A" takes from it; revised =
// initial + revision. A row counts at the cost centre when its code, trimmed,
// is the one given, trimmed, letter case aside (codes are written in
// capitals); a Null cost centre (given or stored) matches none. Throws ErroBD
// when it cannot read.
struct DotacoesRubrica {
    Montante inicial;
    Montante revista;
    Montante inicialCentro;
    Montante revistaCentro;
};

DotacoesRubrica LeDotacoesRubrica(QSqlDatabase& db, const QString& rubrica, const QVariant& centro);
