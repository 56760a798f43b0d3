#include "core/NumeroSeguinte.h"

#include "core/Sql.h"

std::optional<qint64> numeroSeguinte(QSqlDatabase& db, const QString& tabela, const QString& coluna)
{
    // Up to 18 digits a CAST reads exactly; longer runs are no code of ours.
    const QString c = QStringLiteral("trim(%1)").arg(coluna);
    const QVariant maior = Sql::valor(
        db, QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2 WHERE %1 <> '' AND length(%1) <= 18 "
                           "AND %1 NOT GLOB '*[^0-9]*'")
                .arg(c, tabela));
    if (maior.isNull() || !maior.isValid())
        return std::nullopt;
    return Sql::inteiro(maior) + 1;
}
