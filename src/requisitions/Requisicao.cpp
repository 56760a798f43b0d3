/*
 * Reads one purchase requisition from movreq by number and turns the row into a value; the same
 * conversion serves rows that other callers have read.
 */
#include "requisitions/Requisicao.h"

#include "core/Sql.h"

#include <QSqlQuery>

std::optional<Requisicao> Requisicao::le(QSqlDatabase& db, const QString& numero)
{
    std::optional<Requisicao> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT Numero, Data, Fornecedor, Para, impa, impb, Observa, Valor, valoriva, "
                                 "valtotal, geroutipo FROM movreq WHERE Numero = ? LIMIT 1"),
                  {numero}, [&](const QSqlQuery& q) { r = de(q.record()); });
    return r;
}

Requisicao Requisicao::de(const QSqlRecord& r)
{
    auto v = [&](const char* campo) { return r.value(QLatin1String(campo)); };
    // Filled by position, so the order must follow the struct's fields: two texts swapped here
    // would still compile. Any geroutipo that is not Null counts as committed, whatever it holds.
    return Requisicao{Sql::texto(v("Numero")),     Sql::texto(v("Data")),      Sql::texto(v("Fornecedor")),
                      Sql::texto(v("Para")),       Sql::texto(v("impa")),      Sql::texto(v("impb")),
                      Sql::texto(v("Observa")),    Sql::montante(v("Valor")),  Sql::montante(v("valoriva")),
                      Sql::montante(v("valtotal")), !v("geroutipo").isNull()};
}
