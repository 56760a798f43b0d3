#include "planlistings/DiarioOrdenados.h"

#include "ledger/Periodo.h"

#include "core/Brancos.h"
#include "core/InstrucaoDirecta.h"
#include "core/TextosRepetidos.h"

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
    // The date, heading, cost centre and sheet repeat from row to row: each
    // distinct text is made once and the rows share it.
    TextosRepetidos textos;
    while (q.proxima()) {
        Lancamento& l = r.emplace_back();
        l.data = textos(q, 0);
        l.rubrica = textos(q, 1);
        l.centroCusto = textos(q, 2);
        if (!q.nulo(3))
            l.folha = textos(q, 3);
        if (!q.nulo(4))
            l.valor = q.montante(4);
    }
    return r;
}

} // namespace DiarioOrdenados
