#pragma once

#include <QSqlDatabase>
#include <QString>

class LeiturasJuntas;

// The guard against sums that leave the amount type's range. The readers of
// a heading or of a payment sheet add its amounts in their own orders and
// combinations (signed, by month, budget against spending); when the
// magnitudes of all of them added fit, every such sum fits, and no read of
// the heading or sheet can fail later. A write runs the check of what it
// touched inside its transaction, after its rows; the refusal, ErroBD::
// Transbordo ("Número demasiado Grande !"), leaves the transaction to roll
// back, so nothing is written.
namespace LimiteSomas {

// The heading's amounts: its budget movements (movplano) and its supplier
// movements with their withholdings (movfor).
void verificaRubrica(QSqlDatabase& db, const QString& rubrica);

// The sheet's lines (movfolha), amounts and withholdings.
void verificaFolha(QSqlDatabase& db, const QString& numfolha);

// The same checks joined after a save's writes, in its round trip.
void verificaRubrica(LeiturasJuntas& juntas, const QString& rubrica);
void verificaFolha(LeiturasJuntas& juntas, const QString& numfolha);

} // namespace LimiteSomas
