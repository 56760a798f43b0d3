/*
 * Repairs transport requisitions stored without a supplier and removes repeated commitment rows.
 * semFornecedor and fornecedores supply the two lists from which codes are chosen, and grava
 * stores the choices; repetidos lists the rows from which elimina takes one at a time. Both
 * writers check the stored data again inside their transaction, because a list may be out of date
 * by the time the user acts on it.
 */
#include "requisitions/AcertoReqTrans.h"

#include "core/Brancos.h"
#include "core/ColacaoPortuguesa.h"
#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "requisitions/ReqTrans.h"

#include <QSqlQuery>

#include <algorithm>

namespace AcertoReqTrans {

namespace {

// A code Null or made of blanks only is no code.
const QString SemCodigoSql = QStringLiteral("(Fornecedor IS NULL OR trim(Fornecedor, ' ') = '')");

// The sort is stable, so rows with equal names keep the order of the query, by record or by code.
template <class T>
void ordenaPorNome(QList<T>& linhas)
{
    const QCollator& col = ColacaoPortuguesa();
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const T& a, const T& b) { return col.compare(a.nome, b.nome) < 0; });
}

// Reads by position: the indexes follow the order of ColunasMovimento, and the two must change
// together.
Movimento movimento(const QSqlQuery& q)
{
    Movimento m;
    m.record = q.value(0).toLongLong();
    m.numero = Sql::texto(q.value(1));
    m.fornecedor = Sql::texto(q.value(2));
    m.data = Sql::texto(q.value(3));
    // A Null amount stays without a value, so the comparison in elimina tells it from a stored
    // zero.
    if (!q.value(4).isNull())
        m.valor = Sql::montante(q.value(4));
    m.rubrica = Sql::texto(q.value(5));
    m.centroCusto = Sql::texto(q.value(6));
    return m;
}

const QString ColunasMovimento = QStringLiteral("record, numero, fornecedor, data, valor, rubrica, centrocusto");

} // namespace

QList<SemCodigo> semFornecedor(QSqlDatabase& db)
{
    QList<SemCodigo> r;
    Sql::percorre(db, QStringLiteral("SELECT Record, Numero, C FROM ReqTrans WHERE %1 ORDER BY Record").arg(SemCodigoSql),
                  {}, [&](const QSqlQuery& q) {
                      r.append({q.value(0).toLongLong(), Sql::texto(q.value(1)), Sql::texto(q.value(2))});
                  });
    ordenaPorNome(r);
    return r;
}

QList<Fornecedor> fornecedores(QSqlDatabase& db, const QString& nome)
{
    QList<Fornecedor> r;
    auto le = [&](const QSqlQuery& q) { r.append({Sql::texto(q.value(0)), Sql::texto(q.value(1))}); };
    Sql::percorre(db, QStringLiteral("SELECT codigo, nome FROM fornecedor WHERE ucase(nome) = ucase(?) ORDER BY codigo"),
                  {nome}, le);
    // Any match ends the search, and those suppliers stay in code order; the full list below is
    // read only when the name matched none.
    if (!r.isEmpty())
        return r;
    Sql::percorre(db, QStringLiteral("SELECT codigo, nome FROM fornecedor ORDER BY codigo"), {}, le);
    ordenaPorNome(r);
    return r;
}

int grava(QSqlDatabase& db, const QList<Codificacao>& codificacoes)
{
    int codificadas = 0;
    Transacao t(db);
    for (const Codificacao& c : codificacoes) {
        const QString codigo = aparaBrancos(c.codigo);
        // A requisition for which no code was chosen is passed over, not blanked.
        if (codigo.isEmpty())
            continue;
        // The condition on the empty code is tested by the update itself. If a requisition appears
        // twice in the list, the first code fills it and the second finds no row to change.
        const QSqlQuery q = Sql::executa(
            db, QStringLiteral("UPDATE ReqTrans SET Fornecedor = ? WHERE Record = ? AND Numero = ? AND %1").arg(SemCodigoSql),
            {codigo, c.record, c.numero});
        // Skipping here also keeps the commitment rows of a requisition coded elsewhere from
        // getting a different supplier.
        if (q.numRowsAffected() <= 0)
            continue;
        // Commitment rows carry the number in its own form: requisition 123 is looked for as T123.
        Sql::executa(db, QStringLiteral("UPDATE movfor SET fornecedor = ? WHERE tipo = 'RE' AND numero = ?"),
                     {codigo, ReqTrans::numeroCativo(c.numero)});
        ++codificadas;
    }
    t.commit();
    return codificadas;
}

QList<Movimento> repetidos(QSqlDatabase& db)
{
    // With rows numbered 5, 5 and 7, both rows of 5 are listed and 7 is left out.
    QList<Movimento> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT %1 FROM movfor WHERE tipo = 'RE' AND numero IN (SELECT numero FROM movfor "
                                 "WHERE tipo = 'RE' GROUP BY numero HAVING COUNT(*) > 1) ORDER BY numero, record")
                      .arg(ColunasMovimento),
                  {}, [&](const QSqlQuery& q) { r.append(movimento(q)); });
    return r;
}

Eliminacao elimina(QSqlDatabase& db, const Movimento& listado)
{
    Transacao t(db);
    std::optional<Movimento> guardado;
    Sql::percorre(db, QStringLiteral("SELECT %1 FROM movfor WHERE record = ? AND tipo = 'RE'").arg(ColunasMovimento),
                  {listado.record}, [&](const QSqlQuery& q) { guardado = movimento(q); });
    // An empty optional differs from any row, so a row already deleted is refused just like one
    // that was changed.
    if (guardado != listado)
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("movfor"));
    // Of two rows with the same number the first can go; a second call, for the one that remains,
    // finds no other and returns Unico.
    if (!Sql::existe(db, QStringLiteral("SELECT 1 FROM movfor WHERE tipo = 'RE' AND numero = ? AND record <> ? LIMIT 1"),
                     {listado.numero, listado.record}))
        return Eliminacao::Unico;
    Sql::executa(db, QStringLiteral("DELETE FROM movfor WHERE record = ?"), {listado.record});
    t.commit();
    return Eliminacao::Eliminado;
}

} // namespace AcertoReqTrans
