#include "tables/ConsultaCentroCusto.h"

#include "core/Sql.h"

namespace ConsultaCentroCusto {

std::optional<RegistoCentroCusto> procura(QSqlDatabase& db, const QString& codigo)
{
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT CODIGO, DESCRICAO, OBSERVA FROM centrocusto WHERE CODIGO = ? "
                                                  "ORDER BY CODIGO LIMIT 1"),
                               {codigo});
    if (!q.next())
        return std::nullopt;
    return RegistoCentroCusto{Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2))};
}

} // namespace ConsultaCentroCusto
