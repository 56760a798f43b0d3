#pragma once

#include <QSqlDatabase>
#include <QString>

class LeiturasJuntas;

// A supplier's requisition commitments: the movfor rows of type "RE" of the
// supplier, whatever their situation and amount.
namespace CativosFornecedor {

// True when the supplier (its stored code) has any such row.
bool existem(QSqlDatabase& db, const QString& fornecedor);
// The same read joined to a save's others: `existem` holds the answer once
// they have run.
void existem(LeiturasJuntas& juntas, const QString& fornecedor, bool& existem);

// The statement of the rows as the viewer shows them, oldest first: tipo,
// numero, data, observa1, valor, centrocusto, rubrica; one "?" for the
// supplier.
QString sql();

} // namespace CativosFornecedor
