#pragma once

#include <QString>
#include <QTime>

// What a look at a server year's stalled sessions found, and ended
// (terminaSessoesParadas): the program's sessions that a write left
// waiting, in the middle of what it sent, for their workstation's next
// message, which a relay between (a VPN's, a proxy's) keeps from the
// server's own bounds.
struct SessoesParadas {
    // Ended by the look: first seen, by any station, the whole bound
    // (Dialecto::limiteOciosa) before, and still waiting as then.
    int terminadas = 0;
    // How long, in milliseconds, until the last of those seen within the
    // bound is past it; -1 when none is.
    qint64 faltaMs = -1;
    // Whether one of those was first seen by this look.
    bool novas = false;
};

// Looks, on the server of the connection named `ligacao`, at its year's
// stalled sessions. The server does not say since when a session has waited
// so: a wait counts from its first sighting by any station of the year,
// kept in the year (a process started again loses none; a year laid out
// before those are kept counts sightings of this process only), and only
// one first seen at least the bound before, and still the same wait as the
// look ends it, is ended. A session that moved in any way since (a
// statement, a step of a pipeline, COPY data) waits anew. Nothing on a
// file, inside a transaction, or when the server cannot be asked.
SessoesParadas terminaSessoesParadas(const QString& ligacao);

// The refusal's words when a workstation that seems to be gone holds what a
// save needs, free at `livre` (the workstation's clock).
QString textoSessaoParada(const QTime& livre);
