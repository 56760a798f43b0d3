#include "budget/SeriesGrafico.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/SomasMes.h"
#include "core/Sql.h"

#include <QSqlQuery>
#include <QStringList>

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
        // Without regard to case as the column: the file engine's upper()
        // folds ASCII letters, as its NOCASE does.
        sql += QStringLiteral(" AND upper(trim(centrocusto)) = upper(CAST(? AS TEXT))");
        parametros << aparaBrancos(s.centro);
    }
    return sql;
}

// The month sums of a statement grouped by month and sign (the month's
// text, the sign, the sum) into elements 1 to 12.
MesesGrafico meses(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    std::array<Montante, 12> somas{};
    Sql::percorre(db, sql, parametros,
                  [&somas](const QSqlQuery& q) { SomasMes::soma(somas, q.value(0), q.value(2), q.value(1)); });
    MesesGrafico r{};
    std::copy(somas.begin(), somas.end(), r.begin() + 1);
    return r;
}

// Sums in thousands by month: each row's amount rounded to its thousandth as
// the amount type divides before its month adds it, the sign (a CASE on the
// row's kind, Null for a row that counts for nothing) grouped apart.
QString somasMilhares(const QString& sinal, const QString& tabela)
{
    return QStringLiteral("SELECT %1, %2, sum(%3) FROM %4 WHERE ")
        .arg(SomasMes::mesSql(QStringLiteral("data")), sinal, SomasMes::divididoSql(QStringLiteral("valor"), 1000),
             tabela);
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
    QVariantList parametros;
    const QString sql =
        somasMilhares(QStringLiteral("CASE tipo WHEN 'I' THEN 1 WHEN 'R' THEN 1 WHEN 'A' THEN -1 END"),
                      QStringLiteral("movplano"))
        + QStringLiteral("1 = 1") + condicoes(selecao, QStringLiteral("conta"), parametros)
        + QStringLiteral(" GROUP BY 1, 2");
    return meses(db, sql, parametros);
}

MesesGrafico MesesExecutado(QSqlDatabase& db, const SelecaoGrafico& selecao)
{
    QVariantList parametros;
    const QString sql = somasMilhares(QStringLiteral("CASE afecta WHEN '+' THEN 1 WHEN '-' THEN -1 END"),
                                      QStringLiteral("movfor"))
                        + SelecaoMovimentos::processadoOuCativo()
                        + condicoes(selecao, QStringLiteral("rubrica"), parametros) + QStringLiteral(" GROUP BY 1, 2");
    return meses(db, sql, parametros);
}
