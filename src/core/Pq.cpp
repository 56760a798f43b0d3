/*
 * Loads the library's function table once and publishes its address for the calls that follow.
 */
#include "core/Pq.h"

#include "core/Modulo.h"

std::atomic<const FuncoesPq*> pq::detalhe::carregadas{nullptr};

const FuncoesPq& pq::detalhe::carrega()
{
    static const FuncoesPq& f = Modulo::carrega<ModuloPq>(QStringLiteral("publ_pq"))->funcoes();
    carregadas.store(&f, std::memory_order_release);
    return f;
}
