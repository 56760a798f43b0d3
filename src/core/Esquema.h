#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The layout of a year database.
namespace Esquema {

// Creates a new, empty year database at the path with every table and index
// that a shipped database holds. The file is readable by its owner only. It
// is built under a scratch name in the same folder and given its name only
// when complete, so a creation cut short leaves no year file (the scratch it
// leaves is discarded by the next creation). Throws ErroBD when the file
// exists already or cannot be written; a failed creation leaves no file behind.
void criaBaseDadosAno(const QString& caminho);

// Runs a script of several statements on the connection.
void executaScript(QSqlDatabase& db, const QString& script);

// Names of the tables and of the indexes of the year's layout, as stored.
QStringList tabelas(QSqlDatabase& db);
QStringList indices(QSqlDatabase& db);

// The tables a new year holds, as the engine reads the layout's scripts (run
// on a year of its own in memory), in the file engine's words
// (Dialecto::esquema gives a server's): the statement that makes each, its
// indexes, and its columns with their declarations. What the schema upgrade
// makes of a table a year lacks, and of an index a table of the year lacks.
struct Indice {
    QString nome;
    QString tabela;
    QStringList colunas; // in the index's order
    bool unico = false;
    QString criacao;
};
struct Coluna {
    QString nome;
    QString declaracao;
    bool contador = false; // the table's key, numbered by the engine
    bool montante = false; // refuses any value but an integer or Null
};
struct Tabela {
    QString nome;
    QString criacao;
    QList<Indice> indices;
    QList<Coluna> colunas;
};
const QList<Tabela>& definidas();
// The same of scripts of statements the file engine takes, each in turn.
// Throws ErroBD when the engine refuses one.
QList<Tabela> leTabelas(const QStringList& scripts);

} // namespace Esquema
