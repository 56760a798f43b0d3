#pragma once

#include <QSqlDatabase>

// Brackets a multi-row write: begins at once (taking the write lock up front),
// rolls back on destruction unless commit() succeeded. A reading one
// (Modo::Leitura) sees the database as it stood at its first read, whatever
// other connections commit meanwhile, and writes nothing on a server.
class Transacao {
public:
    enum class Modo { Escrita, Leitura };
    explicit Transacao(QSqlDatabase& db, Modo modo = Modo::Escrita);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // Throws ErroBD when the commit fails; the guard then rolls back.
    void commit();

private:
    QSqlDatabase& db_;
    bool activa_ = false;
};
