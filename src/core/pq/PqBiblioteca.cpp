/*
 * Hands out one table of the client library's function addresses, built on the first call.
 */
#include "core/pq/PqBiblioteca.h"

const FuncoesPq& PqBiblioteca::funcoes() const
{
#define PUBL_ENDERECO_PQ(nome) &::nome,
    static const FuncoesPq f{PUBL_FUNCOES_PQ(PUBL_ENDERECO_PQ)};
#undef PUBL_ENDERECO_PQ
    return f;
}
