#pragma once

#include <QSqlDatabase>
#include <QString>

#include <QtGlobal>

class cPrinter;
class WVSPrint;
struct DocDespesa;

// Prints one permanent-fund expense document on one A4 page, after asking
// whether it goes to the screen or the printer. Gives the preview (null when
// printed, cancelled or missing). Reads on the connection of the window that
// asks for it: none opened at each print.
WVSPrint* ImprimeDocDespesa(QSqlDatabase& db, qint64 numero);

// Draws the document's page on the job's current page: the letterhead lines
// chosen from cab, the place line with `local` and the open year `ano`.
void DesenhaDocDespesa(cPrinter& prt, const DocDespesa& doc, const QString& linhaA, const QString& linhaB,
                       const QString& local, const QString& ano);
