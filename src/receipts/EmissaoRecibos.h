#pragma once

#include "receipts/LancamentosRecibos.h"
#include "receipts/RecibosRegistados.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Issuing a receipt for a row of the sheet-line list, and deleting one of
// the recorded receipts.
namespace EmissaoRecibos {

// The receipt number as its field keeps it: digits, the blanks around them
// aside, padded with "0" to ten (a longer run stays whole); none for
// anything else, nothing at all included.
std::optional<QString> numero(const QString& escrito);

// Why a row of the list gets no receipt.
enum class Recusa {
    Nenhuma,
    Negativo,    // its amount is below zero (zero passes)
    JaListado,   // the list shows its receipt
    JaRegistado, // one is recorded for it, from another station since the search
};
QString mensagem(Recusa recusa);

// The checks of a row, in this order; the last against recibos: a
// supplier's receipt by supplier, sheet and heading, the Treasury's by the
// sheet alone (one per sheet, whatever its heading). Throws ErroBD.
Recusa verifica(QSqlDatabase& db, const LancamentoRecibo& linha);

// Records the row's receipt under the number: the row's amount to two
// decimals as the list shows it, the payee (the supplier's name on file,
// "" when there is none; the Treasury's name on a Treasury row) and the
// configured conversion rate. The checks run again inside the write's
// transaction, so that two stations never record one key twice; a refusal
// writes nothing. Throws ErroBD.
Recusa regista(QSqlDatabase& db, const LancamentoRecibo& linha, const QString& numero,
               const QString& nomeTesouraria);

// Deletes a receipt of the grid while it is as listed. False when it is no
// longer recorded; ErroBD::FicheiroBloqueado, nothing deleted, when it was
// changed since. Throws ErroBD.
bool elimina(QSqlDatabase& db, const ReciboRegistado& recibo);

} // namespace EmissaoRecibos
