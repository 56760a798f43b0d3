#include "requisitions/Requisicao.h"

#include "core/Sql.h"

#include <QSqlQuery>

std::optional<Requisicao> Requisicao::le(QSqlDatabase& db, const QString& numero)
{
    std::optional<Requisicao> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT Numero, Data, Fornecedor, Para, impa, impb, Observa, Valor, valoriva, "
                                 "valtotal, geroutipo FROM movreq WHERE Numero = ? LIMIT 1"),
                  {numero}, [&](const QSqlQuery& q) {
                      r = Requisicao{Sql::texto(q.value(0)),     Sql::texto(q.value(1)),   Sql::texto(q.value(2)),
                                     Sql::texto(q.value(3)),     Sql::texto(q.value(4)),   Sql::texto(q.value(5)),
                                     Sql::texto(q.value(6)),     Sql::montante(q.value(7)), Sql::montante(q.value(8)),
                                     Sql::montante(q.value(9)), !q.value(10).isNull()};
                  });
    return r;
}
