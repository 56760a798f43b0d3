#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// Brings a year database made by an earlier release up to the tables, indexes
// and fields the program reads and writes. Whether a table, index or field is
// already there is read from the database's catalogue (Dialecto), so every
// step may run on an up-to-date year and then changes nothing. The steps need
// the program's SQL functions (a file's connection opened through Ligacao; a
// server year holds them). Each throws ErroBD on failure, and then leaves the
// year as it was; the rows the fields step puts right it puts right after
// its change of the layout, in batches of their own (ActualizacaoLinhas),
// and a failure there keeps the layout and the batches made. On a server
// each runs as whoever may change the year's layout (its owner:
// LigacaoActualizacao), and gives the year's workstations' roles their
// rights on what it made (Dialecto::renovaDireitos).
// The workstations of a server year go on working meanwhile: a step first
// holds the tables it changes, waiting for them a moment only, and runs
// with them held, so that its changes meet no station's write and no
// station's write meets them; a step that cannot hold them lets them go and
// tries again, for ten seconds (definePrazoServidor), and then fails with
// the locking error (ErroBD::FicheiroBloqueado, its Portuguese reason to be
// shown). A station that writes one of those tables meanwhile waits for the
// step (DialectoMudanca).
namespace ActualizacaoEsquema {

// Field type codes of the file format.
enum TipoCampo : int {
    Inteiro = 3, // 16-bit integer
    Longo = 4,   // 32-bit integer; a counter with the counter flag
    Moeda = 5,   // amount
    Data = 8,    // a date kept as its text (AAAA-MM-DD), compared as written
    Texto = 10,  // text of at most the given size
    Memo = 12,   // long text
};

// Appends a field to an existing table. Returns false, changing nothing, when
// the table is missing, the field is already there, the type is unknown, or a
// counter is asked of a table that has a key of its own; throws ErroBD when
// the engine fails. A counter added to a table with rows numbers them in their order.
bool AcrescentaCampo(QSqlDatabase& db, const QString& tabela, const QString& campo, int tipo, int tamanho,
                     bool contador);

// A unique index the rows of its table keep from being made (repeated
// values). The rest of the step is kept; a later upgrade makes the index once
// the rows are put right. With `valores`, the index of a file is there but
// its rows would repeat once every letter folds ("ÁGUA" and "água"): no index
// of the file is rebuilt in that folding, and the file compares as it did
// until a later upgrade finds them put right.
struct IndiceNaoCriado {
    QString indice;
    QString tabela; // as the layout names it
    QString coluna; // or columns, ", " between them
    QStringList valores; // each row's values, ", " between columns
};
using IndicesNaoCriados = std::vector<IndiceNaoCriado>;
// Why each of `falhas` was not made, a line each (each after a line break),
// and what to do, in the upgrade's words.
QString textoIndicesNaoCriados(const IndicesNaoCriados& falhas);

// Step 1: the tables that earlier releases lacked, each created whole.
void actualizaTabelas(QSqlDatabase& db);
// Step 2: their indexes, and the indexes of postal codes and expense documents;
// on a file of an earlier release, its indexes of texts rebuilt folding every
// letter (Dialecto::dobraTodasLetras).
IndicesNaoCriados actualizaIndexados(QSqlDatabase& db);
// Step 3: the fields and the default cover texts of the configuration record
// (and the postal codes' key, after every upgrade); then the capitals of
// heading codes and the Null Portaria flags (ActualizacaoLinhas).
IndicesNaoCriados actualizaCampos(QSqlDatabase& db);

// The three steps in one transaction, then the rows of step 3; each index
// not made is named once.
// Every table of a new year's layout that the year lacks is made, with its
// indexes, and every field of those tables that it lacks; one that cannot be
// made fails the upgrade (ErroBD, its Portuguese reason naming it), and the
// year stays as it was.
IndicesNaoCriados actualiza(QSqlDatabase& db);

// Whether the upgrade makes the table (its name as a statement gives it,
// whatever its case) when a year lacks it, and the field when a table of
// the year lacks it (in any table, without `tabela`): so that a statement
// that met it missing sends the clerk to the upgrade only when the upgrade
// puts it right (Dialecto::erro).
bool fazTabela(const QString& tabela);
bool fazCampo(const QString& campo, const QString& tabela = {});

// How long each try of a step on a server waits for the tables it changes,
// in milliseconds, at most: less on a server that looks for deadlocks
// sooner than twice that (DialectoMudanca::tomaTabelas).
inline constexpr int EsperaTabelas = 500;
// How long a step on a server tries to hold them: ten seconds. Returns the
// time it replaces (a test of the failure makes it shorter). After each try
// that missed them, the sessions holding them are judged as a save judges
// the holder of its row (SessoesParadas): a stalled one is waited for to
// the bound and ended, and the tries then count anew; the refusal names
// the live ones that held them since before the first try.
int definePrazoServidor(int ms);
int prazoServidorMs();

// The steps, as the menu runs them one at a time or all together.
enum Passo : int { PassoTabelas = 1, PassoIndexados = 2, PassoCampos = 4, TodosPassos = 7 };

// What the year lacks of what the steps `passos` make: each step that would
// change its layout, and the unique indexes that repeated values in its rows
// keep from being made (no step makes them until the rows are put right).
struct Falta {
    bool tabelas = false;
    bool indexados = false;
    bool campos = false;
    IndicesNaoCriados impedidos;
};
Falta falta(QSqlDatabase& db, int passos);

// The year beside a new year's layout, read from its catalogue and
// changing nothing (any connection that reads the year may ask): each table,
// field and index of the layout it lacks, and on a server the program's
// functions and the tables of the saves' marks (all of which the upgrade
// makes); and each table of the layout it holds as another kind of object
// (a damaged year's view), which the upgrade refuses to mend. Empty for a
// whole year. Throws ErroBD.
struct Defeito {
    enum class Tipo { NaoETabela, Tabela, Campo, Indice, Marcas, Funcoes };
    Tipo tipo;
    QString tabela;  // as the layout names it
    QString nome;    // the field or index; what holds the table's name ("uma vista")
    QString colunas; // an index's, ", " between them
    bool impedido = false; // a unique index that repeated values in its rows keep from being made
    // What it is, and whether the upgrade mends it or what to do, in a line.
    QString texto() const;
};
std::vector<Defeito> verifica(QSqlDatabase& db);

} // namespace ActualizacaoEsquema
