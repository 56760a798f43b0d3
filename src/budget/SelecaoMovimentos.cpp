/*
 * Supplies the SQL fragments from which budget sums are assembled: signed amounts, situation
 * tests, the link to ligacao and the cost-centre filter. Most of them name movfor directly, so a
 * statement using them must expose a table or subquery under that name. Fragments built from other
 * fragments are kept in function statics and assembled once.
 */
#include "budget/SelecaoMovimentos.h"

#include "core/Brancos.h"
#include "core/Sql.h"

namespace SelecaoMovimentos {

QString exacto(const QString& coluna)
{
    // coalesce with NULL changes no value; it is there so that the result comes from a function.
    return QStringLiteral("coalesce(CAST(%1 AS TEXT), NULL)").arg(coluna);
}

QString codigo(const QString& expressao) { return QStringLiteral("CAST(%1 AS CITEXT)").arg(expressao); }

// This is the largest signed 64-bit integer.
QString semFusao() { return QStringLiteral(" LIMIT 9223372036854775807"); }

QString valorAssinado()
{
    // The type is tested before the sign, so an "OR" row of 50 counts +50 even when its sign is
    // "-".
    static const QString sql = QStringLiteral("(CASE WHEN %1 = 'OR' THEN movfor.valor "
                                              "WHEN %2 = '+' THEN movfor.valor "
                                              "WHEN %2 = '-' THEN -movfor.valor ELSE 0 END)")
                                   .arg(exacto(QStringLiteral("movfor.tipo")), exacto(QStringLiteral("movfor.afecta")));
    return sql;
}

QString processado()
{
    static const QString sql = exacto(QStringLiteral("movfor.situacao")) + QStringLiteral(" = 'P'");
    return sql;
}

QString processadoOuCativo()
{
    static const QString sql = exacto(QStringLiteral("movfor.situacao")) + QStringLiteral(" IN ('P', 'C')");
    return sql;
}

QString valorDocumento()
{
    // Unlike valorAssinado, an unknown sign adds here, and the type plays no part.
    static const QString sql = QStringLiteral("(CASE WHEN %1 = '-' THEN -movfor.valor "
                                              "WHEN %1 = 'N' THEN 0 ELSE movfor.valor END)")
                                   .arg(exacto(QStringLiteral("movfor.afecta")));
    return sql;
}

QString cativo()
{
    // The columns are compared bare, so letter case is ignored here, unlike in processado.
    return QStringLiteral("((movfor.tipo = 'RE' OR movfor.CativoAutomatico = 1) AND movfor.situacao = 'C')");
}

QString ligado()
{
    static const QString sql = QStringLiteral("(movfor.tipo = 'RE' AND EXISTS "
                                              "(SELECT 1 FROM ligacao WHERE ligacao.reqnum = %1))")
                                   .arg(codigo(QStringLiteral("trim(movfor.numero)")));
    return sql;
}

QString ligadoPorLinha()
{
    // semFusao supplies the LIMIT that must stand before OFFSET in the file engine's grammar;
    // OFFSET 0 skips no row.
    static const QString sql = QStringLiteral("(movfor.tipo = 'RE' AND EXISTS "
                                              "(SELECT 1 FROM ligacao WHERE ligacao.reqnum = %1%2 OFFSET 0))")
                                   .arg(codigo(QStringLiteral("trim(movfor.numero)")), semFusao());
    return sql;
}

bool ligado(QSqlDatabase& db, const QString& tipo, const QString& numero)
{
    // The condition itself, on a row of the values. The type is compared
    // as a value (exactly) on the file, so it goes upper-cased, as the
    // condition's 'RE'; the number meets reqnum's own comparison.
    static const QString sql =
        QStringLiteral("SELECT %1 FROM (SELECT %2 AS tipo, %3 AS numero) AS movfor")
            .arg(ligado(), codigo(QStringLiteral("CAST(? AS TEXT)")), codigo(QStringLiteral("CAST(? AS TEXT)")));
    return Sql::inteiro(Sql::valor(db, sql, {tipo.toUpper(), numero})) != 0;
}

// A Null notice number makes the comparison Null, so a WHERE clause does not take the row as paid.
QString pago() { return QStringLiteral("trim(movfor.AvNum) <> ''"); }

QString centroNormalizado(const QString& centro) { return aparaBrancos(centro).toUpper(); }

QString filtroCentro(const QString& centro)
{
    // This is the same test as in centroParametro, so the placeholder and its value appear or
    // vanish together.
    if (centroNormalizado(centro).isEmpty())
        return {};
    // The parentheses keep the OR from escaping the conditions it is joined to.
    return QStringLiteral(" AND (centrocusto IS NULL OR ucase(trim(centrocusto)) = ?)");
}

QVariantList centroParametro(const QString& centro)
{
    const QString c = centroNormalizado(centro);
    return c.isEmpty() ? QVariantList{} : QVariantList{c};
}

} // namespace SelecaoMovimentos
