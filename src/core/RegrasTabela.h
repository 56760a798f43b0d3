#pragma once

#include "core/DescricaoTabela.h"
#include "core/FiltroTabela.h"
#include "core/RegistoCarregado.h"
#include "core/ValoresSessao.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariantMap>

#include <optional>

// The rows of a reference table as its maintenance window keeps them. Every
// write runs in one transaction with its audit row, so a refused or failed
// write leaves neither; failures throw ErroBD.
//
// Values and keys map column names to values. A row's key is its code with
// the parent columns of the table's scope.
class RegrasTabela {
public:
    RegrasTabela(QSqlDatabase& db, DescricaoTabela descricao, ValoresSessao sessao = ValoresSessao::actuais());

    const DescricaoTabela& descricao() const { return d_; }

    // The rows in code order, every column; within the parent row given by
    // ambito (its columns and values) when the table has a scope.
    QList<QSqlRecord> lista(const QVariantMap& ambito = {}) const;

    // The key of a row as listed.
    QVariantMap chave(const QSqlRecord& linha) const;

    // The row with the key as it stands now, for a change; nullopt when
    // another window deleted it.
    std::optional<RegistoCarregado> carrega(const QVariantMap& chave) const;

    // The code as it is stored: trimmed, then the table's own rule.
    QString codigoGravado(const QString& codigo) const;

    // Stores a new row from the values of its columns (code as typed, scope
    // columns included), with its creation audit row. A code already stored
    // is refused by the table's unique key (ErroBD::ChaveDuplicada); a text
    // longer than its column too.
    void cria(const QVariantMap& valores) const;

    // Writes the values of the columns other than the key into the loaded row,
    // with its change audit row (the code of `valores`, or the loaded one).
    // Refused with ErroBD::FicheiroBloqueado, nothing written, when the row
    // was changed since it was loaded; false, nothing written, when it has
    // gone.
    bool altera(const RegistoCarregado& carregado, const QVariantMap& valores) const;

    // The position in the table's references of the first table that names
    // the row with the key, -1 when none does: one query per reference.
    int referencia(const QVariantMap& chave) const;

    struct Eliminacao {
        enum Resultado { Eliminado, Desaparecido, Referenciado };
        Resultado resultado = Eliminado;
        int referencia = -1; // when Referenciado
    };

    // Deletes the row as the list showed it (its columns as listed), with its
    // deletion audit row, unless it has gone or a table names it now: both are
    // looked at again in the deletion's own transaction. A row changed since
    // it was listed is refused with ErroBD::FicheiroBloqueado, nothing
    // deleted.
    Eliminacao elimina(const QSqlRecord& listada) const;

    // Searches and filters of a window (supplier file, chart of headings):
    // the rows of the whole table that meet the filter, in its order, every
    // column.
    QList<QSqlRecord> listaFiltrada(const FiltroTabela& filtro) const;

private:
    const DescricaoTabela::Campo* campo(const QString& coluna) const;
    QString onde(const QVariantMap& chave, QVariantList& valores) const;
    QString textoCodigo(const QVariant& codigo) const;

    QSqlDatabase& db_;
    DescricaoTabela d_;
    ValoresSessao sessao_;

    // Numbered codes and the duplicate check before a save.
public:
    // The code proposed for a new row within the parent row given by ambito:
    // the highest numeric code there plus 1 ("1" when there is none), filled
    // with zeros to the table's digits; a longer number is not cut.
    QString proximoCodigo(const QVariantMap& ambito = {}) const;

    // Whether a row with the key (the code as it would be stored, and the
    // parent columns) is stored.
    bool existe(const QVariantMap& chave) const;
};
