#include "budget/SeriesGrafico.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/InstrucaoDirecta.h"
#include "core/SomasMes.h"

#include <algorithm>

namespace {

// The heading and cost-centre conditions of a selection, with their values.
QString condicoes(const SelecaoGrafico& s, const QString& colunaConta, QVariantList& parametros)
{
    QString sql;
    if (!s.todasRubricas) {
        sql += QStringLiteral(" AND %1 = ?").arg(colunaConta);
        parametros << aparaBrancos(s.conta);
    }
    if (!s.todosCentros) {
        // Without regard to case as the column compares: lower() folds every
        // letter on both engines (SemCaixa), as NOCASE and citext do.
        sql += QStringLiteral(" AND lower(trim(centrocusto)) = lower(CAST(? AS TEXT))");
        parametros << aparaBrancos(s.centro);
    }
    return sql;
}

// The twelve sums of somames() into elements 1 to 12, their text read in
// place on the engine's handle.
MesesGrafico meses(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    MesesGrafico r{};
    InstrucaoDirecta::percorre(db, sql, parametros, [&r](const InstrucaoDirecta& q) {
        const std::array<Montante, 12> somas = leSomasMes(q.bytes(0));
        std::copy(somas.begin(), somas.end(), r.begin() + 1);
    });
    return r;
}

} // namespace

QString SelecaoGrafico::titulo() const
{
    QString t = todasRubricas ? QStringLiteral("Todas as Rúbricas ") : QStringLiteral("Rúbrica: ") + conta;
    t += todosCentros ? QStringLiteral(", Todos os C.Custo") : QStringLiteral(", C.Custo: ") + centro;
    return t;
}

MesesGrafico MesesOrcamentado(QSqlDatabase& db, const SelecaoGrafico& selecao)
{
    // One pass in the engine: somamesdata rounds each row's thousandth through
    // the amount type before its month adds it.
    QVariantList parametros;
    const QString sql = QStringLiteral("SELECT somamesdata(data, CASE tipo "
                                       "WHEN 'I' THEN valor WHEN 'R' THEN valor WHEN 'A' THEN -valor END, 1000) "
                                       "FROM movplano WHERE 1 = 1")
                        + condicoes(selecao, QStringLiteral("conta"), parametros);
    return meses(db, sql, parametros);
}

MesesGrafico MesesExecutado(QSqlDatabase& db, const SelecaoGrafico& selecao)
{
    QVariantList parametros;
    const QString sql = QStringLiteral("SELECT somamesdata(data, CASE afecta "
                                       "WHEN '+' THEN valor WHEN '-' THEN -valor END, 1000) "
                                       "FROM movfor WHERE ")
                        + SelecaoMovimentos::processadoOuCativo()
                        + condicoes(selecao, QStringLiteral("rubrica"), parametros);
    return meses(db, sql, parametros);
}
