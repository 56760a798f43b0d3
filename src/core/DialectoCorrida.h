#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A run of the program's on a server that one station at a time makes (the
// year change): its lock, held by a session the server ends once it goes
// quiet, and the run's sessions, which belong together. Every session of the
// run bears its mark (the name the server shows every role of a session,
// application_name), so that another station judges the run by all of them,
// and the run that takes over a lost one ends all it left.
namespace DialectoCorrida {

// Takes, on a connection to the server's maintenance database, the lock
// `nome` (one of the whole server), or returns false at once while another
// holds it, on a session the server ends once it sends nothing for
// `limiteMs` outside a transaction (idle_session_timeout): its holder keeps
// it only by its statements, and one whose workstation is lost or stopped
// gives it up within that bound, whatever its line does. No statement of
// that session runs longer than the bound either (statement_timeout), but
// for the steps, each of which sets its own (limitaPassos). Taken, the session
// bears the run's mark (marca), in the same round trip; `deixadas` counts
// the sessions bearing the mark of an earlier run of the same lock, which a
// run lost or stopped left behind.
struct Trinco {
    bool tomado = false;
    int deixadas = 0;
};
Trinco toma(QSqlDatabase& db, const QString& nome, int limiteMs);

// The mark of the run that holds the lock `nome` on the connection: the
// lock's name (inicioMarca) and the number the connection drew for its
// sessions. Only the run holding the lock bears it: its lock's session from
// the moment it took it, and each connection the run opens after
// (MarcaLigacoes).
QString marca(const QSqlDatabase& db, const QString& nome);
// What the mark of every run of the lock `nome` begins with.
QString inicioMarca(const QString& nome);

// While it lives, the connections this thread opens to a server name their
// sessions after `marca`, each with a number of its own (Dialecto::abre),
// and keep that name when opened again.
class MarcaLigacoes {
public:
    explicit MarcaLigacoes(const QString& marca);
    ~MarcaLigacoes();
    MarcaLigacoes(const MarcaLigacoes&) = delete;
    MarcaLigacoes& operator=(const MarcaLigacoes&) = delete;

private:
    QString antes_;
};
// The mark this thread's new connections bear; empty outside a run.
QString marcaLigacoes();

// Ends every session bearing the mark of a run of the lock `nome` other than
// `marca` (pg_terminate_backend, which reaches one blocked sending to its
// workstation, as a cancel does not), waiting a little for each to go.
// Returns those this session's role may not end, each described for a
// person.
QStringList terminaOutras(QSqlDatabase& db, const QString& nome, const QString& marca);

// The sessions of the run holding the lock `nome`, as the server shows them
// to the connection's role: the lock's own and each bearing its mark; none
// when the lock is not held. For each: whether it is the lock's; its state,
// empty when not shown; whether it runs a statement (waiting for anything
// but its workstation); whether it waits for its workstation in the middle
// of one (to take a COPY's rows, to have read what it sends); how long ago it
// last began or ended a statement; and a text that changes whenever it
// moves, a COPY's rows included.
struct Sessao {
    bool trinco = false;
    QString estado;
    bool emCurso = false;
    bool esperaPosto = false;
    qint64 paradaMs = 0;
    QString movimento;
};
QList<Sessao> sessoes(QSqlDatabase& db, const QString& nome);

// Sets, on the lock's session, the bound of the steps it runs next (their
// statement_timeout): `ms`, and when `copiada` names a database,
// `msPorMegabyte` more for each megabyte that database holds. Returns the
// bound set, in milliseconds. One statement, which touches the session as
// any does.
qint64 limitaPassos(QSqlDatabase& db, qint64 ms, const QString& copiada = {}, qint64 msPorMegabyte = 0);

// A session for a person (process, user, database, workstation), and how
// long ago what it is judged by began.
struct Retida {
    QString descricao;
    qint64 paradaMs = 0;
};
// The server's sessions but this one that have been in the middle of a
// statement for `desdeMs` at least and now wait for their workstation: such
// a session takes up none of the server's signals until it moves, and a step
// that waits for every session to take one up (dropping a database) waits
// for it; one whose statement began after the step took the signal up at
// its start. Each with how long ago it began that statement.
QList<Retida> retidas(QSqlDatabase& db, qint64 desdeMs = 0);
// The sessions but this one that hold the database `base` (a lock on it, as
// a comment or a change of it takes, to their transaction's end): a step on
// it (copying, renaming or dropping it) waits for them. Each with how long
// ago its transaction began (-1 where the server shows it not: another
// user's session, to a role that may not read every statistic).
QList<Retida> detentoras(QSqlDatabase& db, const QString& base);

} // namespace DialectoCorrida
