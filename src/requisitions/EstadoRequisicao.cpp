/*
 * Works out a requisition's commitment state with up to three queries, each made only if the one
 * before leaves the answer open.
 */
#include "requisitions/EstadoRequisicao.h"

#include "core/Sql.h"

std::optional<EstadoRequisicao> estadoRequisicao(QSqlDatabase& db, const QString& numero)
{
    const QVariant marca =
        Sql::valor(db, QStringLiteral("SELECT geroutipo FROM movreq WHERE Numero = ? LIMIT 1"), {numero});
    // An invalid value means no row, a null one a row without a mark; an invalid QVariant is null
    // too, so this test comes first.
    if (!marca.isValid())
        return std::nullopt;
    if (marca.isNull())
        return EstadoRequisicao::NaoCativada;
    if (!Sql::existe(db, QStringLiteral("SELECT 1 FROM ligacao WHERE reqnum = ? LIMIT 1"), {numero}))
        return EstadoRequisicao::Cativada;
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM movfor WHERE tipo = 'RE' AND numero = ? LIMIT 1"), {numero})
               ? EstadoRequisicao::ParcialmenteAtribuida
               : EstadoRequisicao::TotalmenteAtribuida;
}
