#pragma once

#include <QString>

// The text a one-line field takes of a pasted one: each tab and each line
// break ("\r\n" counts as one) becomes a blank, as the field shows them,
// save the line breaks that end it, which are dropped: a cell or a line
// copied from a spreadsheet or a mail ends in one.
QString textoNumaLinha(const QString& texto);
