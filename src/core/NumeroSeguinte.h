#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>

// The next number of a numbered code (sheets, requisitions, receipts): one
// more than the highest code of the column that is made only of digits,
// blanks around it aside. A code holding any other character is left out, so
// the number given never falls back on one that exists. nullopt when no code
// of the column is a number. The table and column are the caller's own
// names, never a user's text.
std::optional<qint64> numeroSeguinte(QSqlDatabase& db, const QString& tabela, const QString& coluna);

// The same among the rows whose columns hold the given values (column name ->
// value, bound; the names are the caller's own): codes numbered within a
// parent row.
std::optional<qint64> numeroSeguinte(QSqlDatabase& db, const QString& tabela, const QString& coluna,
                                     const QVariantMap& ambito);

// The next number of a column whose numbers have at most `algarismos`
// digits: as above, 1 when there is none yet. Throws ErroBD when the next
// one does not fit, saying there are no more numbers of `nome` ("folha",
// "requisição").
qint64 numeroSeguinteAte(QSqlDatabase& db, const QString& tabela, const QString& coluna, int algarismos,
                         const QString& nome);
