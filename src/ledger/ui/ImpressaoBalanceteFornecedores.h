#pragma once

#include "ledger/BalanceteFornecedores.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the supplier trial balance: one line a supplier, its code or
// taxpayer number, its name and five amounts; the running totals carried at
// the foot of a page and under the next header. The figures come from
// BalanceteFornecedores.
namespace ImpressaoBalanceteFornecedores {

// The page header as the window holds it: each code's text, or "*" when
// every code is taken; the period as its fields show it.
struct Cabecalho {
    QString entidade;
    QString periodo;
    QString fornecedor;
    QString centroCusto;
    QString situacao;
    QString familia;
    bool imprimeCodigo = false; // the supplier code, else the taxpayer number
};

DescricaoListagem descricao(const Cabecalho& c);
std::vector<LinhaListagem> linhas(const BalanceteFornecedores::Resultado& r, bool imprimeCodigo);

} // namespace ImpressaoBalanceteFornecedores
