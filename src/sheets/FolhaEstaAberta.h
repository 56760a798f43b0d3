#pragma once

#include <QSqlDatabase>
#include <QString>

// Whether the first line of a sheet is open (aberto "S"): a supplier sheet
// (natureza "F") by its numfolha, a salary sheet by its numord. False for a
// sheet without lines. Throws ErroBD when the lines cannot be read.
bool FolhaEstaAberta(QSqlDatabase& db, const QString& natureza, const QString& numero);
