#pragma once

#include <QSqlDatabase>
#include <QString>

#include <array>

class cPrinter;
struct ResumoFolha2;

// Summary 2 of a supplier payment sheet, on landscape pages: "RELAÇÃO DOS
// FORNECEDORES E QUANTIAS A TRANSFERIR", one boxed line per supplier, the
// running sub-total at the foot of each full page and the sheet's total after
// the last supplier.

// The page header: the title, the five configured lines, the sheet number
// (printed trimmed) and the grid's boxes and column titles.
void CabResumo2(cPrinter& prt, const std::array<QString, 5>& cab, const QString& numero);

// The list from the job's current page on. A supplier line that would start
// at 20 mm from the printable foot or lower goes to a new page, after the
// running sub-total; the total line follows the last supplier wherever it
// ends. Stops where the user cancels the progress box.
void DesenhaResumo2(cPrinter& prt, const ResumoFolha2& r);

// Asks where it goes, reads the sheet on `db` and prints it as `nome`.
bool ImprimeResumo2(cPrinter& prt, QSqlDatabase& db, const QString& folha, const QString& nome);
