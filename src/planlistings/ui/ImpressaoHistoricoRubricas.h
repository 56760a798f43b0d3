#pragma once

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"
#include "planlistings/HistoricoRubricas.h"

#include <vector>

// The pages of the period history listing: landscape, the one-line header,
// and per heading a block of 26 mm (code and title, the full name of each
// period's first month, then available, committed, executed and balance
// under them), a page breaking only before a block, with no carried line
// and no totals.
namespace ImpressaoHistoricoRubricas {

// The period columns end 1 mm left of these x, one per period.
constexpr double XPrimeiroPeriodo = 25;
constexpr double LarguraPeriodo = 22;

// The layout for the periods of the control code.
DescricaoListagem descricao(const QString& controlo);

// One row a block: code, title, then per period available, committed,
// executed and balance.
std::vector<LinhaListagem> linhas(const HistoricoRubricas::Listagem& listagem);

} // namespace ImpressaoHistoricoRubricas
