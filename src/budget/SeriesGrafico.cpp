#include "budget/SeriesGrafico.h"

#include "core/Brancos.h"
#include "core/Sql.h"

#include <QSqlQuery>
#include <QStringList>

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
        sql += QStringLiteral(" AND ucase(trim(centrocusto)) = ?");
        parametros << aparaBrancos(s.centro).toUpper();
    }
    return sql;
}

// The twelve sums of somames() into elements 1 to 12.
MesesGrafico meses(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    MesesGrafico r{};
    Sql::percorre(db, sql, parametros, [&r](const QSqlQuery& q) {
        const QStringList partes = Sql::texto(q.value(0)).split(u',');
        for (int m = 1; m <= 12 && m <= partes.size(); ++m)
            r[size_t(m)] = Montante::deBruto(partes[m - 1].toLongLong());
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
    // One pass in the engine: each row's thousandth is rounded by the amount
    // type (divmontante) before the month adds it.
    QVariantList parametros;
    const QString sql = QStringLiteral("SELECT somames(substr(data, 6, 2), CASE ucase(tipo) "
                                       "WHEN 'I' THEN divmontante(valor, 1000) WHEN 'R' THEN divmontante(valor, 1000) "
                                       "WHEN 'A' THEN -divmontante(valor, 1000) END) "
                                       "FROM movplano WHERE 1")
                        + condicoes(selecao, QStringLiteral("conta"), parametros);
    return meses(db, sql, parametros);
}

MesesGrafico MesesExecutado(QSqlDatabase& db, const SelecaoGrafico& selecao)
{
    QVariantList parametros;
    const QString sql = QStringLiteral("SELECT somames(substr(data, 6, 2), CASE afecta "
                                       "WHEN '+' THEN divmontante(valor, 1000) WHEN '-' THEN -divmontante(valor, 1000) "
                                       "END) FROM movfor WHERE situacao COLLATE BINARY IN ('P', 'C')")
                        + condicoes(selecao, QStringLiteral("rubrica"), parametros);
    return meses(db, sql, parametros);
}
