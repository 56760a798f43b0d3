/*
 * Looks up one cost centre by code, alone or among other joined reads. The database form hands the
 * work to the joining form, so the statement and the column order are written once.
 */
#include "tables/ConsultaCentroCusto.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

namespace ConsultaCentroCusto {

std::optional<RegistoCentroCusto> procura(QSqlDatabase& db, const QString& codigo)
{
    return LeiturasJuntas::sozinha(db, std::optional<RegistoCentroCusto>(), [&](LeiturasJuntas& juntas, auto& r) {
        procura(juntas, codigo, r);
    });
}

void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<RegistoCentroCusto>& encontrado)
{
    encontrado.reset();
    const QString sql = QStringLiteral("SELECT CODIGO, DESCRICAO, OBSERVA FROM centrocusto WHERE CODIGO = ? "
                                       "ORDER BY CODIGO LIMIT 1");
    // The callback keeps a reference to `encontrado`, so the caller's variable must live until the
    // joined reads have run. LIMIT 1 means it has no second row to deal with.
    juntas.junta(sql, {codigo}, [&encontrado](const InstrucaoDirecta& q) {
        encontrado = RegistoCentroCusto{Sql::texto(q.valor(0)), Sql::texto(q.valor(1)), Sql::texto(q.valor(2))};
    });
}

} // namespace ConsultaCentroCusto
