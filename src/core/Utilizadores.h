#pragma once

#include "core/RegistoCarregado.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The users of a year database, as the users windows keep them, and who may
// change them. Every write runs in one transaction with its audit row; a
// write the acting user may not make, or a database failure, throws ErroBD
// with nothing written.
namespace Utilizadores {

struct Utilizador {
    QString codigo;
    QString nome;
    QString password; // in clear
    QString basePlano;
    QString acessos;
    QString activaBase; // "1" when the heading prefix is active
};

// The signed-on user on whose behalf a rule acts.
struct Operador {
    QString codigo;
    QString nome;
};

// The signed-on user of the session (CodUtilizador, NomeUtilizador).
Operador operadorDaSessao();

// A manager: the built-in vendor user (code "00") or the user whose name,
// with blanks removed at both ends, is exactly "SUPERVISOR". A stored user
// is never a manager by the vendor's name.
bool eGestor(const Operador& op);

// Only a manager adds and deletes users and changes rights; any user changes
// his own password and heading prefix (his own: the same code).
bool podeCriar(const Operador& op);
bool podeEliminar(const Operador& op);
bool podeAlterar(const Operador& op, const QString& codigo);
bool podeMudarAcessos(const Operador& op);

// The most characters each text field of a user holds.
constexpr int TamanhoNome = 20;
constexpr int TamanhoPassword = 20;
constexpr int TamanhoBasePlano = 20;

// Every user, in code order.
QList<Utilizador> lista(QSqlDatabase& db);

// The code of a new user: the highest code taken as a number, plus one,
// left-padded with "0" to two characters ("01" for an empty table, "100"
// after "99").
QString proximoCodigo(QSqlDatabase& db);

// The row of the user with the code as it stands, for a change; nullopt when
// there is none.
std::optional<RegistoCarregado> carrega(QSqlDatabase& db, const QString& codigo);

// The user a loaded row holds, the password in clear.
Utilizador deRegisto(const RegistoCarregado& r);

// Adds the user, the password stored through its transform. Refused unless
// the operator may create users or when a text is longer than its field.
void cria(QSqlDatabase& db, const Operador& op, const Utilizador& u);

// Writes password, heading prefix, its switch and rights of u into the loaded
// row; code and name never change. Refused (ErroBD, nothing written) when the
// operator may not change this user, when he is no manager and the rights
// differ from those loaded, when a text is longer than its field, or when the
// row was changed since it was loaded (ErroBD::FicheiroBloqueado). False,
// with nothing written, when the row has gone.
bool altera(QSqlDatabase& db, const Operador& op, const RegistoCarregado& carregado, const Utilizador& u);

// Deletes the user as the list showed it (RegistoCarregado::listado, keyed by
// Codigo) or as loaded. Refused unless the operator may delete users. False,
// with nothing written, when the row has gone; ErroBD::FicheiroBloqueado,
// nothing written, when it was changed since.
bool elimina(QSqlDatabase& db, const Operador& op, const RegistoCarregado& listado);

} // namespace Utilizadores
