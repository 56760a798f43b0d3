#include "reports/DiarioOrdenados.h"

#include "reports/Periodo.h"

#include "core/Brancos.h"
#include "core/InstrucaoDirecta.h"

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
    // Straight on the engine's handle: Qt's path costs as much again as the
    // engine's own read of a long period.
    InstrucaoDirecta q(db, sql);
    for (const QVariant& p : parametros)
        q.liga(p);
    while (q.proxima()) {
        Lancamento& l = r.emplace_back();
        l.data = q.texto(0);
        l.rubrica = q.texto(1);
        l.centroCusto = q.texto(2);
        if (!q.nulo(3))
            l.folha = q.texto(3);
        if (!q.nulo(4))
            l.valor = q.montante(4);
    }
    return r;
}

} // namespace DiarioOrdenados
