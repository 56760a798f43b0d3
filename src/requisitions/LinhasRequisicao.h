#pragma once

#include "core/Montante.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The item lines of a stored requisition (linreq).
namespace LinhasRequisicao {

struct Linha {
    QString numordem;
    QString descricao;
    Montante quantidade;
    Montante preco;
    Montante totlin; // net
    Montante taxaiva;
    Montante valiva;
};

// The lines of that number (as stored, ten characters) by their order
// number; empty when there are none. Throws ErroBD when the table cannot be
// read.
QList<Linha> le(QSqlDatabase& db, const QString& numero);

} // namespace LinhasRequisicao
