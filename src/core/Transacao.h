#pragma once

#include <QSqlDatabase>

// Brackets a multi-row write: begins at once (taking the write lock up front),
// rolls back on destruction unless commit() succeeded.
class Transacao {
public:
    explicit Transacao(QSqlDatabase& db);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // Throws ErroBD when the commit fails; the guard then rolls back.
    void commit();

private:
    QSqlDatabase& db_;
    bool activa_ = false;
};
