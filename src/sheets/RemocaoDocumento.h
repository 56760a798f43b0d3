#pragma once

#include <QSqlDatabase>
#include <QString>

// Taking one document out of an open payment sheet: its line is deleted and
// the document waits for a sheet again ("A", or "C" for a manual commitment,
// where it holds budget), keeping the folhanum and datafolha of the sheet it
// left. The observations of the sheet for the line's supplier and heading go
// with the last line of that supplier and heading. No audit row.
namespace RemocaoDocumento {

enum class Resultado {
    Retirado,
    Ligado // the document has links to requisition commitments: nothing changed
};

// The message of a refused removal.
QString mensagemLigado();

// In one transaction. A document missing from movfor throws ErroBD (3021,
// no current record); a line of a sheet that another station has processed
// meanwhile throws ErroBD::FicheiroBloqueado; any failure throws ErroBD.
// Nothing is changed then.
Resultado retira(QSqlDatabase& db, const QString& fornecedor, const QString& tipo, const QString& numero);

} // namespace RemocaoDocumento
