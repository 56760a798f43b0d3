#include "masterfiles/ConsultaRubrica.h"

#include "core/Sql.h"

namespace ConsultaRubrica {

std::optional<Rubrica> procura(QSqlDatabase& db, const QString& codigo)
{
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"),
        {codigo});
    if (!q.next())
        return std::nullopt;
    return Rubrica{Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2))};
}

} // namespace ConsultaRubrica
