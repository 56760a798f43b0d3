/*
 * Looks up a description by code in the families or situations table, both through one helper that
 * binds the code to the given statement.
 */
#include "ledger/ConsultaFamiliaSituacao.h"

#include "core/Sql.h"

namespace ConsultaFamiliaSituacao {

namespace {

std::optional<QString> descricao(QSqlDatabase& db, const QString& sql, const QString& codigo)
{
    QSqlQuery q = Sql::executa(db, sql, {codigo});
    // nullopt means only that no row came back; a row with a blank description still gives a
    // value.
    if (!q.next())
        return std::nullopt;
    return Sql::texto(q.value(0));
}

} // namespace

std::optional<QString> familia(QSqlDatabase& db, const QString& codigo)
{
    return descricao(db, QStringLiteral("SELECT DESCRICAO FROM familias WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"),
                     codigo);
}

std::optional<QString> situacao(QSqlDatabase& db, const QString& codigo)
{
    return descricao(db, QStringLiteral("SELECT DESCRICAO FROM situacoes WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"),
                     codigo);
}

} // namespace ConsultaFamiliaSituacao
