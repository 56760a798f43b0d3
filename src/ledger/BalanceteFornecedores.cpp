/*
 * Works out the trial balance in one SQL statement: movfor is summed per supplier into four
 * amounts, and these are joined to the chosen suppliers. The statement and its list of values are
 * built side by side and must keep the same order, because the marks are positional. The database
 * sorts by code or taxpayer number; sorting by name is done here after reading.
 */
#include "ledger/BalanceteFornecedores.h"

#include "core/ColacaoPortuguesa.h"
#include "core/Sql.h"

#include <algorithm>

namespace BalanceteFornecedores {

namespace {

// A sum over a supplier's rows that meet `condicao`.
QString soma(const QString& condicao)
{
    // A row that fails the condition yields NULL, which SUM skips; among the others, 100 with "+"
    // and 30 with "-" give 70.
    return QStringLiteral(", SUM(CASE WHEN ") + condicao +
           QStringLiteral(" THEN CASE afecta WHEN '+' THEN valor WHEN '-' THEN -valor ELSE 0 END END)");
}

} // namespace

Resultado calcula(QSqlDatabase& db, const ContasFornecedores::Criterios& c, Ordem ordem)
{
    // Each open side of the period is no condition at all; the bounds are
    // bound in the order their marks stand in the statement.
    QVariantList valores;
    // Without this an undated row would pass the end bound, since '' sorts before any date as
    // text.
    const QString datada = QStringLiteral("data <> ''");
    const QString ateFim = c.dataFinal.isEmpty() ? datada : datada + QStringLiteral(" AND data <= ?");
    const QString noPeriodo = c.dataInicial.isEmpty() ? ateFim : ateFim + QStringLiteral(" AND data >= ?");
    // The concatenation makes the column an expression, so a collation of its own does not apply
    // and "p" is not counted as paid.
    const QString pago = QStringLiteral(" AND situacao || '' = 'P'");
    const auto limites = [&](bool inicio) {
        if (!c.dataFinal.isEmpty())
            valores << c.dataFinal;
        if (inicio && !c.dataInicial.isEmpty())
            valores << c.dataInicial;
    };
    QString sql = QStringLiteral("SELECT f.CODIGO, f.NOME, f.CONTRIBUINTE, s.n, s.fp, s.pp, s.fa, s.pa "
                                 "FROM fornecedor f LEFT JOIN (SELECT fornecedor, COUNT(*) AS n") +
                  soma(noPeriodo) + QStringLiteral(" AS fp") + soma(noPeriodo + pago) + QStringLiteral(" AS pp") +
                  soma(ateFim) + QStringLiteral(" AS fa") + soma(ateFim + pago) +
                  QStringLiteral(" AS pa FROM movfor WHERE natureza = 'F' GROUP BY fornecedor) s "
                                 "ON s.fornecedor = f.CODIGO");
    // One call per sum, in the order fp, pp, fa, pa: with both dates set they bind end, start,
    // end, start, end, end. The values of condicoes come after these because its WHERE follows the
    // join.
    limites(true);
    limites(true);
    limites(false);
    limites(false);
    sql += ContasFornecedores::condicoes(c, valores);
    sql += ordem == Ordem::Contribuinte ? QStringLiteral(" ORDER BY f.CONTRIBUINTE, f.CODIGO")
                                        : QStringLiteral(" ORDER BY f.CODIGO");
    Resultado r;
    Sql::percorre(db, sql, valores, [&](const QSqlQuery& q) {
        r.semFornecedores = false;
        // n counts rows of any date, so a supplier whose rows all fall outside the period still
        // gets a line.
        if (Sql::inteiro(q.value(3)) == 0)
            return;
        r.linhas.push_back({Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2)),
                            Sql::montante(q.value(4)), Sql::montante(q.value(5)), Sql::montante(q.value(6)),
                            Sql::montante(q.value(7))});
    });
    if (ordem == Ordem::Nome) {
        // One key a name, made once: comparing the names themselves would
        // weigh every pair again.
        std::vector<std::pair<QCollatorSortKey, std::size_t>> chaves;
        chaves.reserve(r.linhas.size());
        for (std::size_t i = 0; i < r.linhas.size(); ++i)
            chaves.emplace_back(ColacaoPortuguesa().sortKey(r.linhas[i].nome), i);
        // The rows arrive in code order, and the stable sort keeps that order among equal names.
        std::stable_sort(chaves.begin(), chaves.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        std::vector<Linha> ordenadas;
        ordenadas.reserve(r.linhas.size());
        for (const auto& chave : chaves)
            ordenadas.push_back(std::move(r.linhas[chave.second]));
        r.linhas = std::move(ordenadas);
    }
    return r;
}

} // namespace BalanceteFornecedores
