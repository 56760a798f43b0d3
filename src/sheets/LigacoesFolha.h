#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The payment sheet's side of the links (ligacao) that give parts of a
// supplier's requisition commitments (movfor "RE" rows) to its invoices: the
// part of an invoice still open to links, and the undoing of a link, which
// gives its amount back to the commitment. Every read and write throws
// ErroBD on failure.
namespace LigacoesFolha {

// The document's stored amount less what its links in any sheet took;
// nullopt when there is no such document.
std::optional<Montante> saldo(QSqlDatabase& db, const QString& fornecedor, const QString& tipo,
                              const QString& numero);

// A link as the grid shows it: its row and the values the user saw.
struct LigacaoMostrada {
    qint64 registo = 0; // rowid
    QString fornecedor;
    QString reqnum;
    QString facttipo;
    QString facnum;
    Montante valorreq;
    Montante valoratrib;
};

enum class Desfeita {
    Sim,
    ValorInferior // the link gave more than the commitment held: left alone
};

// In one transaction: the link's amount goes back to the commitment (its
// valor rises, or the row is written again from the link when it was given
// whole), and the link is deleted. A link that is no longer as shown throws
// ErroBD::FicheiroBloqueado; nothing is written then, nor on any failure.
// `utilizador` signs a commitment row written again.
Desfeita desfaz(QSqlDatabase& db, const LigacaoMostrada& ligacao, const QString& utilizador);

} // namespace LigacoesFolha
