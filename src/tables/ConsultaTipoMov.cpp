/*
 * Looks up one movement type by code, on its own or joined to other reads. Both forms end in the
 * same statement, whose columns are read by position into the record.
 */
#include "tables/ConsultaTipoMov.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

namespace ConsultaTipoMov {

std::optional<RegistoTipoMov> procura(QSqlDatabase& db, const QString& codigo)
{
    return LeiturasJuntas::sozinha(db, std::optional<RegistoTipoMov>(), [&](LeiturasJuntas& juntas, auto& r) {
        procura(juntas, codigo, r);
    });
}

void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<RegistoTipoMov>& encontrado)
{
    // Reset before joining, so that a code without a row ends as nullopt even when the caller
    // reuses the variable.
    encontrado.reset();
    const QString sql =
        QStringLiteral("SELECT CODIGO, DESCRICAO, AFECTAFOR FROM tiposmov WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1");
    juntas.junta(sql, {codigo}, [&encontrado](const InstrucaoDirecta& q) {
        encontrado = RegistoTipoMov{Sql::texto(q.valor(0)), Sql::texto(q.valor(1)), Sql::texto(q.valor(2))};
    });
}

} // namespace ConsultaTipoMov
