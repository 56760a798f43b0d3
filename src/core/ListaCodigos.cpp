/*
 * Reads a table's codes and descriptions into a vector, sorted by the database.
 */
#include "core/ListaCodigos.h"

#include "core/Sql.h"

std::vector<RegistoCodigo> listaCodigos(QSqlDatabase& db, const QString& tabela)
{
    // A table name cannot be bound as a value, so it is checked before it is written into the
    // statement.
    Sql::exigeIdentificador(tabela);
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT CODIGO, DESCRICAO FROM %1 ORDER BY CODIGO").arg(tabela));
    std::vector<RegistoCodigo> r;
    while (q.next())
        r.push_back({Sql::texto(q.value(0)), Sql::texto(q.value(1))});
    return r;
}
