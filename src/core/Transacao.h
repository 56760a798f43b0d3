#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class ErroBD;
struct pg_result;

// Brackets a multi-row write: begins at once (taking the write lock up front),
// rolls back on destruction unless commit() succeeded. A reading one
// (Modo::Leitura) sees the database as it stood at its first read, whatever
// other connections commit meanwhile, and writes nothing on a server.
//
// A save tells the truth on a server too: when the connection is lost while
// the commit is on its way, the server at the address is asked afterwards,
// on the connection opened again, what became of the transaction. Each
// server write leaves a mark of its own in the year, a number drawn for it
// and written with its commit (Dialecto::marcaGravacao): a server that holds
// the mark holds the write, and commit() returns as any commit does. Whether
// the write was made at all only the running server that ran it can tell
// (its identity, and the transaction's id, were taken when it began): when
// that one answers that it was not, commit() throws the lost connection's
// error saying that nothing was written. Otherwise (the server cannot be
// asked within a few seconds; or another one answers, a copy of the year's
// cluster or a standby put in its place, or the same one started again, and
// lacks the mark) it says that the save may have been made, and how to
// check. A session whose year keeps no marks yet (laid out by an earlier
// release, before its upgrade) writes none, and there only the server that
// ran the write answers; each of its writes asks again, so that a session
// kept through the upgrade marks its writes from then on. A line gone silent
// is found lost within the connection's bound (Dialecto::defineEsperaRede),
// and then asked so.
//
// A server's write may also save the round trips of its start and commit
// (Inicio::Junto): its start then goes first in its first LeiturasJuntas run
// (LeiturasJuntas(db, transacao)), in the same pipeline, and its commit may
// go last in its last (LeiturasJuntas::correEConfirma), its mark before it.
// Until that first run the transaction is not begun on the server, so nothing
// else runs on the connection meanwhile (a write there would be refused as
// one outside a transaction). On a file it begins at once, as the plain form
// does. A start sent with the commit, on a session that wrote nothing before
// or whose year kept no marks at its last write, goes without a mark:
// whether the year keeps them comes with its answer.
//
//     Transacao t(db, Transacao::Inicio::Junto);
//     LeiturasJuntas guardas(db, t);   // start + guards: one round trip
//     ...
//     LeiturasJuntas escritas(db, t);
//     escritas.junta(...);
//     escritas.correEConfirma();       // writes + commit: one round trip
class Transacao {
public:
    enum class Modo { Escrita, Leitura };
    enum class Inicio { Proprio, Junto };
    // A long step of the program (the year change, a copy of a server year
    // into a file) whose transaction waits while another connection of its
    // own works: on a server, the bound on a transaction left idle
    // (Dialecto::defineLimiteOciosa) is widened for it to a long one
    // (Dialecto::limiteOciosaLonga). Every other
    // transaction runs its statements one after another, waiting for
    // nothing else, and keeps the bound.
    enum class Passo { Curto, Longo };
    explicit Transacao(QSqlDatabase& db, Modo modo = Modo::Escrita, Passo passo = Passo::Curto);
    // A write begun as `inicio` says.
    Transacao(QSqlDatabase& db, Inicio inicio);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // Throws ErroBD when the commit fails; nothing of the transaction is then
    // written.
    void commit();

    // How long the server is asked what became of a commit cut off on its
    // way before the clerk is told that the save may have been made: five
    // seconds, an attempt to connect within it included. Returns the wait it
    // replaces (a test of that answer makes it shorter).
    static int defineEsperaDesfecho(int ms);
    static int esperaDesfechoMs();

    // The error of a write that could not reach the server to begin (the
    // connection opened again refused, say), which wrote nothing, saying so.
    static ErroBD nadaComecado(const ErroBD& erro);

private:
    // LeiturasJuntas begins and commits a joined one in its pipeline.
    friend class LeiturasJuntas;
    bool porComecar() const { return porComecar_; }
    // The start sent in a pipeline; its id when its answer came.
    void comecadaJunta(int processo);
    // The start's statements on its session, the server's identity read
    // only where the session's is not known yet, and whether the year keeps
    // marks only until the session finds it does.
    QStringList inicioServidor() const;
    // The start's answer: the transaction's id, the server's identity (null
    // when the session's was known) and whether the year keeps marks (null
    // when the session's were known to be kept).
    void identificada(const pg_result* r);
    // Whether the commit is to take a mark with it, not yet drawn.
    bool marcaEmFalta() const;
    // The mark to write before the commit, drawn now: none where the session's
    // writes leave none, or once drawn.
    std::optional<qint64> tomaMarca();
    // The start's pipeline lost with its session, nothing committed: to be
    // sent again on the session opened again.
    void inicioPerdido();
    // The commit joined to a pipeline: made; or failed, the transaction
    // over on the server.
    void confirmadaJunta();
    void terminada();
    // Throws when a statement failed in the transaction: its COMMIT would
    // roll it back while reporting success.
    void exigeSemFalha() const;
    // The commit went out and the connection was lost: returns when the
    // server made it, throws what it made of it otherwise.
    void desfechoPerdido();

    void comeca();
    void comecaServidor();
    void confirmaServidor();

    QSqlDatabase& db_;
    Modo modo_;
    Passo passo_ = Passo::Curto;
    bool activa_ = false;
    bool porComecar_ = false; // a joined start not yet sent
    // A server's write: the transaction's id, the server's identity and
    // the server process that ran it, for what became of a commit cut off
    // on its way.
    QByteArray id_;
    QByteArray servidor_;
    int processo_ = 0;
    qint64 marca_ = 0; // 0: none written
};
