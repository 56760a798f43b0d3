#pragma once

#include "core/ErroBD.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <memory>

// One named connection to a year database, closed and removed when the owner
// goes. Opening sets WAL journaling and a busy timeout and registers the
// program's SQL functions and its folding of texts (SemCaixa, dobra()). A
// window holds one for its lifetime; a rule takes the QSqlDatabase it is
// given.
//
// Part of the binding layer: opening a file and registering its functions
// take the engine's own calls, which stay here; the connection options and
// every statement of one engine are the dialect's (Dialecto).
class Ligacao {
public:
    // Opens an existing database; throws ErroBD when the file is missing, and
    // refuses an empty or foreign file (invalid database) without writing it.
    // A server's address (LocalAno) opens that database on the server, with
    // the password typed at sign-on when there was one. A connection for
    // reading only (Uso::Leitura) refuses every write, set as it opens (on a
    // server in its options, with no statement of its own).
    enum class Uso { Escrita, Leitura };
    explicit Ligacao(const QString& caminho, const QString& nome = {}, Uso uso = Uso::Escrita);
    ~Ligacao();
    Ligacao(const Ligacao&) = delete;
    Ligacao& operator=(const Ligacao&) = delete;

    // A window's own connection to the year at `caminho`. On a server, one a
    // window of this process let go idle is taken again, with no new session
    // (LigacoesGuardadas), and this one is kept so when it goes, idle; on a
    // file, a new connection. Throws ErroBD as the constructor does.
    static std::unique_ptr<Ligacao> daJanela(const QString& caminho);
    // Closes and unregisters a connection kept open under `nome` by
    // LigacoesGuardadas, as the owner of a connection does when it goes.
    static void fechaGuardada(const QString& nome);

    QSqlDatabase& db() { return db_; }
    const QString& nome() const { return nome_; }

    // Sets up a connection that Qt has already opened (pragmas, functions).
    static void prepara(QSqlDatabase& db);
    // The pragmas a connection in use runs, as one text of statements.
    static const QByteArray& pragmas();

    // A connection's first statement runs at SQLite's own page cache and
    // without a memory map; the two come with its second statement, or with
    // completa(). Sql calls emUso() before every statement it runs;
    // Transacao calls completa() before a write begins. Nothing for a
    // connection that did not come through prepara() or has them already.
    static void emUso(QSqlDatabase& db);
    static void completa(QSqlDatabase& db);

    // A connection to a server that the server dropped (restarted, its
    // session ended) is opened again, with the same options and password,
    // before the beginning of a transaction or a statement outside one; the
    // statements prepared in the lost session are let go. Inside a
    // transaction a lost connection stays lost: its statements fail with
    // the connection message (ErroBD::SemLigacaoServidor) and so does the
    // transaction, whose earlier statements went with the session; the next
    // one opens it again. Throws ErroBD when the server cannot be reached
    // (the connection then stays closed until the next try). Nothing on a
    // file. emUso() and completa() call it; Transacao marks the connection
    // for as long as a transaction may be open on it (a server's
    // transactions all begin there).
    //
    // A session lost with no word of its end from the server (a line cut or
    // gone silent) may still run there, a transaction of it open and the
    // rows it wrote held from every station, until the server's own bounds
    // end it (Dialecto::defineLimiteOciosa). The session opened again ends
    // it first, before anything else runs on the connection, unless told to
    // leave it (SessaoPerdida::Deixa: the outcome of a commit cut on its way
    // is asked first, and the session then ended with terminaSessao()).
    enum class SessaoPerdida { Termina, Deixa };
    static void retoma(QSqlDatabase& db, SessaoPerdida perdida = SessaoPerdida::Termina);
    // Ends the session of this connection's that ran as the server's
    // process `processo`, lost, if the server still runs it (waiting up to a
    // second for its end). A process of that number that another session
    // took since is left alone.
    static void terminaSessao(QSqlDatabase& db, int processo);
    // After a statement outside a transaction failed with `erro`: when the
    // server's session was lost, opens it again and returns true, so that a
    // read may run once more. False on a file, inside a transaction or for
    // any other failure. Throws ErroBD when the server cannot be reached.
    static bool retomaParaRepetir(QSqlDatabase& db, const ErroBD& erro);
    enum class Transaccao { Nenhuma, Leitura, Escrita };
    static void marcaTransaccao(QSqlDatabase& db, Transaccao transaccao);
    // Whether a write transaction may be open on a server connection: a lost
    // connection then took the whole of it with it.
    static bool escritaAberta(const QSqlDatabase& db);
    // The identity of the server a connection's session is on, as a write's
    // start read it (Transacao), kept for that session's life: empty where
    // the session now open has not read it. With it, whether the session's
    // writes leave their marks in the year (false where it is not known), as
    // the session's last write's start read it.
    static QByteArray identidadeServidor(const QSqlDatabase& db);
    static bool marcasServidor(const QSqlDatabase& db);
    static void guardaIdentidadeServidor(QSqlDatabase& db, const QByteArray& servidor, bool marcas);

    // How a file's NOCASE folds letters. Its indexes are in the order of the
    // folding they were built with, and a look-up that read them by another
    // could miss rows; so each connection takes the folding its file is
    // marked with, and only the schema upgrade, which rebuilds the indexes
    // (Dialecto::dobraTodasLetras), changes it. A file of an earlier release
    // folds ASCII letters only (the engine's own NOCASE) until then; a new
    // file folds every letter (SemCaixa), as a server's citext does.
    enum class Dobra { Ascii, TodasLetras };
    // The folding the file is marked with (every letter on a server).
    static Dobra dobra(QSqlDatabase& db);
    // Gives the connection's NOCASE that folding; the connection's prepared
    // statements are prepared again. Throws ErroBD while a statement of the
    // connection is running. Nothing on a server.
    static void usaDobra(QSqlDatabase& db, Dobra dobra);
    // usaDobra(db, dobra(db)): after the file's content changed under the
    // connection (a copy written over it, a transaction rolled back).
    static void acertaDobra(QSqlDatabase& db);
    // Marks the file as folding every letter, in the caller's transaction,
    // and the connection folds so; its indexes must be in that order.
    static void marcaDobra(QSqlDatabase& db);

    // Creates a new, empty database file readable by its owner only, in WAL
    // journaling, with the page size given (0: the engine's). Throws ErroBD
    // when the path exists or cannot be written; leaves nothing on failure.
    static void criaFicheiro(const QString& caminho, int tamanhoPagina = 0);

private:
    // Ends every lost session of the connection's (retoma).
    static void terminaPerdidas(QSqlDatabase& db);

    // A connection kept open under `nome`, taken again for `local`.
    struct Guardada {};
    Ligacao(Guardada, const QString& nome, const QString& local);

    QString nome_;
    // Where a window's connection is kept when it goes: empty for any other.
    QString guardaEm_;
    QSqlDatabase db_;
};
