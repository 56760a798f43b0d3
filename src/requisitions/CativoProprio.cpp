/*
 * Reads and deletes the commitment rows of a requisition in a given year, as long as the
 * requisition is marked as committed. Reading and both forms of deletion share one condition, so
 * they agree on which rows belong to it.
 */
#include "requisitions/CativoProprio.h"

#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace CativoProprio {

namespace {

    // The rows of a marked requisition: its number, its year.
    const QString Condicao = QStringLiteral(
        "FROM movfor WHERE tipo = 'RE' AND numero = ? AND substr(data, 1, 4) = ? "
        "AND EXISTS (SELECT 1 FROM movreq WHERE Numero = ? AND geroutipo IS NOT NULL)");

} // namespace

// Of several matching rows the one with the lowest record is returned. The number is bound twice,
// for the row and for the requisition's mark, with the year between them.
std::optional<Cativo> le(QSqlDatabase& db, const QString& numero, const QString& ano)
{
    std::optional<Cativo> c;
    Sql::percorre(db,
                  QStringLiteral("SELECT record, rubrica, valor ") + Condicao
                      + QStringLiteral(" ORDER BY record LIMIT 1"),
                  {numero, ano, numero}, [&](const QSqlQuery& q) {
                      c = Cativo{Sql::inteiro(q.value(0)), Sql::texto(q.value(1)), Sql::montante(q.value(2))};
                  });
    return c;
}

// Takes out all the matching rows, not just the one le returns. It must run while the mark in
// movreq is still there: once that is cleared, the condition matches nothing.
void elimina(QSqlDatabase& db, const QString& numero, const QString& ano)
{
    Sql::executa(db, QStringLiteral("DELETE ") + Condicao, {numero, ano, numero});
}

void elimina(LeiturasJuntas& escritas, const QString& numero, const QString& ano)
{
    // The deletion happens when the batch runs, so the order within the batch matters for the mark
    // too.
    escritas.junta(QStringLiteral("DELETE ") + Condicao, {numero, ano, numero});
}

} // namespace CativoProprio
