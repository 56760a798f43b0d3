#include "tables/ConsultaCambio.h"

#include "core/Sql.h"

namespace ConsultaCambio {

std::optional<Cambio> procura(QSqlDatabase& db, const QString& codigo)
{
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT CODIGO, DESCRICAO, VALOR FROM cambios WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"),
        {codigo});
    if (!q.next())
        return std::nullopt;
    return Cambio{Sql::texto(q.value(0)), Sql::texto(q.value(1)), Montante::daBD(q.value(2))};
}

} // namespace ConsultaCambio
