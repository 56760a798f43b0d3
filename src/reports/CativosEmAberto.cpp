/*
 * Lists the movfor rows whose situacao is exactly 'C', dated within a period and not ruled out by
 * the condition from SelecaoMovimentos, in date order. The statement grows together with its list
 * of bound values, which must keep the order of the "?" marks, and is then read in one pass. A
 * bound that is not a date gives an empty list, not an error.
 */
#include "reports/CativosEmAberto.h"

#include "reports/Periodo.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace CativosEmAberto {

std::vector<Cativo> cativos(QSqlDatabase& db, const Criterios& criterios)
{
    if (!Periodo::eData(criterios.dataInicial) || !Periodo::eData(criterios.dataFinal))
        return {};
    // Only the period's rows are read: a date that is no real day, moved by
    // no days, comes out changed or Null.
    QString sql = QStringLiteral("SELECT data, rubrica, centrocusto, fornecedor, tipo, numero, valor FROM movfor "
                                 "WHERE situacao = 'C' COLLATE BINARY AND data >= ? AND data <= ? "
                                 "AND date(data, '+0 days') = data AND NOT %1")
                      .arg(SelecaoMovimentos::ligado());
    QVariantList parametros{criterios.dataInicial, criterios.dataFinal};
    const std::pair<const char*, const QString*> codigos[] = {
        {"rubrica", &criterios.rubrica},
        {"centrocusto", &criterios.centroCusto},
        {"fornecedor", &criterios.fornecedor},
    };
    for (const auto& [coluna, valor] : codigos) {
        const QString codigo = aparaBrancos(*valor).toUpper();
        if (codigo.isEmpty())
            continue;
        // Both sides are trimmed and put in capitals, so " ab1 " finds a row stored as "AB1". The
        // column name comes from the fixed table above; only the code is bound.
        sql += QStringLiteral(" AND ucase(trim(%1)) = ?").arg(QLatin1String(coluna));
        parametros << codigo;
    }
    sql += QStringLiteral(" ORDER BY data, rowid");

    std::vector<Cativo> r;
    Sql::percorre(db, sql, parametros, [&](const QSqlQuery& q) {
        const QString data = Sql::texto(q.value(0));
        r.push_back({data, Sql::texto(q.value(1)), Sql::texto(q.value(2)), Sql::texto(q.value(3)),
                     Sql::texto(q.value(4)), Sql::texto(q.value(5)), Sql::montante(q.value(6))});
    });
    return r;
}

} // namespace CativosEmAberto
