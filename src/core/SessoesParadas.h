#pragma once

#include <QString>
#include <QTime>

class ErroBD;

// What a look at a server year's stalled sessions found, and ended
// (terminaSessoesParadas): the program's sessions that a write left
// waiting, in the middle of what it sent, for their workstation's next
// message, which a relay between (a VPN's, a proxy's) keeps from the
// server's own bounds.
struct SessoesParadas {
    // Ended by the look: holding what the write waited for, first seen, by
    // any station, the whole bound (Dialecto::limiteOciosa) before, and
    // still waiting as then.
    int terminadas = 0;
    // How long, in milliseconds, until the last of those seen within the
    // bound is past it; -1 when none is.
    qint64 faltaMs = -1;
    // Whether one of those was first seen by this look.
    bool novas = false;
};

// Looks, on the server of the connection that met a lock (the error
// `bloqueio`, ErroBD::ligacaoBloqueada), at the year's stalled sessions that
// hold what the statement waited for, as the server names it
// (Dialecto::esperaBloqueio): the row's locker, or the one open write of the
// table that can hold the key. Others, and every session when the server
// names nothing one can be tied to, are neither judged nor ended. The
// server does not say since when a session has waited so: a wait counts
// from its first sighting by any station of the year, kept in the year (a
// process started again loses none; a year laid out before those are kept
// counts sightings of this process only), and only one first seen at least
// the bound before, and still the same wait as the look ends it, is ended.
// A session that moved in any way since (a statement, a step of a pipeline,
// COPY data) waits anew. Nothing on a file, inside a transaction, or when
// the server cannot be asked.
SessoesParadas terminaSessoesParadas(const ErroBD& bloqueio);

// After a write on a server waited its whole time for a lock (`bloqueio`):
// what the stalled sessions holding it let it do (terminaSessoesParadas).
// True to run the write again: such a session was ended, or one an earlier
// look (of any station) first saw was waited for here until past the bound
// (never longer than the bound itself), and ended. False when none holds
// it: the locking message stands. Throws ErroBD::FicheiroBloqueado, its
// detail for the clerk (textoSessaoParada), when this look saw one first:
// the record is held by a workstation that seems to be gone, and is free at
// a time it gives.
bool libertaSessoesParadas(const ErroBD& bloqueio);

// The refusal's words when a workstation that seems to be gone holds what a
// save needs, free at `livre` (the workstation's clock).
QString textoSessaoParada(const QTime& livre);
