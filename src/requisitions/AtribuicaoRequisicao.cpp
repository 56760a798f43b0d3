#include "requisitions/AtribuicaoRequisicao.h"

#include "core/Sql.h"

#include <QSqlQuery>

std::optional<AtribuicaoRequisicao> AtribuicaoRequisicao::primeira(QSqlDatabase& db, const QString& numero)
{
    std::optional<AtribuicaoRequisicao> a;
    Sql::percorre(db,
                  QStringLiteral("SELECT facttipo, facnum, folhanum, rubrica FROM ligacao WHERE reqnum = ? "
                                 "ORDER BY rowid LIMIT 1"),
                  {numero}, [&](const QSqlQuery& q) {
                      a = AtribuicaoRequisicao{Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2)),
                                               Sql::texto(q.value(3))};
                  });
    return a;
}
