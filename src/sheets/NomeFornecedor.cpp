#include "sheets/NomeFornecedor.h"

#include "core/Sql.h"

std::optional<QString> nomeFornecedor(QSqlDatabase& db, const QString& codigo)
{
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT NOME FROM fornecedor WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"), {codigo});
    if (!q.next())
        return std::nullopt;
    return Sql::texto(q.value(0));
}
