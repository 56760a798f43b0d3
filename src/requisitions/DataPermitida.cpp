/*
 * Decides whether a date fits the requisition's place in the number order, against the next higher
 * number's date or, without one, the latest date stored. The switch is read first, so the
 * requisitions' table is not queried while the rule is off.
 */
#include "requisitions/DataPermitida.h"

#include "core/Configuracao.h"
#include "core/Sql.h"

#include <QDate>

bool DataPermitida(QSqlDatabase& db, const QString& tabela, const QString& interruptor, const QString& data,
                   const QString& numero)
{
    Sql::exigeIdentificador(tabela);
    if (!OrdemDatasActiva(db, interruptor))
        return true;
    // The comparisons below are between texts, which follow the calendar only in this form.
    if (data.size() != 10 || !QDate::fromString(data, QStringLiteral("yyyy-MM-dd")).isValid())
        return false;

    // If the next number is dated 2024-03-10, that same day passes and 2024-03-11 does not.
    const QVariant seguinte = Sql::valor(
        db, QStringLiteral("SELECT Data FROM %1 WHERE Numero > ? ORDER BY Numero LIMIT 1").arg(tabela), {numero});
    // A next requisition without a date bounds nothing.
    if (seguinte.isValid())
        return seguinte.isNull() || data <= Sql::texto(seguinte);
    const QVariant maior = Sql::valor(db, QStringLiteral("SELECT max(Data) FROM %1").arg(tabela));
    return maior.isNull() || data >= Sql::texto(maior);
}

bool OrdemDatasActiva(QSqlDatabase& db, const QString& interruptor)
{
    Sql::exigeIdentificador(interruptor);
    const std::optional<QSqlRecord> configura = Configuracao::registo(db);
    const QVariant valor = configura ? configura->value(interruptor) : QVariant();
    return !valor.isNull() && Sql::inteiro(valor) != 1;
}
