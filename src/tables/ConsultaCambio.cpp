/*
 * Looks up one exchange rate by code. The form that takes a database wraps the joining form in
 * LeiturasJuntas::sozinha, so both use the same statement and the same reading of its columns.
 */
#include "tables/ConsultaCambio.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

namespace ConsultaCambio {

std::optional<Cambio> procura(QSqlDatabase& db, const QString& codigo)
{
    return LeiturasJuntas::sozinha(db, std::optional<Cambio>(), [&](LeiturasJuntas& juntas, auto& r) {
        procura(juntas, codigo, r);
    });
}

void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<Cambio>& encontrado)
{
    // Cleared at once, since the callback assigns only from a row: an unknown code must not leave
    // an earlier answer standing.
    encontrado.reset();
    const QString sql =
        QStringLiteral("SELECT CODIGO, DESCRICAO, VALOR FROM cambios WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1");
    juntas.junta(sql, {codigo}, [&encontrado](const InstrucaoDirecta& q) {
        encontrado = Cambio{Sql::texto(q.valor(0)), Sql::texto(q.valor(1)), Montante::daBD(q.valor(2))};
    });
}

} // namespace ConsultaCambio
