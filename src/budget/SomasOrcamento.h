#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

// The budget and commitment sums of reports and printed notes. The group of a
// heading code is its characters 1 to 8, its alínea characters 17 and 18
// ("01.01.01.010101.A"); a code shorter than 17 characters has an empty
// alínea. A movement type is the first character of movplano.tipo,
// upper-cased, compared exactly with the type asked for. An open commitment
// is a requisition ("RE") or manual commitment in situation "C", unless it is
// a requisition commitment that a ligacao row names. Amounts add as stored
// (no sign). Each sum only reads and throws ErroBD when it cannot; the forms
// without a connection read through the shared read connection to BaseDados.

// Budget movements of one type whose alínea, trimmed and upper-cased, is the
// alínea given, trimmed and upper-cased (blank: codes blank there).
Montante OrcamentoAlinea(QSqlDatabase& db, const QString& alinea, const QString& tipo);
Montante OrcamentoAlinea(const QString& alinea, const QString& tipo);

// Budget movements of one type in a group, of codes of 17 or more characters,
// of the alínea given (blank: every alínea); group and alínea trimmed and
// upper-cased on both sides.
Montante OrcamentoAlineaConta(QSqlDatabase& db, const QString& grupo, const QString& alinea, const QString& tipo);
Montante OrcamentoAlineaConta(const QString& grupo, const QString& alinea, const QString& tipo);

// Budget movements of exactly this heading, of one type, or without a type
// the allocation I + R - A; blank cost centre: every cost centre.
Montante OrcamentoRubrica(QSqlDatabase& db, const QString& rubrica, const std::optional<QString>& tipo,
                          const QString& centro);
Montante OrcamentoRubrica(const QString& rubrica, const std::optional<QString>& tipo, const QString& centro);

// The same sum with the type always given.
Montante OrcamentoConta(QSqlDatabase& db, const QString& rubrica, const QString& tipo, const QString& centro);
Montante OrcamentoConta(const QString& rubrica, const QString& tipo, const QString& centro);

// Open commitments dated in the window (both bounds included, dates compared
// as text) whose alínea, trimmed and upper-cased, is the one given.
Montante CativosAlinea(QSqlDatabase& db, const QString& alinea, const QString& dataInicial,
                       const QString& dataFinal);
Montante CativosAlinea(const QString& alinea, const QString& dataInicial, const QString& dataFinal);

// Open commitments dated in the window, in a group, of codes of 17 or more
// characters, of the alínea given (blank: every alínea); group and alínea
// trimmed and compared with regard to case.
Montante CativosAlineaConta(QSqlDatabase& db, const QString& grupo, const QString& alinea,
                            const QString& dataInicial, const QString& dataFinal);
Montante CativosAlineaConta(const QString& grupo, const QString& alinea, const QString& dataInicial,
                            const QString& dataFinal);

// Open commitments of exactly this heading dated in the window; blank cost
// centre: every cost centre.
Montante CativosRubrica(QSqlDatabase& db, const QString& rubrica, const QString& dataInicial,
                        const QString& dataFinal, const QString& centro);
Montante CativosRubrica(const QString& rubrica, const QString& dataInicial, const QString& dataFinal,
                        const QString& centro);

// True when the query has no rows; its position is kept. Throws ErroBD for a
// query that is not an active selection.
bool RecordsetVazio(QSqlQuery& recordset);
