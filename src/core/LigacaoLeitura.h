#pragma once

#include <QSqlDatabase>

#include <memory>

class Ligacao;

// The one connection on which routines called without a connection read the
// open year database (BaseDados): opened at first use (or handed over by the
// sign-on, which read the year on it) and kept, so that a check run many
// times does not open the file each time. Opened again when BaseDados names
// another file. It only reads (a write on it fails), and its statements are reset
// after each call (Sql::percorre, Sql::valor), so it holds no snapshot
// between calls: each call sees every row committed so far. Whatever needs
// the file alone (LigacaoExclusiva) and the sign-off close it first. For the
// user-interface thread only.
namespace LigacaoLeitura {

// The connection, opened or reopened as needed. Throws ErroBD when the file
// cannot be opened.
QSqlDatabase& db();

// Takes a connection to BaseDados opened for reading only (Ligacao::Uso::
// Leitura) as the one, in place of any other: the sign-on's, so that the
// session goes on on the connection it began with.
void adopta(std::unique_ptr<Ligacao> ligacao);

// Closes the connection when it is open, and the windows' connections kept
// idle for the next window (LigacoesGuardadas); the next db() opens it again.
void fecha();

// Whether the connection is open now.
bool aberta();

} // namespace LigacaoLeitura
