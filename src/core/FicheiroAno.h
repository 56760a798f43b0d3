#pragma once

#include <QString>

// Names of the year database and of the files beside it. Nothing else spells
// the name of a year's file.
namespace FicheiroAno {

// "publ" + year + ".db", for a four-digit year.
QString nome(const QString& ano);
QString nome(int ano);
// "publ" + year: the name without the extension, which a year's database on
// a server has.
QString nomeBase(int ano);

// The year of a year database's path: the four characters before the
// extension ("" when the name is too short), or the last four of a server
// database's name. The caller checks that they are
// digits with anoValido().
QString anoDoNome(const QString& caminho);
bool anoValido(const QString& ano);

// True when the file name has the year database's form, without regard to case.
bool eFicheiroAno(const QString& nomeFicheiro);

// Finds a file in a folder without regard to the case of its name; returns
// its full path, or "" when there is none.
QString procura(const QString& pasta, const QString& nomeFicheiro);

// Deletes a database file with the journal files the engine keeps beside it
// ("-wal", "-shm", "-journal"); a file that is not there is no failure.
void remove(const QString& caminho);

// The scratch name in the same folder under which a file the program creates
// is written until it is complete ("<name>.tmp"); never a year file's form.
QString rascunho(const QString& caminho);

// Creates an empty file readable by its owner only, before anything is
// written into it. Throws ErroBD when the path exists or cannot be created.
void criaPrivado(const QString& caminho);

// Gives a complete scratch file its final name, replacing a file of that name
// (found without regard to case) in one step. Throws ErroBD on failure.
void substitui(const QString& rascunho, const QString& destino);

// The per-user data folder used when the settings name none.
QString pastaOmissao();

// Creates the folder and every missing folder above it, each readable by its
// owner only; folders already there are left as they are. True when the
// folder exists afterwards.
bool criaPastaPrivada(const QString& caminho);

} // namespace FicheiroAno
