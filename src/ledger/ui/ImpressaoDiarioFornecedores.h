#pragma once

#include "ledger/DiarioFornecedores.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the supplier day book: by date in portrait, by heading in
// landscape with the supplier's name, the remarks and a subtotal line after
// each heading. The rows come from DiarioFornecedores.
namespace ImpressaoDiarioFornecedores {

// The page header's criteria as the window holds them: each code's text, or
// "*" when every code is taken; the period as its fields show it.
struct Cabecalho {
    QString entidade;
    QString tipo;
    QString fornecedor;
    QString rubrica;
    QString centroCusto;
    QString situacao; // the option's key, "*" for all
    QString dataInicial;
    QString dataFinal;
};

DescricaoListagem descricaoPorData(const Cabecalho& c);
std::vector<LinhaListagem> linhasPorData(const DiarioFornecedores::Resultado& r);

DescricaoListagem descricaoPorRubrica(const Cabecalho& c);
std::vector<LinhaListagem> linhasPorRubrica(const DiarioFornecedores::ResultadoRubricas& r);

} // namespace ImpressaoDiarioFornecedores
