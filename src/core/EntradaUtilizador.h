#pragma once

#include "core/ErroBD.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Rules of the sign-on, apart from its window.
namespace EntradaUtilizador {

// The built-in vendor user: never stored in utilizadores, keeps every menu.
inline const QString CodigoFornecedor = QStringLiteral("00");
inline const QString NomeFornecedor = QStringLiteral("NALVO");
inline const QString PasswordFornecedor = QStringLiteral("quelbiarventa");

// A typed user code as it is looked up: trimmed and left-padded with "0" to
// two characters; an empty code is the vendor's "00", longer codes stay whole.
QString codigo(const QString& digitado);

// What the sign-on learns of a user code. Fields without a value read as "".
struct Utilizador {
    QString nome;
    QString password; // in clear
    QString acessos;
    QString basePlano;
    QString activaBase;
};

// Looks a padded code up: "00" is the vendor user; any other code is sought in
// utilizadores of the connection. Throws ErroBD when the table cannot be read,
// and, when db is null (the year database could not be opened), with
// erroAbertura, the reason it could not: a code is never called missing from
// a file that was not read.
std::optional<Utilizador> procura(QSqlDatabase* db, const QString& codigo,
                                  int erroAbertura = ErroBD::NaoEncontroFicheiro);

// Reads the configura record into the sign-on values. A missing record, and
// each field of the record that holds no value, gives its default.
// Throws ErroBD when the table cannot be read.
void leConfigura(QSqlDatabase& db);

// The year database's file name for the open year, as found in the data
// folder without regard to case (the plain name when there is no such file).
QString nomeBaseDados(const QString& pasta, const QString& ano);

} // namespace EntradaUtilizador
