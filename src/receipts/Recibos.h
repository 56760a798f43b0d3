#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

// What the supplier receipts and the Treasury receipts of withholdings share:
// the Treasury's code and names, and what a payment-sheet line counts on
// each. The list, the stored receipt and the printed one count a line alike,
// so that a receipt's stored amount is the one it prints.
namespace Recibos {

// The supplier code of a Treasury receipt, one per sheet.
inline const QString Tesouraria = QStringLiteral("TESOU");

// The Treasury as the list shows it and the receipt row stores it: "O
// Tesoureiro da Fazenda Pública de " and the place of payment, trimmed.
QString nomeTesouraria(const QString& local);
// The same from configura.local (no record: no place). Throws ErroBD.
QString nomeTesouraria(QSqlDatabase& db);
// The Treasury as its printed receipt names it.
QString nomeTesourariaImpresso(const QString& local);

// What a line pays its supplier, sign x (valor - descv), and what it
// withholds for the Treasury, sign x descv; a Null descv is 0, the sign
// that of afecta ("+" 1, "-" -1, any other 0).
Montante liquido(const QString& afecta, Montante valor, Montante descv);
Montante retido(const QString& afecta, Montante descv);

} // namespace Recibos
