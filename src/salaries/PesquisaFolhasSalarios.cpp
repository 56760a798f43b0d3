/*
 * Reads the closed salary sheets from movfolha, grouped by number, and lays each one out as a
 * fixed-width row for the pick list.
 */
#include "salaries/PesquisaFolhasSalarios.h"

#include "core/EDivDatas.h"
#include "core/EDivNumeros.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace PesquisaFolhasSalarios {

std::vector<Folha> folhas(QSqlDatabase& db)
{
    // The number and date come from the sheet's first line.
    std::vector<Folha> r;
    // The inner query finds each number's lowest rowid and its total; the join then reads the date
    // from that one row. A sheet with lines of 100 and -100 is dropped, as is one whose amounts
    // are all Null, since coalesce turns that sum into 0.
    Sql::percorre(db,
                  QStringLiteral("SELECT m.numord, m.datafolha, s.total FROM "
                                 "(SELECT min(rowid) AS primeira, sum(valor) AS total FROM movfolha "
                                 "WHERE natureza = ? AND numord IS NOT NULL AND numord <> '' "
                                 "GROUP BY numord HAVING coalesce(sum(valor), 0) <> 0) s "
                                 "INNER JOIN movfolha m ON m.rowid = s.primeira ORDER BY m.numord"),
                  {QStringLiteral("O")}, [&r](const QSqlQuery& q) {
                      r.push_back({Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::montante(q.value(2))});
                  });
    return r;
}

QString texto(const Folha& folha)
{
    // The widths add up to the 55 kept below: 10 + 12 + 10 + 5 + 18. Changing one moves the
    // columns after it.
    const QString linha = folha.numero.left(10).leftJustified(10) + QString(12, u' ')
                          + EDivDatas().GData(folha.data).left(10).leftJustified(10) + QString(5, u' ')
                          + EDivNumeros().FDNum(folha.total, 2).rightJustified(18);
    return linha.left(55);
}

} // namespace PesquisaFolhasSalarios
