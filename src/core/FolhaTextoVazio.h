#pragma once

#include <QSqlDatabase>
#include <QString>

class LeiturasJuntas;

// True when the payment sheet has no special text: no row in folhatexto, or
// a blank or Null text. The first form opens a connection of its own to the
// year database BaseDados. Database failures throw ErroBD.
bool FolhaTextoVazio(const QString& folha);
bool FolhaTextoVazio(QSqlDatabase& db, const QString& folha);
// The same read joined to a save's others: `vazio` holds the answer once
// they have run.
void FolhaTextoVazio(LeiturasJuntas& juntas, const QString& folha, bool& vazio);
