#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

struct sqlite3_stmt;

// Prepared statements kept per connection, so that a statement run many times
// is prepared once. A kept statement is idle: reset, its rows (if any) read to
// the end, held by no caller that could still read from it. Each connection
// keeps at most `maximo`, the least recently used going first; they go when
// the connection's driver goes (QSqlDatabase::removeDatabase), so a kept
// statement never outlives its connection, and a connection added again under
// the same name starts with none. Closing a connection finalizes the
// statements (Qt does that); a finalized one is never handed out again.
// Part of the binding layer: it keeps and checks the engine's prepared
// statements through the engine's own calls, and writes no statement text.
class PreparadasLigacao {
public:
    static constexpr int maximo = 64;

    // A query prepared for the text, ready for exactly `parametros` bound
    // values: the kept one when there is one still usable, which leaves the
    // cache until given back; otherwise a new one. Throws ErroBD when the text
    // does not prepare.
    static QSqlQuery tira(QSqlDatabase& db, const QString& sql, qsizetype parametros);
    // The same for a caller that binds every value itself on the engine's
    // handle (InstrucaoDirecta): whatever values Qt last bound do not matter.
    static QSqlQuery tiraDirecta(QSqlDatabase& db, const QString& sql);

    // A new query prepared for the text, kept by no one. Throws ErroBD when
    // the text does not prepare.
    static QSqlQuery prepara(QSqlDatabase& db, const QString& sql);

    // Keeps q for the next run of the text. q must be finished or have no
    // rows, and no caller may go on reading rows from it.
    static void devolve(QSqlDatabase& db, const QString& sql, const QSqlQuery& q);
    // The same for a statement without rows that the caller ran on the
    // engine's handle; gives what Qt's own run would have left the caller: an
    // active query without rows that reads the rows changed and the last row
    // id where Qt's driver reads them, from the connection itself.
    static QSqlQuery devolveEscrita(QSqlDatabase& db, const QString& sql, const QSqlQuery& q);

    // For a write without rows that the caller runs start to end on the
    // engine's handle, at once: the kept statement of the text when its last
    // run was such a write, left where it is kept, and the connection's
    // report of writes in `relatorio` (see devolveEscrita), which lives as
    // long as the connection. Null when none.
    static sqlite3_stmt* escritaGuardada(QSqlDatabase& db, const QString& sql, const QSqlQuery*& relatorio);

    // Lets go every statement the connection keeps, the server's own
    // (InstrucaoDirecta::esqueceServidor) too: after a change of the layout,
    // which a server's kept statement would not survive when the columns of
    // its rows change.
    static void esqueceTodas(QSqlDatabase& db);

    // How many statements the connection keeps now.
    static int quantas(const QSqlDatabase& db);

private:
    static QSqlQuery guarda(QSqlDatabase& db, const QString& sql, const QSqlQuery& q, bool escrita);
};
