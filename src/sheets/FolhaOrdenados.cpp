/*
 * Reads a salary sheet in one pass over its movfolha rows, summing while it collects them, then
 * adds the letterhead from the configuration, which is read only when the sheet has lines.
 */
#include "sheets/FolhaOrdenados.h"

#include "core/Sql.h"
#include "sheets/ConfiguraFolha.h"

#include <QSqlQuery>

#include <tuple>

// Searches from the fifth slot down and pairs the last filled one with its direct neighbour,
// filled or not: with slots 1 and 3 filled, the result is an empty text and slot 3.
std::pair<QString, QString> FolhaOrdenados::cabecalhos(const std::array<QString, 5>& cab)
{
    for (int n = 5; n >= 1; --n) {
        if (cab[std::size_t(n - 1)].isEmpty())
            continue;
        if (n == 1)
            return {cab[0], QString()};
        return {cab[std::size_t(n - 2)], cab[std::size_t(n - 1)]};
    }
    return {};
}

std::optional<FolhaOrdenados> FolhaOrdenados::le(QSqlDatabase& db, const QString& numord)
{
    FolhaOrdenados f;
    Sql::percorre(db,
                  "SELECT datafolha, datafact, conta, centrocusto, valor FROM movfolha WHERE numord = ? "
                  "ORDER BY rowid",
                  {numord}, [&f](const QSqlQuery& q) {
                      // Has to run before the push_back below, as the empty list marks the first
                      // row.
                      if (f.linhas.empty())
                          f.dataFolha = Sql::texto(q.value(0));
                      Linha l{Sql::texto(q.value(1)), Sql::texto(q.value(2)), Sql::texto(q.value(3)),
                              Sql::montante(q.value(4))};
                      f.total += l.valor;
                      f.linhas.push_back(std::move(l));
                  });
    if (f.linhas.empty())
        return std::nullopt;
    std::tie(f.cabecalho1, f.cabecalho2) = cabecalhos(ConfiguraFolha::le(db).cab);
    return f;
}
