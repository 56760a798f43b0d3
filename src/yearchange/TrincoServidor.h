#pragma once

#include "core/DialectoCorrida.h"
#include "core/ErroBD.h"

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
// (toca, mantem) as it goes, once a second at most: each step, each table
// copied, every thousand rows of one and each step of the new year's
// preparation.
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
    // when it frees the lock if it stays so. A holder found gone as it is
    // asked (its session ended, not yet letting go of the lock) refuses
    // nothing: the lock is tried again. Taken, every session a run of
    // that lock left is ended; one this role may not end refuses the run,
    // saying whose it is (ChamadaInvalida).
    TrincoServidor(QSqlDatabase& manutencao, const QString& nome, const QString& recusa);

    // A statement on the lock's session once a second went by without one
    // (a quarter of a shorter bound), so that a live run never leaves it idle
    // to the bound and another station sees when it last moved. A session
    // found ended meanwhile (a run stopped past the bound and gone on; its
    // line lost) is opened again by any statement, without the lock, which
    // another run may hold by then: toca then throws abandonada(). Called
    // before each step that writes on the server: a connection to the
    // scratch year found closed opens again by its name too, to another
    // run's.
    void toca();
    // The same touch in the middle of a step (a table's copy), throwing
    // nothing: the step's end (toca) says whether the lock is still held.
    void mantem();
    // Whether the lock is still this run's, asked of the server now: before
    // what a failed run drops.
    bool nosso();
    // Whether the server answered, the last time it was asked, on a session
    // other than the lock's: the lock is no longer this run's.
    bool perdido() const { return perdido_; }
    // The failure of a run whose lock the server gave up (ErroBD,
    // SemLigacaoServidor): to be opened again; or, when `ano` is given, the
    // year another station opened since, and nothing of this run left (the
    // run that took the lock over dropped what it made).
    ErroBD abandonada(const QString& ano = {}) const;

    // A step on the lock's connection on one of the server's databases
    // (`base`): made, copied (from it), renamed or dropped. Each runs under
    // a bound of its own, set as it starts, in a statement that touches the
    // lock and checks it is still held (else abandonada()): the long steps'
    // bound, and for a copy a second more for each megabyte of the database
    // copied, whose work grows with it. One that waited for a lock as long
    // as any is waited for, or ran past its bound, throws ErroBD
    // (ChamadaInvalida) saying what it was (`passo`, an infinitive: "apagar a
    // base de dados X") and what held it: the sessions holding that
    // database, when any does (a lock is waited for first); else, for a
    // drop, which waits for every session of the server to take up a
    // signal, the sessions that have waited for their workstation in the
    // middle of a statement since before it began; no session elsewhere for
    // any other step, which waits for none.
    enum class Passo { Cria, Copia, Renomeia, Apaga };
    void passo(Passo tipo, const QString& passo, const QString& base, const std::function<void()>& faz);
    // Whether the database may be dropped to undo a failed run: none after a
    // step held past its bound (the same drops would wait as long; the next
    // run drops them), all but the held one after a step that database's
    // holder held.
    bool apagavel(const QString& base) const;

private:
    bool devido() const;
    // Still the session that took the lock; another session answering
    // marks the lock lost (perdido_).
    bool confirma();

    QSqlDatabase& db_;
    int limite_;
    int processo_ = 0;
    QElapsedTimer desde_;
    bool perdido_ = false;
    // The step held: past its bound (every drop waits so), or by that
    // database's holder.
    bool retidoNoLimite_ = false;
    QString retida_;
    std::optional<DialectoCorrida::MarcaLigacoes> marca_;
};
