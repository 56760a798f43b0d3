/*
 * Turns the configuration record into the rounding settings of a requisition. le reads the record
 * and de interprets it, starting from the defaults and replacing those for which the record holds
 * a value.
 */
#include "requisitions/ArredondamentosRequisicao.h"

#include "core/Configuracao.h"
#include "core/Sql.h"

#include <algorithm>

namespace {

// A column the record does not have gives an invalid value, which counts as null here and so
// leaves the default.
bool vazio(const QVariant& v) { return v.isNull() || Sql::texto(v).trimmed().isEmpty(); }

} // namespace

ArredondamentosRequisicao ArredondamentosRequisicao::de(const std::optional<QSqlRecord>& configura)
{
    ArredondamentosRequisicao a;
    if (!configura)
        return a;
    auto casas = [&](const char* campo, int& destino) {
        const QVariant v = configura->value(QString::fromLatin1(campo));
        if (!vazio(v))
            destino = int(std::clamp<qint64>(Sql::inteiro(v), 0, 4));
    };
    casas("arrtlin", a.casasTotalLinha);
    casas("arrviva", a.casasIva);
    casas("arrtotal", a.casasTotal);
    casas("NumCasasQty", a.casasQuantidade);
    casas("NumCasasPUnit", a.casasPreco);
    const QVariant modo = configura->value(QStringLiteral("TipoArreIvaReq"));
    if (!vazio(modo))
        a.modo = Sql::texto(modo).trimmed();
    return a;
}

ArredondamentosRequisicao ArredondamentosRequisicao::le(QSqlDatabase& db) { return de(Configuracao::registo(db)); }
