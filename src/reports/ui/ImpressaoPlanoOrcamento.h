#pragma once

#include "reports/PlanoOrcamento.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the chart with its budget figures: a line for each heading,
// the split lines under it, the carried and totals lines of the headings
// that count. The rows come from PlanoOrcamento.
namespace ImpressaoPlanoOrcamento {

// The window's choices as the page header prints them: the codes as typed,
// "*" for every cost centre or kind, the dates as their fields show them.
struct Cabecalho {
    QString entidade;
    QString rubricaInicial;
    QString rubricaFinal;
    QString centroCusto;
    QString tipo;
    QString dataInicial;
    QString dataFinal;
};

// `documento` names the printed document.
DescricaoListagem descricao(const QString& documento, const Cabecalho& c);
// `tipo`: the kind of heading listed (FiltroTipoConta).
std::vector<LinhaListagem> linhas(const std::vector<PlanoOrcamento::Rubrica>& rubricas, const QString& tipo);

} // namespace ImpressaoPlanoOrcamento
