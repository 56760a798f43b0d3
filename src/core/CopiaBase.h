#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Whole-file copies of a year database that the repair and the opening of a
// new year share: the compacted copy, its check, and the copy page for page
// given its name only once it is complete. On a server year each but the
// compacted copy refuses, saying why (Dialecto::exigeFicheiro).
namespace CopiaBase {

// A compacted copy of the database open on `db` into a new file readable by
// its owner only: a consistent one, although other connections write to the
// database meanwhile. Throws ErroBD, leaving no file, when a page cannot be
// read or the file cannot be written (an existing file is not replaced).
// From a year on a server the copy is a year file of the program's own
// layout, made as a new year's file is, holding every row of every table
// read in one snapshot (the server's `rowid` is no column of it). The rows of
// the tables `semLinhas` names may be left out (the caller drops them): a
// server's copy leaves them, a file's holds them.
void compacta(QSqlDatabase& db, const QString& destino, const QStringList& semLinhas = {});

// For a connection that reads whole files once (a copy, its check, the
// emptying of a year): no memory map, which would leave every page read in
// the process's memory until the connection closes; pages go through the
// connection's own bounded cache instead. For the connection's lifetime.
void semMapa(QSqlDatabase& db);

// The engine's integrity check: "ok" for a sound database, else what it found
// (or why it could not look).
QString verificacao(QSqlDatabase& db);

// The database open on `origem` as it stands, page for page, damage included,
// written under a scratch name and then given the name `destino`, replacing a
// file of that name in one step. Read through the engine: a descriptor of our
// own closed on the file would drop its lock. Throws ErroBD, leaving `destino`
// as it was.
void guardaCopia(QSqlDatabase& origem, const QString& destino);

// Writes the content of `origem` over `destino`'s in one write transaction: a
// process killed on the way leaves `destino` as it was. `ponto`, when given,
// is the stopping point passed after the first step.
void escreveSobre(QSqlDatabase& origem, QSqlDatabase& destino, const char* ponto = nullptr);

} // namespace CopiaBase
