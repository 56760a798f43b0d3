#pragma once

#include "core/AlocadorGrande.h"
#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The commitments that still hold budget: the movfor rows in situation "C"
// (of any type, manual and requisition alike) dated in a period, for one
// heading, cost centre and supplier or all, less the requisition
// commitments already given in part or wholly to an invoice; by date and
// then as stored. Read afresh at each call.
namespace CativosEmAberto {

struct Criterios {
    // "" every one; else the whole code, trimmed, without regard to case.
    QString rubrica;
    QString centroCusto;
    QString fornecedor;
    QString dataInicial; // "yyyy-mm-dd", both included
    QString dataFinal;
};

struct Cativo {
    QString data; // as stored
    QString rubrica;
    QString centroCusto;
    QString fornecedor;
    QString tipo;
    QString numero;
    Montante valor; // a Null amount is 0
};

// A year's commitments are hundreds of thousands of rows.
using Cativos = std::vector<Cativo, AlocadorGrande<Cativo>>;

// Throws ErroBD when the rows cannot be read.
Cativos cativos(QSqlDatabase& db, const Criterios& criterios);

} // namespace CativosEmAberto
