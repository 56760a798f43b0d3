#pragma once

#include "core/Montante.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// A statement with positional parameters, ready for Sql::executa.
struct InstrucaoSQL {
    QString texto;
    QVariantList parametros;
};

// Statements over a list of field names and a list of values, both read
// from index 1 (element 0 is unused, as in CamposSQL and ValoresSQL). Every
// value is bound: amounts (Montante) as stored amounts, other numbers as they
// are (reals to four decimals), dates as "yyyy-mm-dd", texts unchanged, a
// yes/no as -1 or 0 (and so replaced in the caller's list); anything else is
// Null. A wrong table, field list or condition throws ErroBD (a bad call,
// whose text says what was wrong) and gives no statement.
InstrucaoSQL ConstroiInsertSQL(const QString& tabela, const QStringList& campos, QVariantList& valores);
// The condition ("WHERE [record]=?") is required: an update of every row is
// never built. Its own parameters follow the values.
InstrucaoSQL ConstroiUpdateSQL(const QString& tabela, const QStringList& campos, QVariantList& valores,
                               const QString& condicao, const QVariantList& parametrosCondicao = {});

// An amount as SQL writes numbers: "." as decimal point, no grouping, no
// trailing zeros ("1234.5", "-0.25", "100").
QString ValorParaSQL(Montante valor);

// A displayed amount read back with the regional separators of the sign-on
// state: "1.234,56" gives 1234.56; the leading number is read, 0 when none.
Montante TextoParaValor(const QString& texto);
