#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

// Executed and paid sums over a window of document dates (both bounds
// included, dates compared as text). A processed row (situation "P") adds its
// amount signed: a salary posting ("OR") adds, otherwise "+" adds, "-"
// subtracts and any other sign adds nothing; situation, type and sign compare
// exactly as stored. Executed leaves out a requisition commitment that a
// ligacao row names; paid takes only rows whose posting-notice number holds
// more than blanks, linked or not. Group (characters 1 to 8) and alínea
// (characters 17 and 18) as for the budget sums. Each sum only reads and
// throws ErroBD when it cannot; the forms without a connection read through
// the shared read connection to BaseDados.

// Exactly this heading; blank cost centre: every cost centre.
Montante DespesaRubrica(QSqlDatabase& db, const QString& rubrica, const QString& dataInicial,
                        const QString& dataFinal, const QString& centro);
Montante DespesaRubrica(const QString& rubrica, const QString& dataInicial, const QString& dataFinal,
                        const QString& centro);
Montante PagoRubrica(QSqlDatabase& db, const QString& rubrica, const QString& dataInicial, const QString& dataFinal,
                     const QString& centro);
Montante PagoRubrica(const QString& rubrica, const QString& dataInicial, const QString& dataFinal,
                     const QString& centro);

// One alínea over every heading: executed compares the trimmed alínea with
// regard to case, paid trimmed and upper-cased.
Montante DespesaAlinea(QSqlDatabase& db, const QString& alinea, const QString& dataInicial,
                       const QString& dataFinal);
Montante DespesaAlinea(const QString& alinea, const QString& dataInicial, const QString& dataFinal);
Montante PagoAlinea(QSqlDatabase& db, const QString& alinea, const QString& dataInicial, const QString& dataFinal);
Montante PagoAlinea(const QString& alinea, const QString& dataInicial, const QString& dataFinal);

// One alínea (blank: every alínea) within a group, codes of 17 or more
// characters: executed compares group and alínea trimmed with regard to case,
// paid trimmed and upper-cased.
Montante DespesaAlineaConta(QSqlDatabase& db, const QString& grupo, const QString& alinea,
                            const QString& dataInicial, const QString& dataFinal);
Montante DespesaAlineaConta(const QString& grupo, const QString& alinea, const QString& dataInicial,
                            const QString& dataFinal);
Montante PagoAlineaConta(QSqlDatabase& db, const QString& grupo, const QString& alinea, const QString& dataInicial,
                         const QString& dataFinal);
Montante PagoAlineaConta(const QString& grupo, const QString& alinea, const QString& dataInicial,
                         const QString& dataFinal);
