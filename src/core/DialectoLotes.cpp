#include "core/Dialecto.h"

#include "core/Sql.h"

#include <QSqlQuery>

// A server's cursor: the query runs once, and its rows come a batch per
// round trip. Closed with the caller's transaction if a row's work fails.
void Dialecto::percorreEmLotes(QSqlDatabase& db, const QString& sql, int linhas,
                               const std::function<void(const QSqlQuery&)>& linha)
{
    Sql::executa(db, QStringLiteral("DECLARE lotes NO SCROLL CURSOR FOR ") + sql);
    const QString seguintes = QStringLiteral("FETCH FORWARD %1 FROM lotes").arg(linhas);
    for (bool mais = true; mais;) {
        QSqlQuery q = Sql::executa(db, seguintes);
        mais = false;
        while (q.next()) {
            mais = true;
            linha(q);
        }
    }
    Sql::executa(db, QStringLiteral("CLOSE lotes"));
}
