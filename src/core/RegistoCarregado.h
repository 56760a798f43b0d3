#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class LeiturasJuntas;

// A row of a table as an edit window loaded it, so that the window writes the
// row back only if nobody changed it in the meantime. Without it a window
// that writes back every field it loaded silently undoes a save made from
// another workstation after it loaded the row.
//
// Use: load the row with le() and show the values it holds (valor()), not
// values read elsewhere; at save, open a Transacao, write the audit row and
// call actualiza() with the fields to write, then commit. actualiza() reads
// the row again inside that transaction (which holds the write lock) and
// writes only if every column still holds what was loaded; otherwise it
// throws ErroBD::FicheiroBloqueado ("Ficheiro bloqueado por outro
// utilizador", with the reason, changed or deleted at another station, for
// the clerk) and writes nothing, so the window keeps what the user typed.
// After a save the window loads the row again for the next change.
//
//     auto r = RegistoCarregado::le(db, "utilizadores", {{"Codigo", codigo}});
//     ...
//     Transacao t(db);
//     RegistaHistory(db, ...);
//     r->actualiza(db, {{"Password", nova}});
//     t.commit();
//
// Table, key and field names come from the program, never from the user;
// they must be plain identifiers. The key must pick out one row: a table
// without a unique key uses {{"rowid", n}}.
class RegistoCarregado {
public:
    enum class Estado {
        Igual,       // every column holds what was loaded
        Alterado,    // some column differs, or the key now picks out several rows
        Desaparecido // no row has the key any more
    };

    // Reads the row whose key columns hold the given values, every column with
    // one SELECT. nullopt when there is no such row. Throws ErroBD when the
    // table cannot be read or the key picks out more than one row.
    static std::optional<RegistoCarregado> le(QSqlDatabase& db, const QString& tabela, const QVariantMap& chave);

    // A row as a list showed it, for a deletion from the list: only the
    // columns the list read (`colunas`, as its model holds them) are
    // compared, so the row goes only while it is as the user saw it.
    static RegistoCarregado listado(const QString& tabela, const QVariantMap& chave, const QSqlRecord& colunas);

    // A row the caller read whole (every column, as le() reads it), in a
    // read joined with others inside the save's transaction: its columns are
    // the table's for the save's writes.
    static RegistoCarregado lido(const QString& tabela, const QVariantMap& chave, const QSqlRecord& registo);

    const QString& tabela() const { return tabela_; }
    const QVariantMap& chave() const { return chave_; }
    // Every column as loaded, in the table's order.
    const QSqlRecord& registo() const { return registo_; }
    // One column as loaded (case-insensitive name); invalid when there is none.
    QVariant valor(const QString& campo) const { return registo_.value(campo); }

    // The stored row against the loaded one. Only inside the save's
    // transaction does the answer still hold when the write follows.
    Estado estado(QSqlDatabase& db) const;

    // Throws ErroBD::FicheiroBloqueado unless the row is as loaded. Must run
    // inside a transaction (throws std::logic_error otherwise).
    void confirma(QSqlDatabase& db) const;

    // The same on the rows the key picks out, read again inside the save's
    // transaction in a read joined with its other guards and writes
    // (releitura(), before its writes): the save's round trip, not one more.
    void releitura(LeiturasJuntas& juntas, QList<QSqlRecord>& linhas) const;
    Estado estado(const QList<QSqlRecord>& linhas) const;
    void confirma(const QList<QSqlRecord>& linhas) const;

    // confirma(), then writes the fields (column name -> value) into the row:
    // those of the table as the row read again holds it, a column the table
    // gained since the load (the schema upgrade, made meanwhile at another
    // connection) included. A field the loaded row lacked that holds nothing
    // typed (Null, a blank text, 0: what an untouched field of a window sends
    // and a Null reads as; a 0 or an unticked box the clerk typed on purpose
    // looks the same, and is taken for untouched) is left as the year holds
    // it: a year an earlier release made lacks the column, and one upgraded
    // since keeps what the upgrade put there. One the table lacks that holds
    // a value is refused (ErroBD::BaseDesactualizada, naming the field and
    // the upgrade for the clerk), nothing written. A name that is no plain
    // identifier throws std::invalid_argument.
    void actualiza(QSqlDatabase& db, const QVariantMap& campos) const;

    // The same write joined to the save's guards after releitura(), for the
    // caller to confirm on the rows read again (confirma(linhas)) before it
    // commits. Its statement is made before those rows come, from the columns
    // known then (the loaded row's, those of a row read again before): a field
    // of none of them that holds a value waits for confirma(linhas), which
    // refuses the save either as above or, when the table has the column, to
    // be run again whole (ErroBD::repetir), the run that then writes it. On a
    // row read inside the save (lido(), or read again once releitura()'s rows
    // came) the columns are the table's, and such a field is refused at once.
    void actualizacao(LeiturasJuntas& juntas, const QVariantMap& campos) const;

    // confirma(), then deletes the row.
    void elimina(QSqlDatabase& db) const;

private:
    // The UPDATE of the fields the table is known to have; empty when none
    // is. `actuais`: the known columns are the table's now, so that a field
    // of none of them holding a value is refused; otherwise it is left to
    // confirma(linhas).
    QString actualizacaoSql(const QVariantMap& campos, bool actuais, QVariantList& valores) const;

    RegistoCarregado(QString tabela, QVariantMap chave, QSqlRecord registo, bool lidoNaGravacao = false);

    QString tabela_;
    QVariantMap chave_;
    QSqlRecord registo_;
    // What the saves learn of the table's columns, which only grow (the
    // upgrade adds them): the row as last read again, whether that read came
    // after the save's releitura() (its columns the table's now), and the
    // fields a joined write left for confirma(linhas) to decide.
    mutable QSqlRecord relido_;
    mutable bool relidoNaGravacao_ = false;
    mutable QStringList pendentes_;
};
