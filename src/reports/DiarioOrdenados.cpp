#include "reports/DiarioOrdenados.h"

#include "reports/Periodo.h"

#include "core/Brancos.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace DiarioOrdenados {

std::vector<Lancamento> lancamentos(QSqlDatabase& db, const Criterios& criterios)
{
    // The bounds narrow the read; the period still checks each date.
    QString sql = QStringLiteral("SELECT data, rubrica, centrocusto, folhanum, valor FROM movfor "
                                 "WHERE natureza = 'O' AND data >= ? AND data <= ?");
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

    Periodo periodo(criterios.dataInicial, criterios.dataFinal);
    std::vector<Lancamento> r;
    Sql::percorre(db, sql, parametros, [&](const QSqlQuery& q) {
        const QString data = Sql::texto(q.value(0));
        if (!periodo.contem(data))
            return;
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
