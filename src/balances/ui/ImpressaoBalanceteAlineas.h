#pragma once

#include "balances/BalanceteAlineas.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The landscape pages of the balance by alínea or by organic group: each
// block's line in bold, then its headings' lines, the six amount columns
// ending at MX - 125 to MX; carried and totals lines of the alínea lines
// (by alínea) or of the heading lines (by group). The blocks come from
// BalanceteAlineas.
namespace ImpressaoBalanceteAlineas {

struct Cabecalho {
    QString entidade;
    QString dataInicial; // as the date fields show them
    QString dataFinal;
};

// `documento` names the printed document.
DescricaoListagem descricao(const QString& documento, const Cabecalho& c, BalanceteAlineas::Agrupamento agrupamento);
std::vector<LinhaListagem> linhas(const std::vector<BalanceteAlineas::Bloco>& blocos,
                                  BalanceteAlineas::Agrupamento agrupamento);

} // namespace ImpressaoBalanceteAlineas
