#pragma once

#include "core/Montante.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The VAT rates that the requisition lines offer, in percent, kept in the
// table's own order. The table has no key, so a row is known by its rowid.
// Nothing is checked (a rate may repeat, any number goes) and nothing is
// audited. Failures throw ErroBD.
namespace TaxasIva {

struct Taxa {
    qint64 id = 0;
    std::optional<Montante> taxa; // none when Null
};

// Every rate in the order the rows were added.
QList<Taxa> lista(QSqlDatabase& db);

// Adds a rate; the new row's id.
qint64 cria(QSqlDatabase& db, std::optional<Montante> taxa);

// Writes the rate over the row as it was read. False, nothing written, when
// the row has gone; ErroBD::FicheiroBloqueado when another window changed it
// since it was read.
bool altera(QSqlDatabase& db, const Taxa& lida, std::optional<Montante> taxa);

// Deletes the row as it was read; false when it had gone already,
// ErroBD::FicheiroBloqueado when another window changed it since.
bool elimina(QSqlDatabase& db, const Taxa& lida);

// A rate as the grid shows it: the plain number with the decimal separator
// given, only the decimals it has ("23", "5,5"); "" for none.
QString texto(const std::optional<Montante>& taxa, const QString& separador);

// A typed rate: the separator given or "." as decimal point, at most four
// decimals kept (rounded). A blank text is no rate (an inner nullopt);
// nullopt when the text is not a number.
std::optional<std::optional<Montante>> le(const QString& texto, const QString& separador);

} // namespace TaxasIva
