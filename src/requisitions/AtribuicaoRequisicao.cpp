/*
 * Finds the first invoice assignment that names a requisition. The read is written once, as a
 * query queued in a batch; the direct form makes a batch of its own, runs it and returns the
 * answer.
 */
#include "requisitions/AtribuicaoRequisicao.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

#include <QSqlQuery>

std::optional<AtribuicaoRequisicao> AtribuicaoRequisicao::primeira(QSqlDatabase& db, const QString& numero)
{
    LeiturasJuntas juntas(db);
    std::optional<AtribuicaoRequisicao> a;
    primeira(juntas, numero, a);
    // The answer is filled in during this call, not when the read was queued.
    juntas.corre();
    return a;
}

void AtribuicaoRequisicao::primeira(LeiturasJuntas& juntas, const QString& numero,
                                    std::optional<AtribuicaoRequisicao>& primeira)
{
    // Emptied at once, so an old answer does not survive when no row is found. The queued function
    // keeps a reference to this variable, which must therefore outlive the run of the batch.
    primeira.reset();
    juntas.junta(QStringLiteral("SELECT facttipo, facnum, folhanum, rubrica FROM ligacao WHERE reqnum = ? "
                                "ORDER BY rowid LIMIT 1"),
                 {numero}, [&primeira](const InstrucaoDirecta& q) {
                     if (!primeira)
                         primeira = AtribuicaoRequisicao{q.texto(0), q.texto(1), q.texto(2), q.texto(3)};
                 });
}
