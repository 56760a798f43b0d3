#pragma once

#include "core/Montante.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
struct pg_conn;
struct pg_result;

// A statement run on the engine's own handle: values bound and rows read
// straight, not through Qt's path of a QVariant and a UTF-16 copy per value.
// For a statement run thousands of times (bulk writes) and for the few reads
// where that path would cost as much as the engine itself (the budget check).
// The statement is the connection's kept one (PreparadasLigacao), reset and
// given back when this goes. Every failure throws ErroBD.
// On a server the statement is one of libpq's own, prepared once a connection
// and text, its values sent as text and its rows read whole; the prepare goes
// in the same round trip as the statement's first run.
// Part of the binding layer: preparing, binding and stepping a statement on
// each engine's own handle is what it is for, so the engines' calls stay
// here; the statement text is the same on both.
//
//     Transacao t(db);
//     InstrucaoDirecta insere(db, QStringLiteral("INSERT INTO lote (numero, valor) VALUES (?, ?)"));
//     for (const Linha& l : linhas)
//         insere.liga(l.numero).liga(l.valor).executa();
//     t.commit();
class InstrucaoDirecta {
public:
    InstrucaoDirecta(QSqlDatabase& db, const QString& sql);
    ~InstrucaoDirecta();
    InstrucaoDirecta(const InstrucaoDirecta&) = delete;
    InstrucaoDirecta& operator=(const InstrucaoDirecta&) = delete;

    // The next value, in the order of the statement's "?".
    InstrucaoDirecta& liga(const QString& v); // a null QString binds Null, as Qt does
    InstrucaoDirecta& liga(const char* v) { return liga(QString::fromUtf8(v)); }
    InstrucaoDirecta& liga(qint64 v);
    InstrucaoDirecta& liga(int v) { return liga(qint64(v)); }
    InstrucaoDirecta& liga(Montante v); // its integer count
    InstrucaoDirecta& liga(const QVariant& v); // as Sql::executa binds it
    // An engine value as it is (a copy of a row): a file's statement only.
    InstrucaoDirecta& liga(sqlite3_value* v);
    InstrucaoDirecta& ligaNulo();

    // Runs a statement that writes, with every value bound, and makes it
    // ready for the next values. Returns the rows it changed. A write outside
    // a transaction is refused (ErroBD::ChamadaInvalida): thousands of rows
    // are written within the caller's Transacao, all or none.
    int executa();

    // Runs a statement that reads, with every value bound, and steps to its
    // next row: false at the end, when it is ready for the next values.
    bool proxima();
    // How many rows the read gives in all, once proxima() has found its
    // first: known on a server, whose rows come whole; not on a file, whose
    // rows are made as they are stepped to (nullopt).
    std::optional<int> linhasTodas() const;
    bool nulo(int coluna) const;
    qint64 inteiro(int coluna) const; // Null reads as 0
    QString texto(int coluna) const;  // Null reads as no text (a null QString)
    // A text column's value as the engine holds it (UTF-8), valid until the
    // next row: a listing's codes repeat, and one already met is found by its
    // bytes without making its text again. Null reads as a null view, an empty
    // text as an empty one.
    QByteArrayView bytes(int coluna) const;
    Montante montante(int coluna) const; // as Sql::montante
    QVariant valor(int coluna) const;
    // The row as Qt's query would give it: each column's name and valor().
    QSqlRecord registo() const;

    // Runs a reading statement with `valores` bound as Sql::executa binds
    // them and hands each row to `linha(const InstrucaoDirecta&)`: for a read
    // of many rows, which Sql::percorre would hand over a QVariant a value.
    template <class Linha>
    static void percorre(QSqlDatabase& db, const QString& sql, const QVariantList& valores, Linha&& linha)
    {
        InstrucaoDirecta q(db, sql);
        for (const QVariant& v : valores)
            q.liga(v);
        while (q.proxima())
            linha(std::as_const(q));
    }

    // A server's statement: runs it with every value bound, as Sql::executa
    // runs one (a write outside a transaction too), and hands its rows over
    // whole in a query that reads them as Qt's driver reads them (an integer
    // of 64 bits as a qlonglong, as on a file). Ready for the next values.
    QSqlQuery consulta();
    // Whether the query is one that consulta() gave.
    static bool deConsulta(const QSqlQuery& q);

    // Forgets the statements prepared on the connection's server session, so
    // that each is prepared again when next run: after a change of the layout,
    // or when the session is gone. Those no instruction runs now are dropped
    // on the server when it can take it.
    static void esqueceServidor(const QSqlDatabase& db);

    // A statement's result in a server's pipeline, then its end (no result)
    // read: the binding layer's pipelines take their answers so.
    static pg_result* resultadoSeguinte(pg_conn* c);

private:
    // LeiturasJuntas sends a server's statement in a pipeline with others
    // (enviaServidor: its prepare when the session lacks it, then its bound
    // values, no wait) and hands it its rows when they come (recebePreparacao
    // first, then recebeServidor; each throws ErroBD for a failed one).
    friend class LeiturasJuntas;
    bool noServidor() const { return pg_ != nullptr; }
    bool escreve() const; // whether the statement changes rows
    void enviaServidor();
    void recebePreparacao();
    // A write's result too (no rows), when `escrita`.
    void recebeServidor(pg_result* linhas, bool escrita = false);

    int seguinte(); // the position of the next value
    void exigeTodosLigados(); // refuses a run short of a value or over
    void prepara(bool escreve);
    void termina();
    [[noreturn]] void recusa(const QString& porque);
    [[noreturn]] void falha(int rc);

    // The server's path.
    // Takes the session's entry for the text, or makes one to be prepared
    // with the first run; no call to the server.
    void reservaServidor();
    // Sends, in the pipeline the connection is in, what must go before the
    // run: the statements the session dropped from its registry since
    // (DEALLOCATE) and this one's prepare when no run before sent it. False
    // when a send failed.
    bool enviaPreparacao();
    // The prepare's result, told to the session's registry: a failed one
    // leaves no entry.
    void acertaPreparacao(bool preparada);
    // The answers to what went before the statement in its round trip (the
    // dropped statements' DEALLOCATEs, then its prepare), each taken from
    // `seguinte`: the first that failed, for the caller to report.
    std::optional<pg_result*> recebeAnteriores(const std::function<pg_result*()>& seguinte);
    // Takes this statement out of the connection's kept ones.
    void esquecePreparada();
    // Lets go this statement and every other the connection keeps: after
    // the server refused one that a change of the layout left behind.
    void largaGuardadas();
    InstrucaoDirecta& ligaServidor(QByteArray v);
    int corre(bool escreve); // runs the bound values, keeping the rows
    // Runs the bound values once, on the session as it is: with the prepare,
    // in one round trip, while the session may lack it.
    pg_result* executaPreparada();
    // After a failed run outside a transaction: whether the server's session
    // was lost and has been opened again (the statement prepared there anew),
    // so that a read may run once more. Throws ErroBD when the server cannot
    // be reached again.
    bool retomaSessao();
    const char* celula(int coluna) const;
    [[noreturn]] void falhaServidor(pg_result* r);

    QSqlDatabase& db_;
    QString sql_;
    QSqlQuery q_;
    sqlite3_stmt* s_ = nullptr;
    sqlite3* h_ = nullptr;
    int ligados_ = 0;
    int parametros_ = 0;
    bool aCorrer_ = false;

    pg_conn* pg_ = nullptr;
    QByteArray nomePg_;           // the prepared statement's name on the server
    bool escritaPg_ = false;      // whether the statement writes
    bool porPreparar_ = false;    // the session may not hold it yet: asked at the next run
    bool preparacaoEnviada_ = false; // a prepare sent whose result is not read yet
    int libertacoesEnviadas_ = 0; // DEALLOCATEs sent before it, results not read yet
    std::vector<QByteArray> valoresPg_; // a null array binds Null
    pg_result* linhasPg_ = nullptr;
    int linhaPg_ = -1;
};
