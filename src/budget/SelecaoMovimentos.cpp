#include "budget/SelecaoMovimentos.h"

#include "core/Brancos.h"

namespace SelecaoMovimentos {

QString valorAssinado()
{
    return QStringLiteral("(CASE WHEN movfor.tipo = 'OR' COLLATE BINARY THEN movfor.valor "
                          "WHEN movfor.afecta = '+' COLLATE BINARY THEN movfor.valor "
                          "WHEN movfor.afecta = '-' COLLATE BINARY THEN -movfor.valor ELSE 0 END)");
}

QString processado() { return QStringLiteral("movfor.situacao = 'P' COLLATE BINARY"); }

QString cativo()
{
    return QStringLiteral("((movfor.tipo = 'RE' OR movfor.CativoAutomatico = 1) AND movfor.situacao = 'C')");
}

QString ligado()
{
    return QStringLiteral("(movfor.tipo = 'RE' AND EXISTS "
                          "(SELECT 1 FROM ligacao WHERE ligacao.reqnum = trim(movfor.numero)))");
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
