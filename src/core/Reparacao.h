#pragma once

#include "core/Salvamento.h"

#include <QList>
#include <QString>

// Repair and compaction of a year database. From the check of the file to the
// end the repair holds the file alone; a compacted copy is made (row by row,
// skipping what cannot be read, when the file cannot be copied whole), checked,
// and written back into the same file in one transaction, so the file is
// never replaced under another program and a repair cut short leaves it whole.
// The file as it was is kept beside it as "PUBL" + year + ".bak" (an older
// backup of that year is replaced). A year on a server keeps its own
// integrity: there the server's own means check the year's indexes (rebuilding
// a damaged one) and reclaim its tables' space in place, with no backup.
namespace Reparacao {

struct Resultado {
    QString copia;                // the path of the backup ("" on a server)
    QList<LinhasPerdidas> perdas; // tables some of whose rows could not be read

    // What the user is told of the rows lost; "" when none was.
    QString textoPerdas() const;
};

// Repairs the year database at the path and records the repair in its audit
// log. Throws ErroBD, leaving the year file as it was: file locked while any
// other connection holds it, "cannot repair" when it is not a database or no
// sound copy can be made of it. On a server: file locked while another
// station is connected to the year, "cannot repair" when an index stays
// damaged.
Resultado repara(const QString& caminhoBase);

// Refuses, before anything is asked, a server's user who may not repair the
// year (the workstations' role: ErroBD, ChamadaInvalida, whose Portuguese
// text says who can); nothing on a file. repara refuses him too.
void exigeDireitos(const QString& caminhoBase);

} // namespace Reparacao
