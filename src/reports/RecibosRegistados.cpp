#include "reports/RecibosRegistados.h"

#include "core/Sql.h"

#include <QSqlQuery>

namespace {

const QString Colunas =
    QStringLiteral("SELECT rowid, numrecibo, fornecedor, nomefor, numfolha, rubrica, valor FROM recibos ");

std::vector<ReciboRegistado> le(QSqlDatabase& db, const QString& resto, const QVariantList& parametros)
{
    std::vector<ReciboRegistado> r;
    Sql::percorre(db, Colunas + resto, parametros, [&r](const QSqlQuery& q) {
        r.push_back({Sql::inteiro(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2)), Sql::texto(q.value(3)),
                     Sql::texto(q.value(4)), Sql::texto(q.value(5)), Sql::montante(q.value(6))});
    });
    return r;
}

} // namespace

namespace RecibosRegistados {

std::vector<ReciboRegistado> todos(QSqlDatabase& db) { return le(db, QStringLiteral("ORDER BY rowid"), {}); }

std::vector<ReciboRegistado> pesquisa(QSqlDatabase& db, const std::optional<QString>& fornecedor)
{
    if (!fornecedor)
        return le(db, QStringLiteral("ORDER BY numrecibo, numfolha, rowid"), {});
    return le(db, QStringLiteral("WHERE fornecedor = ? ORDER BY numrecibo, numfolha, rowid"), {*fornecedor});
}

std::optional<ReciboRegistado> porId(QSqlDatabase& db, qint64 id)
{
    std::vector<ReciboRegistado> r = le(db, QStringLiteral("WHERE rowid = ?"), {id});
    if (r.empty())
        return std::nullopt;
    return r.front();
}

} // namespace RecibosRegistados
