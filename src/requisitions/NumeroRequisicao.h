#pragma once

#include <QSqlDatabase>
#include <QString>

// The numbers of purchase requisitions: ten characters, left-padded with "0",
// so that their text order is their numeric order.
namespace NumeroRequisicao {

inline constexpr int Tamanho = 10;

// The number as it is stored and looked up: trimmed and left-padded with "0"
// to ten characters. An empty text gives 0000000000.
QString normaliza(const QString& texto);

// The number proposed for a new requisition, without its leading zeros: one
// more than the highest stored number made only of digits, 1 when there is
// none. Throws ErroBD when the table cannot be read or the next number does
// not fit in ten digits.
QString proposta(QSqlDatabase& db);

} // namespace NumeroRequisicao
