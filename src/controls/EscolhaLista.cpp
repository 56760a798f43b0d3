/*
 * Hands out choice windows through one program-wide factory, held in a function-local static, and
 * falls back to EscolhaListaSimples while that is empty.
 */
#include "controls/EscolhaLista.h"

#include "controls/EscolhaListaSimples.h"

namespace {

EscolhaLista::Fabrica& fabrica()
{
    static EscolhaLista::Fabrica f;
    return f;
}

} // namespace

void EscolhaLista::defineFabrica(Fabrica f) { fabrica() = std::move(f); }

std::unique_ptr<EscolhaLista> EscolhaLista::cria()
{
    if (fabrica())
        return fabrica()();
    return std::make_unique<EscolhaListaSimples>();
}
