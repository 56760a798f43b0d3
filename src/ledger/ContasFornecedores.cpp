/*
 * Turns the supplier criteria into a WHERE clause and the values for its marks.
 */
#include "ledger/ContasFornecedores.h"

#include "ledger/Periodo.h"

#include "core/ErroBD.h"

namespace ContasFornecedores {

QString condicoes(const Criterios& c, QVariantList& valores)
{
    // Checked before anything is appended, so valores is unchanged when this throws.
    for (const QString* data : {&c.dataInicial, &c.dataFinal})
        if (!data->isEmpty() && !Periodo::eData(*data))
            throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Data Inválida !"));
    // Opens the WHERE with a condition of its own, so each filter below can start with AND
    // whichever are set.
    QString sql = QStringLiteral(" WHERE f.record > 0");
    const std::pair<const std::optional<QString>*, const char*> filtros[] = {
        {&c.fornecedor, " AND f.CODIGO = ?"},
        {&c.situacao, " AND f.SITUACAO = ?"},
        {&c.centroCusto, " AND f.CCUSTO = ?"},
        {&c.familia, " AND f.FAMILIA = ?"},
    };
    for (const auto& [valor, condicao] : filtros) {
        if (*valor) {
            sql += QLatin1String(condicao);
            valores << **valor;
        }
    }
    return sql;
}

} // namespace ContasFornecedores
