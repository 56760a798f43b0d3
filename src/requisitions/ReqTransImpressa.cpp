/*
 * Gathers what a printed transport requisition needs, the stored row first and then the entity's
 * heading texts, and builds its place and date line from the two.
 */
#include "requisitions/ReqTransImpressa.h"

#include "core/Brancos.h"
#include "core/Configuracao.h"
#include "core/EDivDatas.h"
#include "core/Sql.h"

#include <QSqlQuery>
#include <QSqlRecord>

std::optional<ReqTransImpressa> ReqTransImpressa::le(QSqlDatabase& db, const QString& numero)
{
    // Numero may match several rows: the lowest Record wins.
    static const QString leitura =
        QStringLiteral("SELECT %1 FROM ReqTrans WHERE Numero = ? ORDER BY Record LIMIT 1").arg(ReqTrans::colunas());
    std::optional<ReqTransImpressa> r;
    Sql::percorre(db, leitura, {numero},
                  [&](const QSqlQuery& q) { r = ReqTransImpressa{ReqTrans::de(q.record()), {}, {}, {}}; });
    if (!r)
        return r;
    // Without a configuration row the three texts stay empty and the requisition is still
    // returned.
    if (const std::optional<QSqlRecord> c = Configuracao::registo(db)) {
        r->cab1 = Sql::texto(c->value(QStringLiteral("CAB1")));
        r->cab2 = Sql::texto(c->value(QStringLiteral("CAB2")));
        r->local = Sql::texto(c->value(QStringLiteral("local")));
    }
    return r;
}

QString ReqTransImpressa::linhaData() const
{
    return aparaBrancos(local) + QStringLiteral(" , ") + EDivDatas::dataPorExtenso(requisicao.data);
}
