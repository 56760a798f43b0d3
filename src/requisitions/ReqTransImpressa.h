#pragma once

#include "requisitions/ReqTrans.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// What the printed transport requisition shows, read before it is laid out:
// the requisition and the entity's lines and place as configured now.
struct ReqTransImpressa {
    ReqTrans requisicao;
    // configura CAB1, CAB2 and local, as stored.
    QString cab1;
    QString cab2;
    QString local;

    // The first requisition stored under that number exactly as given;
    // nullopt when there is none. Throws ErroBD when a table cannot be read.
    static std::optional<ReqTransImpressa> le(QSqlDatabase& db, const QString& numero);

    // The place trimmed, " , " and the requisition's date in words
    // ("5 de Março de 2006"); no date in words for a text that is no day.
    QString linhaData() const;
};
