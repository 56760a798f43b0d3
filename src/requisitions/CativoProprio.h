#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class LeiturasJuntas;

// The commitment row a purchase requisition holds. A requisition holds none
// while it is not marked (movreq.geroutipo Null); once marked, its row is the
// "RE" row of its number dated in the open year, so that a commitment carried
// over from an earlier year under the same number is never taken for it.
namespace CativoProprio {

struct Cativo {
    qint64 record = 0;
    QString rubrica;
    Montante valor;
};

// The row of the requisition of that number (as stored), the first when
// there are several; nullopt when it holds none. Throws ErroBD when a table
// cannot be read.
std::optional<Cativo> le(QSqlDatabase& db, const QString& numero, const QString& ano);

// Deletes every such row, inside the caller's transaction. Throws ErroBD.
void elimina(QSqlDatabase& db, const QString& numero, const QString& ano);
// The same deletion joined to the save's other writes, in their round trip.
void elimina(LeiturasJuntas& escritas, const QString& numero, const QString& ano);

} // namespace CativoProprio
