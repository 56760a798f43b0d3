#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

// Statements with bound parameters only: no value is ever joined into the
// statement text. Every failure throws ErroBD.
//
// Part of the binding layer: binding values and reading rows use each
// engine's own calls where Qt's path would cost; the statements themselves
// are the same on both, and what differs is the dialect's (Dialecto).
namespace Sql {

// The values bound to one call, seen where they are: a list, or a braced
// list of values written in the call, for which no list is made (a write
// run row after row pays for none). A view for the call only: never kept.
class Parametros {
public:
    Parametros() = default;
    Parametros(const QVariantList& l) : v_(l.constData(), std::size_t(l.size())) {}
    Parametros(std::initializer_list<QVariant> l) : v_(l.begin(), l.size()) {}

    qsizetype size() const { return qsizetype(v_.size()); }
    bool isEmpty() const { return v_.empty(); }
    const QVariant& operator[](qsizetype i) const { return v_[std::size_t(i)]; }
    const QVariant* begin() const { return v_.data(); }
    const QVariant* end() const { return v_.data() + v_.size(); }

private:
    std::span<const QVariant> v_;
};

// The form in which a value is bound: an amount as its integer count, any
// other value as it is (the driver would bind an amount as an empty text).
QVariant paraLigar(const QVariant& valor);

// Prepares and runs a statement with positional parameters ("?"). The
// connection keeps the prepared statement (PreparadasLigacao; on a server
// libpq's own, InstrucaoDirecta), so a text run again is not prepared again. A query that gives rows is the caller's alone:
// running the same text meanwhile, even while reading it, prepares another.
QSqlQuery executa(QSqlDatabase& db, const QString& sql, Parametros parametros = {});

// Statements without values and without rows, run in turn as one: on a
// server in one round trip (one text, which the server stops at the first
// that fails), on a file one after another. Throws the first failure's
// ErroBD. Meant inside a transaction, whose failed statements the caller
// undoes (to a savepoint) as after any other.
void executaJuntas(QSqlDatabase& db, const QStringList& instrucoes);

// First column of the first row; an invalid QVariant when there is no row.
QVariant valor(QSqlDatabase& db, const QString& sql, Parametros parametros = {});

// Runs a statement that gives rows and hands each row to `linha`, then gives
// the statement back to the connection reset: no statement stays active after
// the call (an active one would keep its read snapshot of the file). An
// exception from `linha` leaves through, the statement finalized.
void percorre(QSqlDatabase& db, const QString& sql, Parametros parametros,
              const std::function<void(const QSqlQuery&)>& linha);

// True when the statement gives at least one row.
bool existe(QSqlDatabase& db, const QString& sql, Parametros parametros = {});

// Null-safe reads: Null text reads as "", a Null number as 0.
QString texto(const QVariant& v);
qint64 inteiro(const QVariant& v);
Montante montante(const QVariant& v);
bool sim(const QVariant& v); // yes/no fields: yes when not 0

// A LIKE pattern that finds the user's text literally: "%", "_" and "\" are
// escaped with "\" (write the statement with ESCAPE '\'). The caller adds the
// wildcards around the result.
QString escapaLike(const QString& texto);

// True when the name is a plain identifier (letters, digits and "_", not
// starting with a digit): the only names a statement may be built with.
bool identificadorValido(const QString& nome);
// Throws ErroBD::ChamadaInvalida, naming it, when the name is not one.
void exigeIdentificador(const QString& nome);

// Bounds of the index range that holds every code beginning with the prefix:
// "campo >= first AND campo < second" reads only those rows, through the index.
std::pair<QString, QString> faixaPrefixo(const QString& prefixo);

} // namespace Sql
