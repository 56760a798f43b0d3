/*
 * Reads the chart's movement headings, either all of them or those matching parts of title and
 * code. Both queries start from Colunas and go through the local le, which relies on its column
 * order. filtra adds one condition and one bound value per part given, then sorts by title in
 * memory.
 */
#include "budget/RubricasMovimento.h"

#include "core/Brancos.h"
#include "core/ColacaoPortuguesa.h"
#include "core/Sql.h"

#include <QLocale>
#include <QSqlQuery>

#include <algorithm>

namespace RubricasMovimento {

namespace {

    QList<ConsultaRubrica::Rubrica> le(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
    {
        QList<ConsultaRubrica::Rubrica> r;
        Sql::percorre(db, sql, parametros, [&r](const QSqlQuery& q) {
            r.append({Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2))});
        });
        return r;
    }

    const QString Colunas =
        QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano WHERE ") + ConsultaRubrica::CondicaoMovimento;

} // namespace

QList<ConsultaRubrica::Rubrica> todas(QSqlDatabase& db)
{
    return le(db, Colunas + QStringLiteral(" ORDER BY CODIGO"), {ConsultaRubrica::Movimento});
}

QList<ConsultaRubrica::Rubrica> filtra(QSqlDatabase& db, const QString& titulo, const QString& codigo)
{
    QString sql = Colunas;
    // The movement type is bound first because its condition opens the WHERE clause; later values
    // must follow the order in which conditions are appended.
    QVariantList parametros{ConsultaRubrica::Movimento};
    const QString c = aparaBrancos(codigo);
    const QString t = aparaBrancos(titulo);
    if (!c.isEmpty()) {
        sql += QStringLiteral(" AND ucase(CODIGO) LIKE ucase(?) ESCAPE '\\'");
        // escapaLike works on the typed part only, so the outer % signs remain wildcards.
        parametros << QStringLiteral("%") + Sql::escapaLike(c) + QStringLiteral("%");
    }
    if (!t.isEmpty()) {
        sql += QStringLiteral(" AND ucase(TITULO) LIKE ucase(?) ESCAPE '\\'");
        parametros << QStringLiteral("%") + Sql::escapaLike(t) + QStringLiteral("%");
    }
    QList<ConsultaRubrica::Rubrica> r = le(db, sql + QStringLiteral(" ORDER BY CODIGO"), parametros);
    // The sort must be stable: headings with equal titles then keep the code order the query gave
    // them.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        return ColacaoPortuguesa().compare(a.titulo, b.titulo) < 0;
    });
    return r;
}

} // namespace RubricasMovimento
