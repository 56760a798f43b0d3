#pragma once

#include <QByteArray>

// A disk that fails writing, as the engine sees it: while one lives, the
// connections opened meanwhile write through it, and a write past `limite`
// bytes of a file whose path holds `parte` fails with the engine's result
// code `erro` (by default a full disk's, SQLITE_FULL; SQLITE_IOERR_WRITE is
// what a write cut short gives). Connections opened before it are not
// touched.
class DiscoLimitado {
public:
    DiscoLimitado(const QByteArray& parte, long long limite, int erro = 13);
    ~DiscoLimitado();
    DiscoLimitado(const DiscoLimitado&) = delete;
    DiscoLimitado& operator=(const DiscoLimitado&) = delete;
};
