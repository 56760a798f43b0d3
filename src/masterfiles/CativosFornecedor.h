#pragma once

#include <QSqlDatabase>
#include <QString>

// A supplier's requisition commitments: the movfor rows of type "RE" of the
// supplier, whatever their situation and amount.
namespace CativosFornecedor {

// True when the supplier (its stored code) has any such row.
bool existem(QSqlDatabase& db, const QString& fornecedor);

// The statement of the rows as the viewer shows them, oldest first: tipo,
// numero, data, observa1, valor, centrocusto, rubrica; one "?" for the
// supplier.
QString sql();

} // namespace CativosFornecedor
