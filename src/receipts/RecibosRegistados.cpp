#include "receipts/RecibosRegistados.h"

#include "core/InstrucaoDirecta.h"
#include "core/TextosRepetidos.h"

namespace {

const QString Colunas =
    QStringLiteral("SELECT rowid, numrecibo, fornecedor, nomefor, numfolha, rubrica, valor FROM recibos ");

// A supplier's code, name, sheet and heading come again on receipts that
// follow one another: a row shares the text of the row before when its
// bytes are the same. (A set of each column's texts, filled anew at every
// read, cost more than making the texts.)
std::vector<ReciboRegistado> le(QSqlDatabase& db, const QString& resto, const QVariantList& parametros)
{
    InstrucaoDirecta q(db, Colunas + resto);
    for (const QVariant& v : parametros)
        q.liga(v);
    std::vector<ReciboRegistado> r;
    ValorCorrente<QString> fornecedor, nome, folha, rubrica;
    while (q.proxima())
        r.push_back(
            {q.inteiro(0), q.texto(1), fornecedor(q, 2), nome(q, 3), folha(q, 4), rubrica(q, 5), q.montante(6)});
    return r;
}

} // namespace

namespace RecibosRegistados {

std::vector<ReciboRegistado> todos(QSqlDatabase& db) { return le(db, QStringLiteral("ORDER BY rowid"), {}); }

std::vector<ReciboRegistado> pagina(QSqlDatabase& db, qint64 depoisDe, int n)
{
    return le(db, QStringLiteral("WHERE rowid > ? ORDER BY rowid LIMIT ?"), {depoisDe, n});
}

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
