#pragma once

#include <QSqlDatabase>
#include <QString>

// The closing totals of a year, stored in its own chart of headings before
// the next year is made from it.
namespace TotaisFecho {

// Sums of the budget movements (movplano) of a group by the letter of their
// type, as the budget engine reads it: the initial allocations ("I"), and
// the revisions ("R", repositions included, less "A"). Null when the group
// holds no movement of those kinds with a value.
extern const QString SomaIniciais;
extern const QString SomaRevisoes;

// Sets, in one transaction, each heading's DOTACAO_INICIAL and
// DOTACAO_REVISTA to the sums of the movements of its own code and, for a
// heading of any kind but "M", of every code that begins with its own. The
// figures are assigned, never added, so a second close of the year gives
// the same; a heading with no such movement at or below it keeps its
// figures, Null included. Run as a save is (repeteConflitos): on a server,
// a heading that a session stalled in the middle of a save holds is waited
// for or refused with the time it is free, as a clerk's save is, the
// refusal naming the heading; one a live session holds is refused naming
// the heading, that session and since when its transaction is open. Throws
// ErroBD, nothing written.
void escreve(QSqlDatabase& db);

// The one statement escreve() runs in its transaction.
const QString& instrucao();

} // namespace TotaisFecho
