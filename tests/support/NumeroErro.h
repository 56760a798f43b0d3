#pragma once

#include "core/ErroBD.h"

#include <functional>

// The program's error number `f` throws (ErroBD::numero()); 0 when it
// throws none.
inline int numeroErro(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroBD& e) {
        return e.numero();
    }
    return 0;
}
