#pragma once

#include "core/InstrucaoSQL.h"
#include "core/Montante.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Statements over a list of field names and a list of values, both read
// from index 1 (element 0 is unused, as in CamposSQL and ValoresSQL). Every
// value is bound as InstrucaoSQL::parametro says. A wrong table, field list,
// condition or value (a real) throws ErroBD (a bad call, whose text says what
// was wrong) and gives no statement; the caller's list is then left as it was.
InstrucaoSQL ConstroiInsertSQL(const QString& tabela, const QStringList& campos, QVariantList& valores);
// The condition ("WHERE record=?") is required: an update of every row is
// never built. Its own parameters follow the values.
InstrucaoSQL ConstroiUpdateSQL(const QString& tabela, const QStringList& campos, QVariantList& valores,
                               const QString& condicao, const QVariantList& parametrosCondicao = {});

// An amount as SQL writes numbers: "." as decimal point, no grouping, no
// trailing zeros ("1234.5", "-0.25", "100").
QString ValorParaSQL(Montante valor);

// A displayed amount read back with the regional separators of the sign-on
// state: "1.234,56" gives 1234.56; the leading number is read, 0 when none.
Montante TextoParaValor(const QString& texto);
