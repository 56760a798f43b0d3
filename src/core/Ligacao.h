#pragma once

#include <QSqlDatabase>
#include <QString>

// One named connection to a year database, closed and removed when the owner
// goes. Opening sets WAL journaling and a busy timeout and registers the
// program's SQL functions. A window holds one for its lifetime; a rule takes
// the QSqlDatabase it is given.
class Ligacao {
public:
    // Opens an existing file; throws ErroBD when it is missing or not a database.
    explicit Ligacao(const QString& caminho, const QString& nome = {});
    ~Ligacao();
    Ligacao(const Ligacao&) = delete;
    Ligacao& operator=(const Ligacao&) = delete;

    QSqlDatabase& db() { return db_; }
    const QString& nome() const { return nome_; }

    // Sets up a connection that Qt has already opened (pragmas, functions).
    static void prepara(QSqlDatabase& db);

private:
    QString nome_;
    QSqlDatabase db_;
};
