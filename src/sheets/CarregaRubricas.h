#pragma once

#include "sheets/CCRubricas.h"

#include <QSqlDatabase>
#include <QString>

// Builds the sheet tree of a supplier payment sheet from its lines, the chart
// of headings, the supplier file and the postal codes, in the order in which
// every page of the sheet lists them:
// - headings ascending by code; a line whose heading the chart lacks stands
//   under a heading with an empty title;
// - above each heading the chart's headings whose codes begin its code,
//   ascending, each kept only above the first heading of the sheet it covers;
// - under each heading its suppliers, ascending by the date of their earliest
//   document there, ties in the order of their first lines by heading; a
//   supplier the file lacks keeps the line's code, with empty texts;
// - under each supplier its documents, by date and then number as text.
// A sheet without lines gives an empty tree. Throws ErroBD when a table
// cannot be read.
CCRubricas CarregaRubricas(QSqlDatabase& db, const QString& numFolha);
