#include "core/HandleSqlite.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

sqlite3* handleSqlite(const QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
}
