#pragma once

#include "core/ModuloPq.h"

#include <utility>

// The server's client library, loaded by the first call (ModuloPq.h): each
// function here is the library's of the same name. The first throws ErroBD
// (ChamadaInvalida, saying so) when the plug-in cannot be loaded; every other
// takes what an earlier one gave, so the plug-in is there.
namespace pq {

const FuncoesPq& funcoes();

#define PUBL_CHAMADA_PQ(nome)                                                                                          \
    template <class... A>                                                                                              \
    decltype(auto) nome(A&&... a)                                                                                      \
    {                                                                                                                  \
        return funcoes().nome(std::forward<A>(a)...);                                                                  \
    }
PUBL_FUNCOES_PQ(PUBL_CHAMADA_PQ)
#undef PUBL_CHAMADA_PQ

} // namespace pq
