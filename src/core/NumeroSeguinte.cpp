/*
 * Finds the highest all-digit code of a column in one query and gives the number after it. The
 * database compares the codes as numbers, so "10" ranks above "9".
 */
#include "core/NumeroSeguinte.h"

#include "core/ErroBD.h"
#include "core/Sql.h"

std::optional<qint64> numeroSeguinte(QSqlDatabase& db, const QString& tabela, const QString& coluna)
{
    return numeroSeguinte(db, tabela, coluna, {});
}

std::optional<qint64> numeroSeguinte(QSqlDatabase& db, const QString& tabela, const QString& coluna,
                                     const QVariantMap& ambito)
{
    // Names become part of the SQL text and cannot be bound, so each is checked before use.
    Sql::exigeIdentificador(tabela);
    Sql::exigeIdentificador(coluna);
    // Up to 18 digits a CAST reads exactly; longer runs are no code of ours.
    const QString c = QStringLiteral("trim(%1)").arg(coluna);
    QString condicao;
    QVariantList valores;
    // Conditions and values are added in the same pass, which keeps each "?" matched to its value.
    for (auto i = ambito.cbegin(); i != ambito.cend(); ++i) {
        Sql::exigeIdentificador(i.key());
        condicao += QStringLiteral(" AND %1 = ?").arg(i.key());
        valores << i.value();
    }
    const QVariant maior = Sql::valor(
        db,
        QStringLiteral("SELECT MAX(CAST(%1 AS BIGINT)) FROM %2 WHERE %1 <> '' AND length(%1) <= 18 "
                       "AND NOT glob('*[^0-9]*', %1)")
                .arg(c, tabela)
            + condicao,
        valores);
    // MAX over no matching rows is Null, which means no numeric code yet.
    if (maior.isNull() || !maior.isValid())
        return std::nullopt;
    return Sql::inteiro(maior) + 1;
}

qint64 numeroSeguinteAte(QSqlDatabase& db, const QString& tabela, const QString& coluna, int algarismos,
                         const QString& nome)
{
    const qint64 n = numeroSeguinte(db, tabela, coluna).value_or(1);
    // With 3 digits allowed, a highest code of 999 gives 1000 and throws.
    if (QString::number(n).size() > algarismos)
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("Não há mais números de %1: o número seguinte não cabe em %2 algarismos.")
                         .arg(nome)
                         .arg(algarismos));
    return n;
}
