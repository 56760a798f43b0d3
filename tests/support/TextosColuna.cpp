/*
 * Gathers a query's first column into a list, one callback per row from Sql::percorre.
 */
#include "TextosColuna.h"

#include "core/Sql.h"

#include <QSqlQuery>

QStringList textosColuna(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    QStringList r;
    Sql::percorre(db, sql, parametros, [&r](const QSqlQuery& q) { r << Sql::texto(q.value(0)); });
    return r;
}
