#include "tables/ui/modImpTabVS.h"

#include "tables/ui/ListagemTabela.h"

#include "printing/cPrinter.h"

namespace {

// The job goes when the routine ends; the preview it opened stays with its
// document until the user closes it.
void imprime(ListagemTabela::Qual qual)
{
    cPrinter job;
    ImprimeListagemTabela(job, ListagemTabela::de(qual));
}

} // namespace

void ImpTabPostal() { imprime(ListagemTabela::Qual::TabPostal); }
void ImpBancos() { imprime(ListagemTabela::Qual::Bancos); }
void ImpFamilias() { imprime(ListagemTabela::Qual::Familias); }
void ImpSituacoes() { imprime(ListagemTabela::Qual::Situacoes); }
void ImpCentroCusto() { imprime(ListagemTabela::Qual::CentroCusto); }
void ImpUtilizadores() { imprime(ListagemTabela::Qual::Utilizadores); }
void ImpCambios() { imprime(ListagemTabela::Qual::Cambios); }
void ImpTiposMov() { imprime(ListagemTabela::Qual::TiposMov); }
void ImpIlhas() { imprime(ListagemTabela::Qual::Ilhas); }
void ImpConcelhos() { imprime(ListagemTabela::Qual::Concelhos); }
void ImpFreguesias() { imprime(ListagemTabela::Qual::Freguesias); }
