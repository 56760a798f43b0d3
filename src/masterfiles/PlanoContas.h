#pragma once

#include "core/DescricaoTabela.h"
#include "core/FiltroTabela.h"

#include <QSqlDatabase>
#include <QString>

// The chart of budget headings: its table as the maintenance window keeps it,
// the type a new code suggests, the filters, and whether a movement uses a
// heading.
namespace PlanoContas {

// A heading in use cannot be deleted (see emUso).
DescricaoTabela descricao();

// The type the length of the trimmed code suggests: up to 2 characters "B"
// (base), 3 to 14 "I" (intermediate), 15 or more "M" (movement).
QString tipoProposto(const QString& codigo);

// Whether a supplier document, salary posting or commitment (movfor.rubrica)
// or a budget movement (movplano.conta) uses the heading with this code: a
// movement heading by its exact code; any other (base, intermediate, or a
// type the chart does not know) by every code that begins with its own, so
// that the headings under it count. Sub-headings in plano itself do not.
// Throws ErroBD.
bool emUso(QSqlDatabase& db, const QString& codigo);

// Headings of one type ("B", "I", "M"; "T" for all) whose title holds the
// text given (blanks around it aside, letter case and accents of any letter
// aside; a blank text asks nothing), in title order.
FiltroTabela filtro(const QString& tipo, const QString& titulo);

} // namespace PlanoContas
