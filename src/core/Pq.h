#pragma once

#include "core/ModuloPq.h"

#include <atomic>
#include <utility>

// The server's client library, loaded by the first call (ModuloPq.h): each
// function here is the library's of the same name. The first throws ErroBD
// (ChamadaInvalida, saying so) when the plug-in cannot be loaded; every other
// takes what an earlier one gave, so the plug-in is there.
namespace pq {

namespace detalhe {
// The plug-in's table once loaded; null before. Read by every call of a
// function of the library (a cell read is several), so the table is taken
// with one load and no call once it is there.
extern std::atomic<const FuncoesPq*> carregadas;
const FuncoesPq& carrega();
} // namespace detalhe

inline const FuncoesPq& funcoes()
{
    const FuncoesPq* f = detalhe::carregadas.load(std::memory_order_acquire);
    return f ? *f : detalhe::carrega();
}

#define PUBL_CHAMADA_PQ(nome)                                                                                          \
    template <class... A>                                                                                              \
    decltype(auto) nome(A&&... a)                                                                                      \
    {                                                                                                                  \
        return funcoes().nome(std::forward<A>(a)...);                                                                  \
    }
PUBL_FUNCOES_PQ(PUBL_CHAMADA_PQ)
#undef PUBL_CHAMADA_PQ

} // namespace pq
