/*
 * Picks a new requisition's two identification lines from the entity's heading lines, searching
 * from the last one up.
 */
#include "requisitions/LinhasIdentificacao.h"

#include "core/Sql.h"

LinhasIdentificacao LinhasIdentificacao::porOmissao(const std::optional<QSqlRecord>& configura)
{
    if (!configura)
        return {};
    auto cab = [&](int n) { return Sql::texto(configura->value(QStringLiteral("CAB%1").arg(n))); };
    // With CAB4 and CAB5 blank and CAB3 filled, a) is CAB2 and b) CAB3.
    for (int n = 5; n >= 2; --n) {
        if (!cab(n).trimmed().isEmpty())
            return {cab(n - 1), cab(n)};
    }
    return {cab(1), {}};
}
