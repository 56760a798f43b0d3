#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// Brackets a multi-row write: begins at once (taking the write lock up front),
// rolls back on destruction unless commit() succeeded. A reading one
// (Modo::Leitura) sees the database as it stood at its first read, whatever
// other connections commit meanwhile, and writes nothing on a server.
//
// A save tells the truth on a server too: when the connection is lost while
// the commit is on its way, the server is asked afterwards, on the connection
// opened again, whether it made the transaction (its id was taken when it
// began). Made, commit() returns as any commit does; not made, it throws the
// lost connection's error saying that nothing was written; only when the
// server cannot be asked within a few seconds does it say that the save may
// have been made, and how to check.
class Transacao {
public:
    enum class Modo { Escrita, Leitura };
    explicit Transacao(QSqlDatabase& db, Modo modo = Modo::Escrita);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // Throws ErroBD when the commit fails; nothing of the transaction is then
    // written.
    void commit();

private:
    void comecaServidor(const QString& inicio);
    void confirmaServidor();

    QSqlDatabase& db_;
    Modo modo_;
    bool activa_ = false;
    // A server's write: the transaction's id and the server process that
    // ran it, for what became of a commit cut off on its way.
    QByteArray id_;
    int processo_ = 0;
};
