#pragma once

#include "core/DialectoCorrida.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// The year change's lock on a server, held by the session of a connection to
// the server's maintenance database: one run at a time, whatever station runs
// it. The server ends that session once it goes the long steps' bound
// (Dialecto::limiteOciosaLonga) without a statement, so that a run whose
// workstation is lost, or whose program stops, gives the lock up within that
// bound with no one's help, however its line behaves; the next run then
// takes over what it left. A live run keeps the lock by touching the session
// (toca, mantem) as it goes: each step, each table copied and every thousand
// rows of one.
//
// The run's sessions belong together: each connection the run opens while it
// holds the lock bears its mark (DialectoCorrida), and only this run's. A
// station refused is told of the run by all of them; the run that takes the
// lock over ends every session a lost run left, before anything it does on
// the server (a session blocked sending to a stopped program would hold up
// every database dropped on the server, the scratch year's too).
class TrincoServidor {
public:
    // Takes the lock `nome` on `manutencao`, or throws ErroBD (ChamadaInvalida)
    // at once with `recusa` and what the server shows of the run that holds
    // it: working on the server now (a session of it running a statement, or
    // a copy of it moving), or since when none of its sessions has moved and
    // when it frees the lock if it stays so. Taken, every session a run of
    // that lock left is ended; one this role may not end refuses the run,
    // saying whose it is (ChamadaInvalida).
    TrincoServidor(QSqlDatabase& manutencao, const QString& nome, const QString& recusa);

    // A statement on the lock's session once a second went by without one
    // (a quarter of a shorter bound), so that a live run never leaves it idle
    // to the bound and another station sees when it last moved. A session
    // found ended meanwhile (a run stopped past the bound and gone on; its
    // line lost) is opened again by any statement, without the lock, which
    // another run may hold by then: toca then throws. Called before each step
    // that writes on the server: a connection to the scratch year found
    // closed opens again by its name too, to another run's.
    void toca();
    // The same touch in the middle of a step (a table's copy), throwing
    // nothing: the step's end (toca) says whether the lock is still held.
    void mantem();
    // Whether the lock is still this run's, asked of the server now: before
    // what a failed run drops.
    bool nosso();
    // A step on the lock's connection (a database made, copied, renamed or
    // dropped), which the server ends past the long steps' bound: one that
    // failed so throws ErroBD (ChamadaInvalida) saying what it was
    // (`passo`, an infinitive: "apagar a base de dados X") and which
    // sessions of the server hold it up.
    void passo(const QString& passo, const std::function<void()>& faz);
    // Whether a step failed so: the same steps, to undo it, would wait as
    // long.
    bool retido() const { return retido_; }

private:
    // Still the session that took the lock.
    bool mesmaSessao() const;
    bool devido() const;

    QSqlDatabase& db_;
    int limite_;
    int processo_ = 0;
    QElapsedTimer desde_;
    bool retido_ = false;
    std::optional<DialectoCorrida::MarcaLigacoes> marca_;
};
