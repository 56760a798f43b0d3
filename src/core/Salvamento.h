#pragma once

#include "core/Dialecto.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Rows of one table that a damaged file no longer gave back.
struct LinhasPerdidas {
    QString tabela;
    qint64 linhas = -1;  // -1: how many is not known
    bool maximo = false; // linhas is an upper bound (a gap in the row numbers), not a count
};

// The copy of a damaged database row by row, for when it cannot be copied whole.
namespace Salvamento {

// Copies every table of origem into destino, a new and empty database, in
// one transaction: the tables as origem declares them, every row it can
// still read (with its row number), then the indexes, triggers and views.
// Rows that cannot be read are skipped and counted per table. Throws ErroBD
// when the layout of origem cannot be read or destino cannot be written.
// The file engine's own salvage (Dialecto::salvaFicheiro).
inline QList<LinhasPerdidas> copia(sqlite3* origem, QSqlDatabase& destino)
{
    return Dialecto::salvaFicheiro(origem, destino);
}

} // namespace Salvamento
