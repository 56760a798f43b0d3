#include "reports/DiarioOrdenados.h"

#include "reports/Periodo.h"

#include "core/Brancos.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace DiarioOrdenados {

std::vector<Lancamento> lancamentos(QSqlDatabase& db, const Criterios& criterios)
{
    if (!Periodo::eData(criterios.dataInicial) || !Periodo::eData(criterios.dataFinal))
        return {};
    // Only the period's rows are read: a date that is no real day, moved by
    // no days, comes out changed or Null.
    QString sql = QStringLiteral("SELECT data, rubrica, centrocusto, folhanum, valor FROM movfor "
                                 "WHERE natureza = 'O' AND data >= ? AND data <= ? "
                                 "AND date(data, '+0 days') = data");
    QVariantList parametros{criterios.dataInicial, criterios.dataFinal};
    const QString rubrica = aparaBrancos(criterios.rubrica).toUpper();
    if (!rubrica.isEmpty()) {
        sql += QStringLiteral(" AND ucase(trim(rubrica)) = ?");
        parametros << rubrica;
    }
    const QString centro = aparaBrancos(criterios.centroCusto).toUpper();
    if (!centro.isEmpty()) {
        sql += QStringLiteral(" AND ucase(trim(centrocusto)) = ?");
        parametros << centro;
    }
    sql += QStringLiteral(" ORDER BY data, rowid");

    std::vector<Lancamento> r;
    Sql::percorre(db, sql, parametros, [&](const QSqlQuery& q) {
        const QString data = Sql::texto(q.value(0));
        Lancamento l;
        l.data = data;
        l.rubrica = Sql::texto(q.value(1));
        l.centroCusto = Sql::texto(q.value(2));
        if (!q.value(3).isNull())
            l.folha = Sql::texto(q.value(3));
        if (!q.value(4).isNull())
            l.valor = Sql::montante(q.value(4));
        r.push_back(std::move(l));
    });
    return r;
}

} // namespace DiarioOrdenados
