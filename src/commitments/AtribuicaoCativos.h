#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

// Giving a supplier's requisition commitments to an invoice of a payment
// sheet: each attribution is one ligacao row, and the commitment row is
// lowered by the amount given, or deleted when it is given whole. From the
// first link on, the budget engine no longer counts that commitment.
namespace AtribuicaoCativos {

// The statement of the commitments offered, oldest first: the movfor rows of
// type "RE" in situation "C" of one supplier (one "?", the supplier's stored
// code). Columns: tipo, numero, data, observa1, valor, rubrica (as the list
// shows them), then record, centrocusto, observa2.
QString sql();

enum ColunaCativo { Tipo, Numero, Data, Observa1, Valor, Rubrica, Record, CentroCusto, Observa2 };

// One attribution: the invoice of the sheet, the commitment (its record) and
// the amount given to the invoice.
struct Atribuicao {
    QString folhanum;
    QString fornecedor;
    QString facttipo;
    QString facnum;
    qint64 record = 0;
    Montante valor;
};

enum class Resultado {
    Atribuido,
    // The commitment is gone, or holds less than the amount: nothing written.
    CativoAlterado,
};

// Writes the link and lowers or deletes the commitment in one transaction on
// the connection. The commitment is read again inside the transaction, so
// the link always carries the amount it held (valorreq) and its date, cost
// centre, heading and observations, from which the payment sheet rebuilds
// it when the link is undone. Throws std::invalid_argument for an amount of
// 0 or less, ErroBD when the database fails (nothing written).
Resultado atribui(QSqlDatabase& db, const Atribuicao& a);

} // namespace AtribuicaoCativos
