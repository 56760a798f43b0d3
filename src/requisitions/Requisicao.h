#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// A stored purchase requisition: its movreq row.
struct Requisicao {
    QString numero;
    QString data; // "yyyy-mm-dd"
    QString fornecedor;
    QString para;
    QString impa; // line a)
    QString impb; // line b)
    QString observa;
    Montante valor;      // without VAT
    Montante valorIva;
    Montante valorTotal; // with VAT
    // geroutipo holds "RE" once the requisition has committed its total;
    // Null until then.
    bool cativada = false;

    // The requisition of that number (as stored, ten characters); nullopt
    // when there is none. Throws ErroBD when the table cannot be read.
    static std::optional<Requisicao> le(QSqlDatabase& db, const QString& numero);
    // The requisition a movreq row holds (its columns by name).
    static Requisicao de(const QSqlRecord& r);
};
