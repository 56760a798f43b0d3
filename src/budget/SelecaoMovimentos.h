#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Pieces of the budget engine's statements that several sums share, each one
// text for both engines. Text columns compare without regard to case (NOCASE
// on a file, citext on a server); a test that must respect case compares
// exacto(column). Every value is bound, never joined into the text.
namespace SelecaoMovimentos {

// A text column as a plain text, compared with regard to case. On a file a
// CAST keeps the column's NOCASE and a function's result has none; on a
// server citext becomes text. Null stays Null.
QString exacto(const QString& coluna);

// A text expression compared without regard to case, as a code column is:
// citext on a server; on a file the type word CITEXT casts to TEXT and the
// code column's NOCASE decides (its index still serves).
QString codigo(const QString& expressao);

// A LIMIT no subquery reaches: it keeps the file engine from folding a
// subquery into its aggregate (which would work each row's values out again
// in every sum), and the server takes it (no negative limit there).
QString semFusao();

// Signed amount of a processed movfor row: a salary posting ("OR") adds,
// otherwise "+" adds, "-" subtracts and any other sign adds nothing. Type and
// sign compare exactly as stored.
QString valorAssinado();

// A processed movfor row, situation compared exactly.
QString processado();

// A processed row or a commitment holding budget, situation compared
// exactly: the documents the spreadsheet tables hold.
QString processadoOuCativo();

// The amount of such a row as those tables sign it: "-" subtracts, "N"
// counts 0, any other sign adds.
QString valorDocumento();

// An open commitment (requisition or manual, in situation "C"), before the
// link test.
QString cativo();

// A requisition commitment of which some part was given to an invoice: a
// ligacao row names its trimmed number. Only "RE" rows are linked, so no
// other row is left out for sharing a requisition's number.
QString ligado();
// The same condition for the few rows of one heading, each row's number
// looked up through ligacao's index: a server would otherwise read and hash
// the whole of ligacao for them (an OFFSET keeps its planner from the hash;
// the file engine looks each row up either way).
QString ligadoPorLinha();
// The same test on a row's type and number held by the caller. Throws ErroBD
// when ligacao cannot be read.
bool ligado(QSqlDatabase& db, const QString& tipo, const QString& numero);

// A paid row: its posting-notice number holds more than blanks.
QString pago();

// The cost-centre filter on centrocusto: empty when the argument is blank
// (every cost centre); otherwise " AND (...)" taking one bound value, which
// centroParametro() gives. A row whose cost centre holds no value at all
// passes; an empty or blank one does not.
QString filtroCentro(const QString& centro);
QVariantList centroParametro(const QString& centro);

// The cost-centre argument trimmed (blanks only) and upper-cased.
QString centroNormalizado(const QString& centro);

} // namespace SelecaoMovimentos
