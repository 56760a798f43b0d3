#include "masterfiles/CativosFornecedor.h"

#include "core/Sql.h"

namespace CativosFornecedor {

namespace {
    const QString TipoRequisicao = QStringLiteral("RE");
}

bool existem(QSqlDatabase& db, const QString& fornecedor)
{
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM movfor WHERE tipo = ? AND fornecedor = ? LIMIT 1"),
                       {TipoRequisicao, fornecedor});
}

QString sql()
{
    return QStringLiteral("SELECT tipo, numero, data, observa1, valor, centrocusto, rubrica FROM movfor "
                          "WHERE tipo = 'RE' AND fornecedor = ? ORDER BY data, record");
}

} // namespace CativosFornecedor
