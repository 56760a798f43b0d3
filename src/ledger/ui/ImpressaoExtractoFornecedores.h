#pragma once

#include "ledger/ExtractoFornecedores.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the supplier account statement: each supplier a run of pages
// of its own numbered from 1 by its header, which names the supplier; its
// opening balance, its rows with the running balance (a paid row with its
// payment sheet in small print), the figures carried over each break and
// its totals line. The figures come from ExtractoFornecedores.
namespace ImpressaoExtractoFornecedores {

// The header's entity and its period as the window shows it.
DescricaoListagem descricao(const QString& entidade, const QString& periodo,
                            const ExtractoFornecedores::Resultado& r);
std::vector<LinhaListagem> linhas(const ExtractoFornecedores::Resultado& r);

} // namespace ImpressaoExtractoFornecedores
