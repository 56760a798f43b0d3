/*
 * Looks up what a transport requisition has committed and which invoice it is first linked to, by
 * SELECTs keyed on "T" + its number, so callers pass the bare number. The existence check has a
 * single query: the form that takes a database runs it in a batch of its own, while the other
 * leaves it queued in the caller's batch.
 */
#include "requisitions/ReqTransCativo.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"
#include "requisitions/ReqTrans.h"

namespace ReqTransCativo {

QList<Linha> linhas(QSqlDatabase& db, const QString& numero)
{
    QList<Linha> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT record, fornecedor, rubrica, centrocusto, valor FROM movfor "
                                 "WHERE tipo = 'RE' AND numero = ? ORDER BY record"),
                  {ReqTrans::numeroCativo(numero)}, [&](const QSqlQuery& q) {
                      r.append({q.value(0).toLongLong(), Sql::texto(q.value(1)), Sql::texto(q.value(2)),
                                Sql::texto(q.value(3)), Sql::montante(q.value(4))});
                  });
    return r;
}

bool existe(QSqlDatabase& db, const QString& numero, const QString& fornecedor)
{
    LeiturasJuntas juntas(db);
    bool r = false;
    existe(juntas, numero, fornecedor, r);
    juntas.corre();
    return r;
}

void existe(LeiturasJuntas& juntas, const QString& numero, const QString& fornecedor, bool& existe)
{
    // Cleared before the batch runs, because the callback fires just when a row comes back: no row
    // leaves it false. The callback keeps a reference, so the caller's variable must outlive the
    // run.
    existe = false;
    juntas.junta(QStringLiteral("SELECT 1 FROM movfor WHERE tipo = 'RE' AND numero = ? AND fornecedor = ? LIMIT 1"),
                 {ReqTrans::numeroCativo(numero), fornecedor}, [&existe](const InstrucaoDirecta&) { existe = true; });
}

std::optional<Ligacao> primeiraLigacao(QSqlDatabase& db, const QString& numero)
{
    std::optional<Ligacao> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT facttipo, facnum, folhanum FROM ligacao WHERE reqnum = ? "
                                 "ORDER BY rowid LIMIT 1"),
                  {ReqTrans::numeroCativo(numero)}, [&](const QSqlQuery& q) {
                      r = Ligacao{Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2))};
                  });
    return r;
}

} // namespace ReqTransCativo
