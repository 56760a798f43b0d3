#pragma once

#include "core/DescricaoPesquisa.h"
#include "masterfiles/VerificaCodigo.h"

// The pick lists of the codes that VerificaCodigo checks, and of the chart
// and the cost centres where a window offers its own columns. Every list of
// movement headings keeps them by their kind compared exactly.
enum class ListaPesquisa {
    TiposMovimento,        // code, description and sign
    TiposMovimentoCativos, // the same, with the commitments' wider code column
    TiposMovimentoFiltro,  // code and description
    Fornecedores,          // code, name, taxpayer number and situation, by name
    FornecedoresFiltro,    // code, name and taxpayer number, by name
    FornecedoresRequisicao, // the same, the code titled "Código", as the requisitions offer them
    RubricasMovimento,     // the movement headings: code, title and kind
    Plano,                 // every heading: code, title and kind, as the plan listings offer them
    PlanoContas,           // every heading: code and title, as the recoding offers them
    PlanoContasMovimento,  // the movement headings, as the recoding offers them
    Contas,                // every heading: code and title, as the chart's listing offers them
    CentrosCusto,
    CentrosCustoRecodificacao, // narrower, as the recoding offers them
    Cambios,               // code, description and rate
};

namespace ListasPesquisa {

DescricaoPesquisa descricao(ListaPesquisa lista);

// The list behind a code field's button, by the kind of code and what it is
// checked for.
ListaPesquisa de(TipoCodigo tipo, UsoCodigo uso);

} // namespace ListasPesquisa
