#include "core/HandleSqlite.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>

namespace {

// The pointer a handle of the named type holds; null for any other type.
// The driver gives each kind of handle as one type, known by its name the
// first time and by its identity after: a statement run row after row
// compares no names.
template <typename T>
T* ponteiro(const QVariant& v, const char* nome, std::atomic<const void*>& tipo)
{
    const void* t = v.metaType().iface();
    if (!t)
        return nullptr;
    if (t != tipo.load(std::memory_order_relaxed)) {
        if (qstrcmp(v.typeName(), nome) != 0)
            return nullptr;
        tipo.store(t, std::memory_order_relaxed);
    }
    return *static_cast<T* const*>(v.constData());
}

} // namespace

sqlite3* handleSqlite(const QSqlDriver* driver)
{
    static std::atomic<const void*> tipo = nullptr;
    return driver ? ponteiro<sqlite3>(driver->handle(), "sqlite3*", tipo) : nullptr;
}

sqlite3* handleSqlite(const QSqlDatabase& db) { return handleSqlite(db.driver()); }

sqlite3_stmt* instrucaoSqlite(const QSqlQuery& q)
{
    static std::atomic<const void*> tipo = nullptr;
    return q.result() ? ponteiro<sqlite3_stmt>(q.result()->handle(), "sqlite3_stmt*", tipo) : nullptr;
}
