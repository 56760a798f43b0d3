#pragma once

#include "masterfiles/ListagemFornecedores.h"
#include "masterfiles/ListagemPlano.h"
#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <vector>

// The pages of the supplier and chart listings on the shared listing engine,
// and their rows made into lines.
namespace ImpressaoFicheiros {

// With `criterios` the header prints the selection and the body starts at
// 45 mm, else at 33 mm.
DescricaoListagem descricaoFornecedores(const ListagemFornecedores::Filtro& filtro, bool criterios);
std::vector<LinhaListagem> linhasFornecedores(const ListagemFornecedores::Resultado& resultado);

DescricaoListagem descricaoPlano();
// In a listing of all kinds movement and base headings are bold and a base
// heading stands 4 mm lower; one kind prints every row alike.
std::vector<LinhaListagem> linhasPlano(const ListagemPlano::Resultado& resultado, bool todas);

} // namespace ImpressaoFicheiros
