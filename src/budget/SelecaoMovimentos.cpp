#include "budget/SelecaoMovimentos.h"

#include "core/Brancos.h"
#include "core/Sql.h"

namespace SelecaoMovimentos {

QString valorAssinado()
{
    return QStringLiteral("(CASE WHEN movfor.tipo = 'OR' COLLATE BINARY THEN movfor.valor "
                          "WHEN movfor.afecta = '+' COLLATE BINARY THEN movfor.valor "
                          "WHEN movfor.afecta = '-' COLLATE BINARY THEN -movfor.valor ELSE 0 END)");
}

QString processado() { return QStringLiteral("movfor.situacao = 'P' COLLATE BINARY"); }

QString processadoOuCativo() { return QStringLiteral("movfor.situacao COLLATE BINARY IN ('P', 'C')"); }

QString valorDocumento()
{
    return QStringLiteral("(CASE WHEN movfor.afecta = '-' COLLATE BINARY THEN -movfor.valor "
                          "WHEN movfor.afecta = 'N' COLLATE BINARY THEN 0 ELSE movfor.valor END)");
}

QString cativo()
{
    return QStringLiteral("((movfor.tipo = 'RE' OR movfor.CativoAutomatico = 1) AND movfor.situacao = 'C')");
}

QString ligado()
{
    return QStringLiteral("(movfor.tipo = 'RE' AND EXISTS "
                          "(SELECT 1 FROM ligacao WHERE ligacao.reqnum = trim(movfor.numero)))");
}

bool ligado(QSqlDatabase& db, const QString& tipo, const QString& numero)
{
    // The condition itself, on a row of the values compared as movfor's own
    // columns compare (NOCASE).
    static const QString sql = QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS TEXT) COLLATE NOCASE AS tipo, "
                                              "CAST(? AS TEXT) COLLATE NOCASE AS numero) AS movfor")
                                   .arg(ligado());
    return Sql::inteiro(Sql::valor(db, sql, {tipo, numero})) != 0;
}

QString pago() { return QStringLiteral("trim(movfor.AvNum) <> ''"); }

QString centroNormalizado(const QString& centro) { return aparaBrancos(centro).toUpper(); }

QString filtroCentro(const QString& centro)
{
    if (centroNormalizado(centro).isEmpty())
        return {};
    return QStringLiteral(" AND (centrocusto IS NULL OR ucase(trim(centrocusto)) = ?)");
}

QVariantList centroParametro(const QString& centro)
{
    const QString c = centroNormalizado(centro);
    return c.isEmpty() ? QVariantList{} : QVariantList{c};
}

} // namespace SelecaoMovimentos
