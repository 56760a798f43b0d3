/*
 * Looks up one heading of plano by its code; the form that takes a database runs the joined form
 * alone, so both share one statement.
 */
#include "masterfiles/ConsultaRubrica.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

namespace ConsultaRubrica {

std::optional<Rubrica> procura(QSqlDatabase& db, const QString& codigo)
{
    return LeiturasJuntas::sozinha(db, std::optional<Rubrica>(), [&](LeiturasJuntas& juntas, auto& r) {
        procura(juntas, codigo, r);
    });
}

void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<Rubrica>& encontrado)
{
    // Emptied first, so that a code without a row leaves nullopt and not an earlier answer.
    encontrado.reset();
    const QString sql =
        QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1");
    juntas.junta(sql, {codigo}, [&encontrado](const InstrucaoDirecta& q) {
        encontrado = Rubrica{Sql::texto(q.valor(0)), Sql::texto(q.valor(1)), Sql::texto(q.valor(2))};
    });
}

} // namespace ConsultaRubrica
