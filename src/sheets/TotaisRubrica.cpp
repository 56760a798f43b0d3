/*
 * Sums a sheet's signed amounts by heading in one pass, keeping the headings in the order they
 * first appear; a sheet without lines gives an empty list.
 */
#include "sheets/TotaisRubrica.h"

#include "core/SinalAfecta.h"
#include "core/Sql.h"

#include <QHash>

std::vector<TotalRubrica> TotaisRubrica(QSqlDatabase& db, const QString& numeroFolha)
{
    std::vector<TotalRubrica> totais;
    // Holds places in totais rather than pointers, which push_back could invalidate.
    QHash<QString, std::size_t> linhaDe;
    Sql::percorre(db,
                  QStringLiteral("SELECT conta, valor, afecta FROM movfolha WHERE numfolha = ? "
                                 "ORDER BY numfolha, rowid"),
                  {numeroFolha.trimmed()}, [&](const QSqlQuery& q) {
                      const QString conta = Sql::texto(q.value(0));
                      const Montante valor =
                          Sql::montante(q.value(1)) * sinalAfecta(Sql::texto(q.value(2)));
                      const auto existente = linhaDe.constFind(conta);
                      if (existente != linhaDe.cend()) {
                          totais[*existente].total += valor;
                      } else {
                          // The size before push_back is the place the new row will take. Lines A
                          // 10 "+", B 5 "+" and A 3 "-" give A 7, then B 5.
                          linhaDe.insert(conta, totais.size());
                          totais.push_back({conta, valor});
                      }
                  });
    return totais;
}
