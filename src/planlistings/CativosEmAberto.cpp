#include "planlistings/CativosEmAberto.h"

#include "ledger/Periodo.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/InstrucaoDirecta.h"
#include "core/TextosRepetidos.h"

namespace CativosEmAberto {

Cativos cativos(QSqlDatabase& db, const Criterios& criterios)
{
    if (!Periodo::eData(criterios.dataInicial) || !Periodo::eData(criterios.dataFinal))
        return {};
    // Only the period's rows are read: a date that is no real day, moved by
    // no days, comes out changed or Null.
    QString sql = QStringLiteral("SELECT data, rubrica, centrocusto, fornecedor, tipo, numero, valor FROM movfor "
                                 "WHERE situacao || '' = 'C' AND data >= ? AND data <= ? "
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
        sql += QStringLiteral(" AND ucase(trim(%1)) = ?").arg(QLatin1String(coluna));
        parametros << codigo;
    }
    sql += QStringLiteral(" ORDER BY data, rowid");

    Cativos r;
    // Straight on the engine's handle: Qt's path costs as much again as the
    // engine's own read of a long period.
    InstrucaoDirecta q(db, sql);
    for (const QVariant& p : parametros)
        q.liga(p);
    // The date and the codes repeat from row to row: each distinct text is
    // made once and the rows share it.
    TextosRepetidos textos;
    while (q.proxima())
        r.push_back({textos(q, 0), textos(q, 1), textos(q, 2), textos(q, 3), textos(q, 4), q.texto(5),
                     q.montante(6)});
    return r;
}

} // namespace CativosEmAberto
