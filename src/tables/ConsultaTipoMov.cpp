#include "tables/ConsultaTipoMov.h"

#include "core/Sql.h"

namespace ConsultaTipoMov {

std::optional<RegistoTipoMov> procura(QSqlDatabase& db, const QString& codigo)
{
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT CODIGO, DESCRICAO, AFECTAFOR FROM tiposmov WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"),
        {codigo});
    if (!q.next())
        return std::nullopt;
    return RegistoTipoMov{Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2))};
}

} // namespace ConsultaTipoMov
