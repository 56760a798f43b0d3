#pragma once

#include "core/Dialecto.h"

#include <QString>

// Where the open year lives, as one text that every connection is opened
// from: the path of a file of this machine, or a database on a server in
// libpq's address form
//   postgresql://user@host:port/publ2026?sslmode=prefer
// (a host that is a socket folder written with %2F for "/"). No password is
// ever part of it: the one typed at sign-on is kept in this process only.
namespace LocalAno {

bool eServidor(const QString& local);

// The address of a database on a server.
QString deServidor(const Servidor& servidor, const QString& baseDados);
// The server and the database of an address; throws ErroBD
// (ChamadaInvalida) when the text is not one, when it holds an option other
// than sslmode (it is read whole or not at all), or when its port or TLS
// mode is not a valid one (Dialecto::porta, Dialecto::modoTls).
Servidor servidor(const QString& local, QString* baseDados = nullptr);

// The year of a location: the last four characters of the file's name
// without its extension, or of the database's name.
QString ano(const QString& local);

// What the user reads of where the year lives: "servidor <host>" or the
// file's name.
QString descricao(const QString& local);

// The password typed for a server at sign-on, kept in memory for the
// connections the process opens to it afterwards ("" when none was typed:
// libpq's password file then serves).
void guardaPalavraPasse(const Servidor& servidor, const QString& palavraPasse);
QString palavraPasse(const Servidor& servidor);

} // namespace LocalAno
