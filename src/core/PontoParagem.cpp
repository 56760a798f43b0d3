/*
 * Holds one listener for the whole process, empty at first, which passa calls and escuta replaces.
 */
#include "core/PontoParagem.h"

#include <utility>

namespace PontoParagem {

namespace {
Escuta& atual()
{
    static Escuta e;
    return e;
}
} // namespace

void passa(const char* ponto)
{
    if (const Escuta& e = atual())
        e(ponto);
}

Escuta escuta(Escuta nova) { return std::exchange(atual(), std::move(nova)); }

} // namespace PontoParagem
