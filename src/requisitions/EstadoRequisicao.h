#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Where a requisition stands with its budget commitment. Nothing stores it:
// it is read from the requisition's mark (movreq.geroutipo), its commitment
// row (movfor, tipo "RE") and the parts of it given to invoices (ligacao).
enum class EstadoRequisicao {
    NaoCativada,           // no mark
    Cativada,              // marked, nothing given to invoices yet
    ParcialmenteAtribuida, // parts given, the commitment row holds the rest
    TotalmenteAtribuida,   // parts given, the commitment row used up and gone
};

// The state of the requisition of that number (as stored); nullopt when
// there is no such requisition. Throws ErroBD when a table cannot be read.
std::optional<EstadoRequisicao> estadoRequisicao(QSqlDatabase& db, const QString& numero);
