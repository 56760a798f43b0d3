#pragma once

#include "planlistings/DiarioOrcamento.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the budget movement day book: a line for each movement, its
// note on a second line, the signed total carried and printed at the end.
// The rows come from DiarioOrcamento.
namespace ImpressaoDiarioOrcamento {

// The window's choices as the page header prints them: "*" for every
// heading, cost centre or kind, else the code as typed; the dates as their
// fields show them.
struct Cabecalho {
    QString entidade;
    QString rubrica;
    QString centroCusto;
    QString tipo;
    QString dataInicial;
    QString dataFinal;
};

// `documento` names the printed document.
DescricaoListagem descricao(const QString& documento, const Cabecalho& c);
std::vector<LinhaListagem> linhas(const std::vector<DiarioOrcamento::Movimento>& movimentos);

} // namespace ImpressaoDiarioOrcamento
