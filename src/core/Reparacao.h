#pragma once

#include <QString>

// Repair and compaction of a year database. The file is checked and copied
// whole into a new, compacted file; the copy replaces the year file only once
// it opens and passes the check, and the previous file is kept beside it as
// "PUBL" + year + ".bak" (an older backup of that year is replaced).
namespace Reparacao {

// Repairs the year database at the path and records the repair in its audit
// log. Returns the path of the backup. Throws ErroBD while any other
// connection holds the file, and on any failure, leaving the year file as it
// was.
QString repara(const QString& caminhoBase);

} // namespace Reparacao
