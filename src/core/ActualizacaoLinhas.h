#pragma once

#include <QSqlDatabase>
#include <QVariant>

#include <array>

// The rows of a year that an earlier release left to put right: sheet lines
// (movfolha) and supplier documents (movfor) whose Portaria flag it left
// empty (0 from now on) or whose heading code holds small letters (in
// capitals). The schema upgrade puts them right once its change of the
// layout is made, a batch of at most Lote rows a transaction, walking each
// table in the order of its key, in the same statements on both engines; on
// a server each batch reads what the stations committed before it, and a row
// a station is saving waits for that save.
// So the workstations of a server year go on working meanwhile: a save waits
// at most for the batch that holds its row, never for the table, and what a
// station writes is never undone (a flag it set stays, a code it wrote is
// kept, in capitals). A run stopped half-way leaves each batch it ended made
// and the rest as it was, for the next run to finish: every run puts right
// what the year holds when its change of the layout ends.
namespace ActualizacaoLinhas {

inline constexpr int Lote = 2000;

// The rows the year holds now, each table's last key (none when it holds
// none or lacks the table): read as the change of the layout ends, so that
// what the stations add from then on is left alone and a run ends.
using Limites = std::array<QVariant, 2>;
Limites limites(QSqlDatabase& db);

// Puts right those rows, batch after batch. A batch whose rows the stations
// keep held (a lock not had in time, a conflict) is run again for up to ten
// seconds; one whose row a stalled session holds waits for it to be ended
// at the bound (esperaSessoesParadas), and then has its ten seconds anew.
// Throws ErroBD (its detail, in Portuguese, for the user) when one fails or
// is not made in time: the batches before it stay made.
void acerta(QSqlDatabase& db, const Limites& limites);

} // namespace ActualizacaoLinhas
