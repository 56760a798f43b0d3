#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

class ErroBD;
class QDateTime;
class QSqlDatabase;

// A session holding what a write waited for, as the server shows it to the
// look's role (Dialecto::titularesLinha).
struct Titular {
    // Its process and the process's start, as the stalled sessions' waits
    // name it; empty when the server does not show it.
    QString sessao;
    // Who it is, for a person: process, user, database, workstation.
    QString descricao;
    // How long ago its transaction began, in milliseconds; -1 when not shown.
    qint64 transaccaoMs = -1;
    // Whether it waits for a lock itself.
    bool espera = false;
    // What it holds of the tables the write waited for, for a person; empty
    // for a row or a key.
    QString retido;
    // Whether the server hides from the look's role what it does (its
    // state, its start): whether it is stalled cannot be told.
    bool oculto = false;
    // Its server user.
    QString papel;
};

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
    // Nothing holds what the write waited for any more (it was let go
    // between the write's wait and the look): the write may run again. False
    // also when the look cannot tell (the server names nothing one can tie a
    // session to, or the look failed).
    bool livre = false;
    // The holders the look did not find stalled: live ones, and those the
    // server does not show (Titular::oculto).
    QList<Titular> vivos;
    // Whether those seen within the bound (faltaMs) are all ones the look's
    // role may not end: waited for, to be said if still stalled then.
    bool soAlheias = false;
    // Holders stalled past the bound that the look's role may not end, for
    // a person (textoSemDireito): which, since when, and what the server's
    // administrator can do; empty when there is none.
    QString semDireito;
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
// The same for holders the caller found (titularesTabelas), on its
// connection: only those are judged; none is a free thing.
SessoesParadas terminaSessoesParadas(QSqlDatabase& db, const QList<Titular>& titulares);

// The holders of what a statement that met a lock waited for, as the server
// names it (`bloqueio`), for the caller to tell who they are; none when
// nothing holds it, or when that cannot be told.
QList<Titular> titularesDe(const ErroBD& bloqueio);
// The sessions whose locks keep the tables `alteradas` (wanted alone) and
// `escritas` (wanted for writing while others read) from being had, on the
// connection's server year; names as the year spells them.
QList<Titular> titularesTabelas(QSqlDatabase& db, const QStringList& alteradas, const QStringList& escritas);

// After a write on a server waited its whole time for a lock (`bloqueio`):
// what the stalled sessions holding it let it do (terminaSessoesParadas).
// True to run the write again: nothing holds it any more, or such a session
// was ended, or one an earlier look (of any station) first saw was waited
// for here until past the bound (never longer than the bound itself), and
// ended. False when a live session holds it, or when that cannot be told:
// the locking message stands. Throws ErroBD::FicheiroBloqueado, its detail
// for the clerk (textoSessaoParada), when this look saw one first: the
// record is held by a workstation that seems to be gone, and is free at a
// time it gives; the same, with SessoesParadas::semDireito, when a stalled
// holder past the bound is one the server user may not end.
bool libertaSessoesParadas(const ErroBD& bloqueio);

// What the stalled sessions holding what a step waited for let it do, for a
// step that waits for them rather than be refused (the schema upgrade): the
// rest of the bound of one first seen now is waited here too.
enum class Libertacao {
    Retida,    // a live session holds it, or that cannot be told
    Livre,     // nothing holds it any more
    Libertada, // a stalled holder was ended, at once or once waited for
};
// `quem` names the step for the line the program writes as it begins to
// wait ("A actualização do ano"), with the time it waits until; `vivos`, when
// given, gets the live holders of the last look.
Libertacao esperaSessoesParadas(const ErroBD& bloqueio, const QString& quem, QList<Titular>* vivos = nullptr);
// The same for holders the caller finds (`titulares`, asked again at each
// look) on its connection.
Libertacao esperaSessoesParadas(QSqlDatabase& db, const std::function<QList<Titular>()>& titulares,
                                const QString& quem, QList<Titular>* vivos = nullptr);

// The refusal's words when a workstation that seems to be gone holds what a
// save needs, free at `livre` (the workstation's clock), told as momentoDito
// tells it.
QString textoSessaoParada(const QDateTime& livre);
// Holders for a person: what each holds, who it is, since when its
// transaction is open (the workstation's clock).
QString textoTitulares(const QList<Titular>& titulares);
// What the server user of `db` is told of holders whose state the server
// does not show him (Titular::oculto): who they are, that whether they are
// stalled cannot be told, and which right he lacks. Empty for none.
QString textoOcultos(QSqlDatabase& db, const QList<Titular>& titulares);

// A moment of the workstation's clock as the messages about sessions say
// it: of today by its time, after `hoje` ("desde as "); of another day with
// its date, after `outroDia` ("desde ").
QString momentoDito(const QDateTime& momento, const char* hoje, const char* outroDia);
