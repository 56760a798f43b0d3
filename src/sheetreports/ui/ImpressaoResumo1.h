#pragma once

#include <QSqlDatabase>
#include <QString>

#include <array>

class cPrinter;
struct ResumoFolha1;

// Summary 1 of a supplier payment sheet, on landscape pages: one boxed form
// per programme group, each from a new page, with a boxed line per sheet
// line, the line to the Treasury for the group's withholdings, the group's
// total and the footnotes.

// The page header of a group's form: the five configured lines, the boxes of
// the upper part with their texts, and the grid's column titles. `data` in
// stored form; `numero` prints trimmed.
void CabResumo1(cPrinter& prt, const std::array<QString, 5>& cab, const QString& numero, const QString& data,
                const QString& codigo, const QString& titulo, const QString& despesa);

// The three footnotes at the page's foot.
void RodapeResumo1(cPrinter& prt);

// The forms from the job's current page on. A body line, or the Treasury
// line, that would start at 30 mm from the printable foot or lower goes to a
// new page, after the group's running sub-total and the footnotes. Stops
// where the user cancels the progress box.
void DesenhaResumo1(cPrinter& prt, const ResumoFolha1& r);

// Asks where it goes, reads the sheet on `db` and prints it as `nome`.
bool ImprimeResumo1(cPrinter& prt, QSqlDatabase& db, const QString& folha, const QString& nome);
