#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// A receipt as recorded in recibos.
struct ReciboRegistado {
    qint64 id = 0; // the row's rowid
    QString numrecibo;
    QString fornecedor;
    QString nomefor;
    QString numfolha;
    QString rubrica;
    Montante valor;
    friend bool operator==(const ReciboRegistado&, const ReciboRegistado&) = default;
};

// The recorded receipts as the receipts window's grid lists them.
namespace RecibosRegistados {

// Every receipt in the order it was recorded. Throws ErroBD.
std::vector<ReciboRegistado> todos(QSqlDatabase& db);

// The next `n` of them after the receipt of rowid `depoisDe` (0: from the
// first), for a grid that reads its rows as they come into view. Throws
// ErroBD.
std::vector<ReciboRegistado> pagina(QSqlDatabase& db, qint64 depoisDe, int n);

// The search of the grid, by receipt number and sheet: every receipt, or
// those of one supplier code (as typed; the table compares it without regard
// to case). Throws ErroBD.
std::vector<ReciboRegistado> pesquisa(QSqlDatabase& db, const std::optional<QString>& fornecedor);

// The receipt of a rowid as it is recorded now; none when there is none.
// Throws ErroBD.
std::optional<ReciboRegistado> porId(QSqlDatabase& db, qint64 id);

} // namespace RecibosRegistados
