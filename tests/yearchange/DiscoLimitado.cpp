/*
 * Puts a VFS of our own in front of SQLite's default one, so that chosen files fail to grow past a
 * size. The constructor copies the default VFS, replaces its open and registers the copy as
 * default; the destructor puts the real one back. Each file opened through it carries a small
 * header before the engine's own file object, and its methods forward to that object, with a check
 * added to writes. All of this works on one static state, so one instance may live at a time.
 */
#include "DiscoLimitado.h"

#include <sqlite3.h>

#include <cstring>

namespace {

struct Estado {
    sqlite3_vfs vfs;
    sqlite3_vfs* real;
    sqlite3_io_methods metodos;
    QByteArray parte;
    sqlite3_int64 limite;
    int erro;
};

Estado estado;

// The engine's own file follows ours in the same block.
struct Ficheiro {
    // Must stay first: SQLite sees the block as a sqlite3_file and reads pMethods from its start.
    sqlite3_file base;
    bool limitado;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<Ficheiro*>(f) + 1); }

template <class M, class... A>
int passa(M sqlite3_io_methods::*metodo, sqlite3_file* f, A... argumentos)
{
    sqlite3_file* r = real(f);
    return (r->pMethods->*metodo)(r, argumentos...);
}

int escreve(sqlite3_file* f, const void* dados, int n, sqlite3_int64 posicao)
{
    // The end of the write counts: with a limit of 8192, 4096 bytes at 4096 pass, and at 8192 fail
    // with nothing written.
    if (reinterpret_cast<Ficheiro*>(f)->limitado && posicao + n > estado.limite)
        return estado.erro;
    return passa(&sqlite3_io_methods::xWrite, f, dados, n, posicao);
}

int abre(sqlite3_vfs*, const char* nome, sqlite3_file* f, int flags, int* saida)
{
    auto* x = reinterpret_cast<Ficheiro*>(f);
    x->base.pMethods = nullptr;
    // A temporary file may come without a name and is then unlimited. The part matches anywhere in
    // the path: "publ2027.db.tmp" also limits "publ2027.db.tmp-journal".
    x->limitado = nome && std::strstr(nome, estado.parte.constData());
    real(f)->pMethods = nullptr;
    const int rc = estado.real->xOpen(estado.real, nome, real(f), flags, saida);
    if (rc != SQLITE_OK) {
        // Our own pMethods stays null on failure, so SQLite will not close this file; an inner one
        // left half open is closed here.
        if (real(f)->pMethods)
            real(f)->pMethods->xClose(real(f));
        return rc;
    }
    const sqlite3_io_methods* m = real(f)->pMethods;
    // SQLite calls the shared memory methods from version 2 and the fetch ones from version 3, so
    // the real version keeps it from methods the inner file lacks.
    estado.metodos.iVersion = m->iVersion;
    x->base.pMethods = &estado.metodos;
    return rc;
}

void preparaMetodos(sqlite3_io_methods& m)
{
    using M = sqlite3_io_methods;
    m.xClose = [](sqlite3_file* f) { return passa(&M::xClose, f); };
    m.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 p) { return passa(&M::xRead, f, d, n, p); };
    m.xWrite = escreve;
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 t) { return passa(&M::xTruncate, f, t); };
    m.xSync = [](sqlite3_file* f, int flags) { return passa(&M::xSync, f, flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* t) { return passa(&M::xFileSize, f, t); };
    m.xLock = [](sqlite3_file* f, int l) { return passa(&M::xLock, f, l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return passa(&M::xUnlock, f, l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return passa(&M::xCheckReservedLock, f, r); };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) { return passa(&M::xFileControl, f, op, a); };
    m.xSectorSize = [](sqlite3_file* f) { return passa(&M::xSectorSize, f); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return passa(&M::xDeviceCharacteristics, f); };
    m.xShmMap = [](sqlite3_file* f, int i, int t, int e, void volatile** p) { return passa(&M::xShmMap, f, i, t, e, p); };
    m.xShmLock = [](sqlite3_file* f, int o, int n, int flags) { return passa(&M::xShmLock, f, o, n, flags); };
    m.xShmBarrier = [](sqlite3_file* f) {
        sqlite3_file* r = real(f);
        r->pMethods->xShmBarrier(r);
    };
    m.xShmUnmap = [](sqlite3_file* f, int apaga) { return passa(&M::xShmUnmap, f, apaga); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 p, int n, void** d) { return passa(&M::xFetch, f, p, n, d); };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 p, void* d) { return passa(&M::xUnfetch, f, p, d); };
}

} // namespace

DiscoLimitado::DiscoLimitado(const QByteArray& parte, long long limite, int erro)
{
    estado.erro = erro;
    estado.real = sqlite3_vfs_find(nullptr);
    estado.parte = parte;
    estado.limite = limite;
    estado.vfs = *estado.real;
    estado.vfs.zName = "disco-limitado";
    // SQLite allocates this many bytes for each file: header and real file together.
    estado.vfs.szOsFile = int(sizeof(Ficheiro)) + estado.real->szOsFile;
    estado.vfs.xOpen = abre;
    estado.vfs.pNext = nullptr;
    preparaMetodos(estado.metodos);
    sqlite3_vfs_register(&estado.vfs, 1);
}

DiscoLimitado::~DiscoLimitado()
{
    sqlite3_vfs_unregister(&estado.vfs);
    sqlite3_vfs_register(estado.real, 1);
}
