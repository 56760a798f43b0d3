#pragma once

#include "planlistings/DiarioOrdenados.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the salary postings day book: one line a posting with its
// date, heading, cost centre, sheet and amount, the amounts carried at each
// foot and totalled at the end. The rows come from DiarioOrdenados.
namespace ImpressaoDiarioOrdenados {

// The window's criteria as the page header prints them: each code as typed,
// "*" for all; the dates as their fields show them.
struct Cabecalho {
    QString entidade;
    QString rubrica;
    QString centroCusto;
    QString dataInicial;
    QString dataFinal;
};

// `documento` names the printed document.
DescricaoListagem descricao(const QString& documento, const Cabecalho& c);
std::vector<LinhaListagem> linhas(const std::vector<DiarioOrdenados::Lancamento>& lancamentos);

} // namespace ImpressaoDiarioOrdenados
