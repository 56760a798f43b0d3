/*
 * Reads a stored requisition's item lines into memory in a single query, one Linha for each row,
 * sorted by the database.
 */
#include "requisitions/LinhasRequisicao.h"

#include "core/Sql.h"

#include <QSqlQuery>

namespace LinhasRequisicao {

QList<Linha> le(QSqlDatabase& db, const QString& numero)
{
    QList<Linha> linhas;
    Sql::percorre(db,
                  QStringLiteral("SELECT numordem, Descricao, Quantidade, Preco, Totlin, taxaiva, ValIva FROM linreq "
                                 "WHERE Numero = ? ORDER BY numordem"),
                  {numero}, [&](const QSqlQuery& q) {
                      // Filled by position: the SELECT's columns, these indexes and the fields of
                      // Linha must keep one order, since five of them are amounts and a swap would
                      // still compile.
                      linhas.append({Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::montante(q.value(2)),
                                     Sql::montante(q.value(3)), Sql::montante(q.value(4)), Sql::montante(q.value(5)),
                                     Sql::montante(q.value(6))});
                  });
    return linhas;
}

} // namespace LinhasRequisicao
