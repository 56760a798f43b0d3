#pragma once

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>

// The year change's lock on a server, held by the session of a connection to
// the server's maintenance database: one run at a time, whatever station runs
// it. The server ends that session once it goes the long steps' bound
// (Dialecto::limiteOciosaLonga) without a statement, so that a run whose
// workstation is lost, or whose program stops, gives the lock up within that
// bound with no one's help, however its line behaves; the run then takes
// over the scratch year it left. A live run keeps the lock by touching the
// session (toca) as it goes, each table copied and each step: no step of it
// waits that long without one but the copy of a single table of many
// gigabytes, which would lose the lock and fail at its next statement there.
class TrincoServidor {
public:
    // Takes the lock `nome` on `manutencao`, or throws ErroBD (ChamadaInvalida)
    // at once with `recusa` and what the server shows of the run that holds
    // it: running a statement now, or since when it has sent nothing and when
    // it frees the lock if it stays so.
    TrincoServidor(QSqlDatabase& manutencao, const QString& nome, const QString& recusa);

    // A statement on the lock's session once a quarter of the bound went by
    // without one, so that a live run never leaves it idle to the bound. A
    // session found ended meanwhile (a run stopped past the bound and gone
    // on; its line lost) is opened again by any statement, without the lock,
    // which another run may hold by then: toca then throws. Called before
    // each step that writes on the server: a connection to the scratch year
    // found closed opens again by its name too, to another run's.
    void toca();
    // Whether the lock is still this run's, asked of the server now: before
    // what a failed run drops.
    bool nosso();

private:
    // Still the session that took the lock.
    bool mesmaSessao() const;

    QSqlDatabase& db_;
    int limite_;
    int processo_ = 0;
    QElapsedTimer desde_;
};
