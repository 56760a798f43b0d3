#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The users of a year database, as the users windows keep them. Every write
// runs in one transaction with its audit row; database failures throw ErroBD.
namespace Utilizadores {

struct Utilizador {
    QString codigo;
    QString nome;
    QString password; // in clear
    QString basePlano;
    QString acessos;
    QString activaBase; // "1" when the heading prefix is active
};

// Every user, in code order.
QList<Utilizador> lista(QSqlDatabase& db);

// The code of a new user: the highest code taken as a number, plus one,
// left-padded with "0" to two characters ("01" for an empty table, "100"
// after "99").
QString proximoCodigo(QSqlDatabase& db);

// Adds the user, the password stored through its transform.
void cria(QSqlDatabase& db, const Utilizador& u);

// Changes password, heading prefix, its switch and rights of the user with
// the code; code and name never change. False, with nothing written, when the
// row has gone.
bool altera(QSqlDatabase& db, const Utilizador& u);

// Deletes the user with the code. False, with nothing written, when the row
// has gone.
bool elimina(QSqlDatabase& db, const QString& codigo, const QString& nome);

} // namespace Utilizadores
