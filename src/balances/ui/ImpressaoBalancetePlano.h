#pragma once

#include "balances/BalancetePlano.h"
#include "planlistings/ui/ImpressaoPlanoOrcamento.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the budget-against-execution balance by heading, landscape:
// a line of six figures for each heading, the cost-centre lines under a
// movement heading, and carried and totals lines whose balance and
// percentage are worked out from the running sums, what lies before the
// period included. The rows come from BalancetePlano.
namespace ImpressaoBalancetePlano {

// The window's choices as the header prints them, as the chart listing's.
using Cabecalho = ImpressaoPlanoOrcamento::Cabecalho;

// `documento` names the printed document.
DescricaoListagem descricao(const QString& documento, const Cabecalho& c);
// `tipo`: the kind of heading listed (FiltroTipoConta).
std::vector<LinhaListagem> linhas(const std::vector<BalancetePlano::Rubrica>& rubricas, const QString& tipo);

} // namespace ImpressaoBalancetePlano
