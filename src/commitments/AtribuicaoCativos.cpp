/*
 * Gives all or part of a supplier's commitment to an invoice. One statement supplies the list to
 * choose from; the attribution then takes only the record and the amount from its caller and reads
 * the rest of the commitment again before it writes the link and lowers or deletes the row.
 */
#include "commitments/AtribuicaoCativos.h"

#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlQuery>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace AtribuicaoCativos {

namespace {

    // The fields the link copies, as stored (a Null stays Null).
    struct Cativo {
        QVariant numero;
        QVariant data;
        QVariant centrocusto;
        QVariant rubrica;
        QVariant observa1;
        QVariant observa2;
        Montante valor;
    };

    // Empty when no row of type RE has this record; atribui answers that in the same way as an
    // amount that has become too small.
    std::optional<Cativo> le(QSqlDatabase& db, qint64 record)
    {
        QSqlQuery q = Sql::executa(db,
                                   QStringLiteral("SELECT numero, data, centrocusto, rubrica, observa1, observa2, "
                                                  "valor FROM movfor WHERE record = ? AND tipo = 'RE'"),
                                   {record});
        if (!q.next())
            return std::nullopt;
        Cativo c{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), Sql::montante(q.value(6))};
        // Releases the read before atribui goes on to write on the same connection.
        q.finish();
        return c;
    }

} // namespace

QString sql()
{
    // The column order must match ColunaCativo, which numbers the columns from 0. Ordering by
    // record as well settles the order of commitments with the same date.
    return QStringLiteral("SELECT tipo, numero, data, observa1, valor, rubrica, record, centrocusto, observa2 "
                          "FROM movfor WHERE situacao = 'C' AND tipo = 'RE' AND fornecedor = ? "
                          "ORDER BY data, record");
}

Resultado atribui(QSqlDatabase& db, const Atribuicao& a)
{
    if (a.valor <= Montante())
        throw std::invalid_argument("O valor a atribuir tem de ser superior a zero");
    Transacao t(db);
    const std::optional<Cativo> c = le(db, a.record);
    if (!c || c->valor < a.valor)
        return Resultado::CativoAlterado;
    Sql::executa(db,
                 QStringLiteral("INSERT INTO ligacao (folhanum, fornecedor, reqnum, valorreq, facttipo, facnum, "
                                "valoratrib, datareq, centrocusto, rubrica, obs1, obs2) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {a.folhanum, a.fornecedor, c->numero, c->valor.paraBD(), a.facttipo, a.facnum, a.valor.paraBD(),
                  c->data, c->centrocusto, c->rubrica, c->observa1, c->observa2});
    // Giving 30 out of 100 stores valorreq 100 and valoratrib 30 in the link and leaves 70 in the
    // row; giving 100 deletes the row, so none is left at zero.
    if (c->valor == a.valor)
        Sql::executa(db, QStringLiteral("DELETE FROM movfor WHERE record = ?"), {a.record});
    else
        Sql::executa(db, QStringLiteral("UPDATE movfor SET valor = ? WHERE record = ?"),
                     {(c->valor - a.valor).paraBD(), a.record});
    t.commit();
    return Resultado::Atribuido;
}

} // namespace AtribuicaoCativos
