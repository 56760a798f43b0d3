#include "core/Pq.h"

#include "core/Modulo.h"

const FuncoesPq& pq::funcoes()
{
    static const FuncoesPq& f = Modulo::carrega<ModuloPq>(QStringLiteral("publ_pq"))->funcoes();
    return f;
}
