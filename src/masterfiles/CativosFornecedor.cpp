/*
 * Answers whether a supplier has requisition rows in movfor, either at once or as one read among
 * others joined in a LeiturasJuntas, and gives the text of the query that lists them.
 */
#include "masterfiles/CativosFornecedor.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

namespace CativosFornecedor {

namespace {
    const QString TipoRequisicao = QStringLiteral("RE");
}

bool existem(QSqlDatabase& db, const QString& fornecedor)
{
    return LeiturasJuntas::sozinha(db, false, [&](LeiturasJuntas& juntas, auto& r) {
        existem(juntas, fornecedor, r);
    });
}

void existem(LeiturasJuntas& juntas, const QString& fornecedor, bool& existem)
{
    // Cleared before the read is joined: the callback only ever sets true, so without a row
    // nothing else would set the answer.
    existem = false;
    juntas.junta(QStringLiteral("SELECT 1 FROM movfor WHERE tipo = ? AND fornecedor = ? LIMIT 1"),
                 {TipoRequisicao, fornecedor}, [&existem](const InstrucaoDirecta&) { existem = true; });
}

QString sql()
{
    return QStringLiteral("SELECT tipo, numero, data, observa1, valor, centrocusto, rubrica FROM movfor "
                          "WHERE tipo = 'RE' AND fornecedor = ? ORDER BY data, record");
}

} // namespace CativosFornecedor
