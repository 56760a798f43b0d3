#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Pieces of the budget engine's statements that several sums share. Text
// columns compare without regard to case (NOCASE); a test that must respect
// case says COLLATE BINARY. Every value is bound, never joined into the text.
namespace SelecaoMovimentos {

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
