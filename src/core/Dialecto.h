#pragma once

#include "core/ErroBD.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class LigacaoServidor;
class QSqlError;
class QSqlQuery;
struct LinhasPerdidas;
struct pg_conn;   // libpq's PGconn
struct pg_result; // libpq's PGresult
struct sqlite3;   // a file's own handle
namespace Esquema {
struct Tabela;
}

// Where a year's database lives on a server, and as whom the program signs
// on there. The password is never kept in the settings: empty here, libpq
// finds it in its password file.
struct Servidor {
    QString host; // a name, an address or the folder of a Unix socket
    int porta = 5432;
    QString utilizador;
    QString palavraPasse;
    QString modoTls = QStringLiteral("prefer"); // libpq's sslmode
};

// What differs between the two engines a year can live on: a file of this
// machine (SQLite) or a database on a server (PostgreSQL). Nothing else asks
// which engine a connection is on.
class Dialecto {
public:
    enum class Motor { SQLite, PostgreSQL };

    explicit Dialecto(Motor motor) : motor_(motor) {}
    // The dialect of an open connection, by its driver.
    static Dialecto de(const QSqlDatabase& db);
    // The dialect of a year's location (LocalAno): a file's or a server's.
    static Dialecto doLocal(const QString& local);

    Motor motor() const { return motor_; }

    // The year's layout (the scripts of resources/esquema, which describe the
    // tables once) in this engine's words. On a server: texts compared without
    // regard to case are citext, integers and amounts BIGINT (which keeps the
    // amounts integers without a CHECK), every table has a `rowid` of its own
    // and a counter is an identity column. Throws ErroBD when the script holds
    // a word of the file engine it cannot translate.
    QString esquema(const QString& scriptFicheiro) const;

    // What a new year database is made of, in order: the extensions (on a
    // server with the table of its writes' marks) and the program's SQL
    // functions, then the tables. On a file the functions are the engine's C
    // functions, registered by every connection (Ligacao).
    QStringList scriptsAno() const;
    // What the engine keeps of the spread of the expressions the statements
    // filter by, beside the tables' own (a server's statistics on
    // expressions); nothing on a file, whose planner does not use them. The
    // schema upgrade makes them, once the tables are there; a new year runs
    // the upgrade.
    QString estatisticas() const;
    // Brings the program's SQL functions of a server year to this version's
    // definitions when the year holds others (the upgrade's step; a mark on
    // the schema says which it holds); nothing on a file, whose functions are
    // the program's own. Throws ErroBD.
    void actualizaFuncoes(QSqlDatabase& db) const;
    // Those functions' names (in lower case), and the statement whose one
    // value says whether a server year lacks this version's of them
    // (another version's, or one of them missing): what actualizaFuncoes
    // makes again.
    static const QStringList& funcoesPrograma();
    static const QString& faltamFuncoes();

    // The layout as the database holds it: a file's catalogue (sqlite_master,
    // its pragmas) or the server's (schema publ). Names come as stored: on a
    // server the unquoted names of the scripts are lower case. A server's own
    // `rowid` column is no column of the layout. Throw ErroBD.
    struct Coluna {
        QString nome;
        bool chave = false; // part of the table's primary key
    };
    QStringList tabelas(QSqlDatabase& db) const;
    QStringList indices(QSqlDatabase& db) const;
    // Whether a server year lacks the table of its writes' marks
    // (marcaGravacao), or the one of the stalled sessions' sightings made
    // with it, which are no tables of its layout; false on a file, which
    // keeps neither.
    bool faltamMarcasGravacao(QSqlDatabase& db) const;
    // While one lives, the layout's readers above answer on that server
    // connection from the whole catalogue read once, read again after a
    // change of the layout run on it (Sql::executa tells esqueceCatalogo):
    // for a run of many questions (a new year's upgrade) where nothing else
    // changes its layout; each question would be a wait for the server.
    class CatalogoGuardado {
    public:
        explicit CatalogoGuardado(QSqlDatabase& db);
        ~CatalogoGuardado();
        CatalogoGuardado(const CatalogoGuardado&) = delete;
        CatalogoGuardado& operator=(const CatalogoGuardado&) = delete;

    private:
        const void* chave_;
    };
    static void esqueceCatalogo(const QSqlDatabase& db);
    // The table's name as stored, found without regard to case; empty when
    // there is none.
    QString tabela(QSqlDatabase& db, const QString& nome) const;
    // What else than a table holds that name in the year (a damaged year's
    // view, say), in Portuguese with its article ("uma vista"); empty when
    // a table or nothing does.
    QString outroObjecto(QSqlDatabase& db, const QString& nome) const;
    // The table's columns in their order.
    QList<Coluna> colunas(QSqlDatabase& db, const QString& tabela) const;
    // Whether one of those is the field `nome`, whatever its case.
    static bool temColuna(const QList<Coluna>& colunas, const QString& nome);
    // A field that a table of a year an earlier release made may lack (one
    // the upgrade makes when missing), as a statement reads it from the row
    // it names `linha` (the table's name or alias): its value as a text
    // field of the layout, compared without regard to case as the column
    // is (so a join or a reference check on it matches what it matched),
    // Null where the table has no such field, so that a read takes the
    // fields the table has. The table's catalogue is asked first (at no
    // round trip on a file, one on a server), and the statement reads the
    // column itself where it is, as fast as before. NaLinha, on a server:
    // the row itself is asked, in the statement, at no round trip of its
    // own, at the cost of the row turned into a document each; for a read
    // of one row joined to others in one round trip. Throws ErroBD
    // (ChamadaInvalida for a name that is no plain identifier).
    enum class ProcuraCampo { NoCatalogo, NaLinha };
    QString campoSeExiste(QSqlDatabase& db, const QString& linha, const QString& tabela, const QString& campo,
                          ProcuraCampo procura = ProcuraCampo::NoCatalogo) const;
    // Adds a counter column (the layout's INTEGER PRIMARY KEY AUTOINCREMENT)
    // to a table that has no key, numbering its rows from 1 in their rowid
    // order; the next row gets the number after the last. A file's table
    // cannot take a counter in place: it is made again with the rows and
    // indexes it had, and those of the amount columns named that lack the
    // guard of an amount get it (a server's BIGINT needs none). Inside the
    // caller's transaction.
    void acrescentaContador(QSqlDatabase& db, const QString& tabela, const QString& campo,
                            const QStringList& montantes) const;
    // A unique index of a file whose values would repeat once every letter
    // folds ("ÁGUA" and "água"): each row's values, ", " between columns.
    struct Repetidos {
        QString indice;
        QString tabela;
        QStringList colunas;
        QStringList valores;
    };
    // Brings a file an earlier release made, whose texts fold ASCII letters
    // only, to the folding of every letter (Ligacao::Dobra): every index of
    // its texts rebuilt in that order and the file marked, in the caller's
    // transaction; the connection folds so from then on. When the values of
    // a unique index would repeat, nothing is changed (the file and the
    // connection fold as before) and they are returned. Nothing on a file
    // already folded, nor on a server (citext folds every letter).
    QList<Repetidos> dobraTodasLetras(QSqlDatabase& db) const;
    // The layout scripts' guard of an amount column: only a count of
    // ten-thousandths or Null is stored (translated away on a server).
    static QString guardaMontante(const QString& coluna);

    // True while the connection is inside a transaction (begun and neither
    // committed nor rolled back).
    static bool emTransaccao(const QSqlDatabase& db);
    // The server's own connection under a connection to a server; null on a
    // file.
    static pg_conn* ligacaoServidor(const QSqlDatabase& db);

    // Whether a query reads its rows as it goes (forward only). On a server
    // the driver would then keep the connection busy until the last row, and
    // the next statement on it would drop the rows not yet read: there a
    // query's rows come whole, so reads may nest as they do on a file.
    bool linhasAPedido() const { return motor_ == Motor::SQLite; }

    // Refuses on a server what only a year's file can undergo (a copy of the
    // file, its repair or compaction, an export into a file of its own, the
    // file held alone): ErroBD::ChamadaInvalida, whose Portuguese text names
    // the operation ("A reparação da base de dados") and says why.
    void exigeFicheiro(const QString& operacao) const;

    // The statement after which the connection writes nothing: a write fails.
    QString soLeitura() const;
    // The statement after which the connection waits at most that long for
    // a lock another connection holds, then fails (ErroBD::FicheiroBloqueado).
    QString esperaBloqueio(int milissegundos) const;

    // The statement that begins a transaction on a file: a read takes its
    // snapshot at its first read and a write the single writer's lock up
    // front. A server's read begins with inicioLeituraServidor, which sees
    // one snapshot and writes nothing; its write with inicioEscritaServidor.
    static QString inicioFicheiro(bool escrita);
    static QString inicioLeituraServidor();
    // The same server write's start as statements that each go alone, for a
    // pipeline (one statement an execution): the start, then its id, the
    // server's identity (null without `identidade`) and whether the session
    // may write the year's marks of its writes (null without `marcas`).
    static QStringList inicioEscritaServidor(bool identidade = true, bool marcas = true);
    // A server write's mark (one bound parameter: a number the program drew
    // for it), written in the write, with its commit: the server that holds
    // the mark holds the write.
    static QString marcaGravacao();
    // On a server: what became of a transaction, by the server's identity
    // and the id its start returned (two bound parameters), and its mark
    // when it wrote one (a third): first "committed", "aborted" or "in
    // progress" when the server that ran it answers, null when another one
    // does (another cluster, a copy of the same one, a standby of it, the
    // same server started again); then whether the answering server holds
    // the mark (false without one; the statement fails on a server that
    // keeps no marks).
    static QString desfechoTransaccao(bool marca);
    // The ending of a session of this connection's on the server, by its
    // process number and the connection's name for its sessions (two bound
    // parameters: nomeSessao()), which settles the transaction it ran either
    // way: a process of that number that is another's is left alone.
    static QString terminaProcesso();
    // The program's sessions of the year waiting, in the middle of a write
    // (a pipeline cut short, a COPY whose rows stopped), for their
    // workstation's next message, of the roles the session may end: for
    // each, the text that names that wait (the same text seen later is a
    // session that has not moved since: no statement, no step of a pipeline,
    // no COPY data in between) and the server's clock, in milliseconds. The
    // server keeps no time of when a wait for the workstation began, only of
    // when the statement before it did, which may have run long: how long
    // one has waited is told by when it was first seen. vistasParadas does
    // the same on a year that keeps the stations' sightings (its statement
    // notes the waits seen, forgets those over, and gives each wait its
    // first sighting by any station, the time now, whether it is new, and
    // whether its session was seen waiting otherwise before); sessoesParadas
    // serves a year laid out before them, the sightings kept by the process.
    static QString sessoesParadas();
    static QString vistasParadas();
    // Whether this session may keep the year's sightings (a one-column
    // query): false on a year laid out before them, or without the rights.
    static QString esperasParadasDaSessao();
    // The ending of the session of the wait named (one bound parameter: its
    // text) if it still waits so, read afresh as it is signalled: one row,
    // true, when it was signalled; none when it moved or ended.
    static QString terminaParada();
    // What a statement that waited its whole time for a lock on a server
    // waited for, as the server's message says: a row of a table, or a key
    // of a table's unique index (the relation's name as a statement names
    // it, and the row's place, "(page,item)"). None for a wait for a whole
    // table, or for a row's turn behind another session waiting for it.
    struct EsperaBloqueio {
        QString relacao;
        QString lugar;
    };
    static std::optional<EsperaBloqueio> esperaBloqueio(const QString& mensagem);
    // That relation (one bound parameter: its name): one row, whether it is
    // an index, and its table, named as a statement names it (its schema
    // and name each quoted by the server, quote_ident), and oid.
    static QString relacaoBloqueio();
    // The sessions holding it, a row each: the session named as the waits
    // of sessoesParadas name it (its process and the process's start; null
    // when the server does not show it to this role), the session for a
    // person (sessaoDita), how long ago its transaction began, in
    // milliseconds (null when not shown), whether it waits for a lock
    // itself, and what it holds of the tables a statement waited for (null
    // but for titularesTabelas). Of a row at a place of `tabela` (as
    // relacaoBloqueio names it, the only text joined into the statement;
    // one bound parameter: the place), those whose transaction locked or
    // changed it: none once the row is free (its lock's transaction over,
    // the row gone). Of a key in a table's unique index (one bound
    // parameter: the table's oid), every other open transaction that wrote
    // in the table: the key is held by the one of them that waits for no
    // lock itself, and by none when there is none; with more, which one is
    // not known. Of whole tables (two bound parameters, each an array of
    // names as the year spells them: those wanted alone, those wanted for
    // writing while others read), the sessions whose locks on them keep
    // those modes from being had.
    static QString titularesLinha(const QString& tabela);
    static QString titularesChave();
    static QString titularesTabelas();
    // The column `coluna` of the row at a place of `tabela` (both the
    // caller's constants; one bound parameter: the place, as esperaBloqueio
    // gives it), as this transaction sees it: a row another holds locked or
    // changed, as it was.
    static QString colunaNoLugar(const QString& tabela, const QString& coluna);
    // A server session as a person knows it (its process, user, database,
    // and the workstation it comes from): an expression over the server's
    // view of its sessions, pg_stat_activity, named `a`.
    static QString sessaoDita();
    // The name a server connection gives its sessions, drawn when it was
    // made: empty on a file.
    static QString nomeSessao(const QSqlDatabase& db);
    // The marks' table of a server year: the statements that make it and the
    // sightings' table beside it (each alone, each only where missing), whether the year has it (an expression of the program's own
    // text, its names written as the constants they are, no value in it),
    // and a workstations' role's rights on it ("%1" the role's name as a
    // statement names it): to add marks and read them, or to read them only
    // (a year's copy).
    static QStringList criacaoMarcasGravacao();
    static QLatin1String existemMarcasGravacao();
    static QString direitosMarcasGravacao(bool escreve);
    // Made with the marks (criacaoMarcasGravacao), the table of the stalled
    // sessions' sightings (terminaSessoesParadas): whether the year has it,
    // and a workstations' role's rights on it (none on a year's copy).
    static QLatin1String existemEsperasParadas();
    static QString direitosEsperasParadas(bool escreve);
    // Whether a table, named with its schema as a server's message names it,
    // is one of those (any of its schema's, which criacaoMarcasGravacao
    // makes): beside the layout, and made by the upgrade all the same.
    static bool tabelaDasGravacoes(const QString& qualificada);

    // The statement in the server's words for its parameters: each "?" as
    // $1, $2, ... ("?N" as $N), those in quoted texts, quoted names and
    // comments left as they are; `parametros` gets how many it takes.
    static QByteArray parametrosServidor(const QString& sql, int& parametros);

    // The program's error numbers of each engine's failures (DialectoErros).
    // A file's result code (extended or primary) with its message; the
    // system's error number of a failed file operation, when known, tells a
    // full disk that the file engine reports as an I/O error.
    static int numeroDeSqlite(int codigo, const QString& mensagem, int erroSistema = 0);
    // A result code of a call on a file's own handle, with its message and
    // system error number.
    static ErroBD erroSqlite(sqlite3* h, int codigo);
    // A file's statement failed through Qt's driver; the handle, when given,
    // tells the system's error number.
    static ErroBD erroSqlite(const QSqlError& erro, sqlite3* h = nullptr);
    // The program's error number of a failed statement or connection.
    ErroBD erro(const QSqlError& erro, const QSqlDatabase& db) const;
    // The same for a statement run on the server's own connection: its
    // failed result, or none when it could not be sent or read.
    static ErroBD erroServidor(const QSqlDatabase& db, pg_conn* c, const pg_result* r);
    // Whether the server refused a kept (prepared) statement because its
    // rows' columns changed since it was prepared, a table it reads changed
    // at another connection (the schema upgrade): nothing of it ran, and
    // prepared again it runs. Inside a transaction the refusal leaves it
    // failed, refusing all but its rollback, so its error (erroServidor) says
    // to run the write again whole (ErroBD::repetir), as a conflict's does.
    static bool instrucaoVelha(const pg_result* r);
    // `r` when its statement ran (rows or a command's end); else cleared,
    // and its error thrown.
    static pg_result* exigeCorrido(const QSqlDatabase& db, pg_conn* c, pg_result* r);
    // Several statements without values in one text, run on a server's
    // connection in one round trip, the server stopping at the first that
    // fails: its ErroBD is thrown. (Qt's driver reads a text's first result
    // only, and a later failure would pass unseen.)
    static void executaNoServidor(QSqlDatabase& db, const QString& instrucoes);

    // What the user reads when the connection to the server is lost: outside
    // a write; inside a write, or at a commit the server says it did not
    // make (nothing of it was written); and at a commit that went out as the
    // connection was lost, when the server could not be asked afterwards
    // whether it made it.
    static const QString& textoLigacaoPerdida();
    static const QString& textoNadaGravado();
    static const QString& textoGravacaoIncerta();
    // A server's SQLSTATE and message in the program's error numbers.
    static int numeroDeSqlstate(const QString& sqlstate, const QString& mensagem);

    // Roles on a server. A year's objects (its database, the copies the year
    // change keeps beside it, the schema publ and every table, sequence and
    // function in it) belong to the year's owner role: the database's owner,
    // a role that signs on to nothing (publ_servidor makes "<papel>_dono").
    // The workstations sign on as roles of their own, which read and write
    // the rows of the tables (History: read, and insert without its key,
    // which the server gives), run the program's functions and nothing more:
    // no DROP, ALTER, TRUNCATE or trigger, no database of their own; a
    // year's copy kept as it was made (a database named "…_bak") they read
    // only. A year's workstations' roles are
    // the roles besides its owner that its schema publ grants USAGE to: the
    // year itself says who they are, and a year made from it (the year
    // change) grants the same. The administrator (a superuser, or a role
    // with CREATEDB that is a member of the owner role) makes a year,
    // changes its layout and makes the next one, as the owner. The owner
    // holds the workstations' rights (publ_servidor makes it a member of
    // their role), so that the administrators are shown the stations'
    // sessions and may end one a save left stalled.
    struct Papeis {
        QString dono;       // empty: the role that makes the year
        QStringList postos; // the workstations' roles
        QString donoCitado; // the owner as a statement names it, when read with it
    };
    // The roles of the year the connection is on. Throws ErroBD.
    static Papeis papeis(QSqlDatabase& db);
    // Whether the connection's user may act as the owner of the year it is
    // on (a superuser, or a member of the owner role), and so change its
    // layout.
    static bool podeSerDono(QSqlDatabase& db);
    // From now on the connection acts as the year's owner, so that what it
    // makes is the owner's. Throws ErroBD (PermissaoNegada) for a user who
    // may not.
    static void assumeDono(QSqlDatabase& db);
    // Gives the roles the workstations' rights on every object of the year
    // the connection is on (in a "…_bak" copy, the right to read it) and
    // takes any other right on them away, in the caller's transaction (else
    // all or nothing of them, by one text of statements); run again, it
    // changes nothing. Throws ErroBD.
    static void concedePostos(QSqlDatabase& db, const QStringList& postos);
    // The same for the year's own workstations' roles, after a change of its
    // layout made objects they have no rights on yet; nothing on a file.
    void renovaDireitos(QSqlDatabase& db) const;

    // The server's roles as its administrator sets them up
    // (DialectoAdministracao); on a connection to the maintenance database
    // unless said. Throw ErroBD.
    static bool existePapel(QSqlDatabase& db, const QString& papel);
    // Whether the role administers the server: a superuser, or the
    // connection's own user.
    static bool administraServidor(QSqlDatabase& db, const QString& papel);
    // Whether the role (empty: the connection's user) is a member of `grupo`.
    static bool membroDe(QSqlDatabase& db, const QString& papel, const QString& grupo);
    // Whether the role may make databases.
    static bool papelCriaBases(QSqlDatabase& db, const QString& papel);
    // A role that signs on to nothing (a years' owner).
    static void criaPapelDono(QSqlDatabase& db, const QString& papel);
    // A role that signs on with that password and makes no database.
    static void criaPapelPosto(QSqlDatabase& db, const QString& papel, const QString& palavraPasse);
    // Makes the connection's user a member of `grupo`.
    static void entraNoPapel(QSqlDatabase& db, const QString& grupo);
    // Makes `membro` a member of `papel`, with its rights.
    static void daPapel(QSqlDatabase& db, const QString& papel, const QString& membro);
    static void tiraCriacaoBases(QSqlDatabase& db, const QString& papel);
    // The databases the role owns, by name.
    static QStringList basesDoPapel(QSqlDatabase& db, const QString& papel);
    // On a connection to one of those: everything `de` owns in it, the
    // database itself included, given to `para`.
    static void entregaObjectos(QSqlDatabase& db, const QString& de, const QString& para);
    // Whether the database of the connection holds a year's schema.
    static bool temEsquemaAno(QSqlDatabase& db);

    // A year database on a server: its name ("publ" + year), its making with
    // the whole layout (nothing is left of it when that fails), the years a
    // server holds and the dropping of one. Throw ErroBD.
    static QString nomeBaseDados(int ano);
    static void criaAno(const Servidor& servidor, int ano, const Papeis& papeis = {});
    static QList<int> anos(const Servidor& servidor);
    static void apagaAno(const Servidor& servidor, int ano);
    // The same for a database of any name (a plain identifier): made with the
    // whole layout, or as a copy of a model database that no one is connected
    // to; dropped, with the connections others hold to it closed first when
    // asked. With an owner (papeis.dono) the database and what the layout
    // makes in it are the owner's, and the workstations' roles get their
    // rights; a copy keeps the rights its model grants.
    static void criaBaseDados(const Servidor& servidor, const QString& nome, const QString& modelo = {},
                              const Papeis& papeis = {});
    static void apagaBaseDados(const Servidor& servidor, const QString& nome, bool desligaOutros = false);
    // Whether the server holds a database of that name, compared without
    // regard to case (as a file's name is found).
    static bool existeBaseDados(const Servidor& servidor, const QString& nome);
    // Gives a database its new name in one step; refused while anyone is
    // connected to it (FicheiroBloqueado) or when the name is taken
    // (FicheiroJaExiste).
    static void renomeiaBaseDados(const Servidor& servidor, const QString& de, const QString& para);
    // Whether the signed-on user may make databases on the server owned by
    // `dono` (a superuser, or a role with CREATEDB that is a member of it;
    // without an owner, its own).
    static bool criaBasesDados(const Servidor& servidor, const QString& dono = {});
    // The same on a connection the caller holds to the server's maintenance
    // database (LigacaoServidor to baseManutencao()), where each of the above opens
    // one of its own: a run of them costs one connection. A database made
    // with the whole layout comes with the connection that made it, open
    // (acting as the owner when there is one), for what is to be written
    // into it; a copy of a model, with none.
    static bool existeBaseDados(QSqlDatabase& manutencao, const QString& nome);
    static bool criaBasesDados(QSqlDatabase& manutencao, const QString& dono = {});
    static void apagaBaseDados(QSqlDatabase& manutencao, const QString& nome, bool desligaOutros = false);
    static void renomeiaBaseDados(QSqlDatabase& manutencao, const QString& de, const QString& para);
    static std::unique_ptr<LigacaoServidor> criaBaseDados(QSqlDatabase& manutencao, const Servidor& servidor,
                                                          const QString& nome, const QString& modelo = {},
                                                          const Papeis& papeis = {});
    // Takes, on the connection to a server, the lock of that name that one
    // connection at a time holds, or returns false at once while another
    // holds it: one of the whole server on a connection to its maintenance
    // database, one of the year on a connection to a year. Held until the
    // connection closes (a station killed loses it with its connection).
    static bool tomaTrinco(QSqlDatabase& db, const QString& nome);
    // The year change's lock, on a session the server ends once it goes
    // quiet, and the sessions of the run holding it: DialectoCorrida.
    // The server process of the connection's session as the client library
    // last knew it, with no round trip (0 when there is none): a session
    // opened again in place of a lost one, without its locks, has another.
    static int processoServidor(const QSqlDatabase& db);

    // Every row of a table of the server's year into the table of that name
    // of another of its databases (which holds its columns, the server's
    // `rowid` included, so the rows keep their order), through the server's
    // bulk copy, inside the transactions the caller holds on both; the
    // counters of the destination's table then go on past the origin's.
    static void copiaLinhas(QSqlDatabase& origem, QSqlDatabase& destino, const QString& tabela);
    // The same for every table of the origin but those `semLinhas` names
    // (without regard to case), each side's catalogue read once, and the
    // counters set at the end by one statement: a year's copy costs a few
    // statements besides the two of each table's bulk copy; `aCadaTabela`
    // is called after each, `aCadaLote` (which throws nothing) every
    // thousand rows within one.
    // Returns the destination's tables, as tabelas() names them.
    static QStringList copiaLinhas(QSqlDatabase& origem, QSqlDatabase& destino, const QStringList& semLinhas,
                                   const std::function<void()>& aCadaTabela = {},
                                   const std::function<void()>& aCadaLote = {});

    // The indexes of a table worth setting aside while most of its rows are
    // deleted, each with the statement that makes it again: a file's own;
    // none on a server, where a deletion leaves index entries to its vacuum.
    struct Indice {
        QString nome;
        QString sql;
    };
    QList<Indice> indicesAParte(QSqlDatabase& db, const QString& tabela) const;

    // A damaged file's salvage, row by row, into a new and empty database
    // (DialectoSalvamento; Salvamento.h says what it copies and counts).
    static QList<LinhasPerdidas> salvaFicheiro(sqlite3* origem, QSqlDatabase& destino);

    // The rows of a query on a server read `linhas` at a time, inside the
    // caller's transaction, so that a large table never comes whole into
    // memory (DialectoLotes): `linha` gets each in turn. Throws ErroBD.
    static void percorreEmLotes(QSqlDatabase& db, const QString& sql, int linhas,
                                const std::function<void(const QSqlQuery&)>& linha);

    // A server's maintenance database, to which the program connects to make,
    // list, copy and drop years and to hold the server's locks
    // (DialectoManutencao).
    static const QString& baseManutencao();

    // A year's repair on a server (DialectoManutencao). Whether another
    // client (another station, another window) is connected to the database
    // of the connection; the server's own workers are none. A session that
    // leaves within half a second (one just closed) is none either.
    static bool outrosLigados(QSqlDatabase& db);
    // Dead rows of a table of the year reclaimed and its statistics brought
    // up to date (outside a transaction). Throws ErroBD.
    static void limpaTabela(QSqlDatabase& db, const QString& tabela);
    // The schema of the server's index check (made when it is not yet, which
    // takes the administrator's right); "" when it cannot be had.
    static QString esquemaVerificacaoIndices(QSqlDatabase& db);
    // The year's indexes that check can look at, by name.
    static QStringList indicesVerificaveis(QSqlDatabase& db);
    // Checks one of them: throws ErroBD (ProblemaBaseDados) when it is
    // damaged, PermissaoNegada when the check is not the connection's to run.
    static void verificaIndice(QSqlDatabase& db, const QString& esquema, const QString& indice);
    // Builds one index of the year again from its table.
    static void reconstroiIndice(QSqlDatabase& db, const QString& indice);

    // A file connection's settings, as opcoesSessao gives a server's
    // (DialectoFicheiro): those set at once, those set once the connection is
    // in use (a memory map and a larger page cache, which only pay off then),
    // and those of a new, empty file (with its page size when one is given).
    static const char* opcoesFicheiro();
    static const char* opcoesFicheiroEmUso();
    static QByteArray opcoesFicheiroNovo(int tamanhoPagina);

    // What only a year's file undergoes, on its own engine's means
    // (DialectoFicheiro). Each throws ErroBD.
    // The statements of a layout script, several in one text.
    static void executaScript(QSqlDatabase& db, const QString& script);
    // The tables the engine makes of layout scripts, run in turn on a year
    // of its own in memory, as its catalogue holds them (Esquema::leTabelas).
    static QList<Esquema::Tabela> tabelasDosScripts(const QStringList& scripts);
    // Folds the write-ahead log into the file, so that the file on its own
    // holds every committed change.
    static void consolida(QSqlDatabase& db);
    // A compacted, consistent copy of the database into the file `destino`,
    // which exists and is empty.
    static void compactaPara(QSqlDatabase& db, const QString& destino);
    // The file's integrity check: "ok" for a sound file, else what it found.
    static QString verificacaoFicheiro(QSqlDatabase& db);
    // The file's page size in bytes.
    static int tamanhoPagina(QSqlDatabase& db);
    // No memory map of the file for the connection's lifetime.
    static void semMapa(QSqlDatabase& db);
    // Every index of the file built again from its table.
    static void reconstroiIndices(QSqlDatabase& db);
    // Takes the file for the connection alone, until it closes; fails
    // (FicheiroBloqueado) within about a second while another holds it.
    static void tomaSo(QSqlDatabase& db);
    // The database open on `origem` written page for page over `destino`'s,
    // through the engine (damage included); `aoComecar`, when given, runs
    // once the first pages are written.
    static void escreveSobre(QSqlDatabase& origem, QSqlDatabase& destino, const std::function<void()>& aoComecar = {});

    // Adds and opens a named connection to a database on a server, with the
    // connection's options (TLS as asked, lock waits of 5 s at most, a
    // statement on its own at one snapshot, a write's transaction begun
    // serializable by its own start). Throws ErroBD with the program's number
    // (an unknown TLS mode or a port out of range, before anything connects;
    // wrong password, no access to the year, no such year, server out of
    // reach); nothing is left registered then. A connection that only reads
    // says so in its options too: a write on it fails.
    static QSqlDatabase abre(const QString& nome, const Servidor& servidor, const QString& baseDados,
                             bool soLeitura = false);

    // The session settings every connection to a server starts with (libpq's
    // "options"), as abre gives them.
    static QString opcoesSessao();
    // How long a statement waits for a lock another connection holds before
    // it fails with the locking message: 5 s, on a server (lock_timeout) as
    // on a file (the busy timeout). Set for the connections opened after
    // it; returns the bound it replaces (a test makes it shorter).
    static int defineLimiteBloqueio(int ms);
    static int limiteBloqueioMs();

    // How long a connection to a server bears a silent line (a cable
    // pulled, a VPN dropped: no answer, not even a reset) before it is taken
    // for lost: 16 s (and the fraction of a second the system's timers add),
    // so that with one attempt to connect again after it (10 s at most) a
    // window's wait stays within half a minute. What was sent and stays
    // unacknowledged that long fails the connection (tcp_user_timeout), and
    // so does an idle wait for an answer whose line no longer answers the
    // system's probes (keepalives); a server busy on a long statement still
    // answers those. The server watches its side of the session alike, so
    // that a session whose workstation is gone ends there too. Set for the
    // connections opened after it; returns the bound it replaces (a test
    // makes it shorter).
    static int defineEsperaRede(int ms);
    static int esperaRedeMs();
    // How long the server leaves a transaction open while its session sends
    // nothing between round trips (the session's
    // idle_in_transaction_session_timeout): then the session ends and its
    // transaction rolls back, so that a save whose workstation is gone (a
    // COMMIT that never came) holds the rows it wrote no longer, whatever the
    // line does. One cut in the middle of a round trip waits running, which
    // the server does not bound (terminaSessoesParadas). 20 s: longer than a
    // silent line takes the workstation to give it up, so that the
    // workstation gives up first, and far longer than any wait of the
    // program's between two statements of one transaction (none waits for a
    // person; the long steps widen it: Transacao::Passo). Set for the
    // connections opened after it; returns the bound it replaces.
    static int defineLimiteOciosa(int ms);
    static int limiteOciosa();
    // The statement, sent with a transaction's start, that widens that bound
    // for the transaction alone: a long step of the program whose
    // transaction waits while another connection of its own works (the year
    // change, the copy of a server year into a file) waits no longer than
    // that connection takes over one table's rows, far below it. So its
    // snapshot and its locks on the open year still go once its workstation
    // is gone, even behind a relay that answers the probes for it.
    // 5 minutes; defineLimiteOciosaLonga returns the bound it replaces (a
    // test makes it shorter).
    static QString limiteOciosaLonga();
    static int defineLimiteOciosaLonga(int ms);
    static int limiteOciosaLongaMs();
    // The longest one attempt to connect may wait (libpq's connect_timeout,
    // whole seconds, 2 at least) on the connection's next opening: 10 s, or
    // less where a wait must end within its own bound. Returns the one it
    // replaces.
    static int defineEsperaLigacao(QSqlDatabase& db, int segundos);

    // libpq's TLS modes (sslmode), from the least safe to the safest.
    static const QStringList& modosTls();
    // A TLS mode as libpq spells it, whatever its capitals ("Require" is
    // require). Anything else is refused before anything connects, never
    // taken for another, less safe mode: throws ErroBD (ChamadaInvalida),
    // whose Portuguese text says what is expected.
    static QString modoTls(const QString& modo);
    // A server's port from its text: a number from 1 to 65535. Letters, 0 or
    // nothing are refused as modoTls refuses, never taken for the default
    // port, where another server may answer.
    static int porta(const QString& texto);
    static void exigePorta(int porta);

private:
    Motor motor_;
};

// A named connection to a database on a server, removed when the owner goes.
// Opening sets the connection's options (TLS as asked, lock waits of 5 s at
// most); a failure throws ErroBD with the program's number (wrong password,
// no such year, server out of reach).
class LigacaoServidor {
public:
    LigacaoServidor(const Servidor& servidor, const QString& baseDados, const QString& nome = {});
    ~LigacaoServidor();
    LigacaoServidor(const LigacaoServidor&) = delete;
    LigacaoServidor& operator=(const LigacaoServidor&) = delete;

    QSqlDatabase& db() { return db_; }
    const QString& nome() const { return nome_; }

private:
    QString nome_;
    QSqlDatabase db_;
};
