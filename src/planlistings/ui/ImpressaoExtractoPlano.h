#pragma once

#include "planlistings/ExtractoPlano.h"

#include "printing/ImpressaoListagem.h"

#include <QString>

#include <vector>

// The pages of the heading statement: each heading a group from a new page
// under the header naming it, its budget line, its rows (a posting notice
// under a paid row) with the balance after each, a rule and its totals; a
// break within a heading ends the page with "Continua..." and carries
// nothing. The headings come from ExtractoPlano.
namespace ImpressaoExtractoPlano {

// What the header prints besides the heading: the cost centre as the window
// holds it ("*" for all) and the period's line.
struct Cabecalho {
    QString entidade;
    QString centroCusto;
    QString periodo;
};

// `documento` names the printed document.
ListagemPreparada listagem(const QString& documento, const Cabecalho& c,
                           const std::vector<ExtractoPlano::Rubrica>& rubricas);

} // namespace ImpressaoExtractoPlano
