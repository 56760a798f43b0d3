#pragma once

#include "sheetreports/DiarioFolhas.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the payment-sheet journal: every line of each sheet, or one
// line a sheet with its signed sum. The rows come from DiarioFolhas.
namespace ImpressaoDiarioFolhas {

// The window's choices as the page header prints them; the dates as their
// fields show them.
struct Cabecalho {
    QString entidade;
    bool ordenados = false;
    bool resumo = false;
    QString dataInicial;
    QString dataFinal;
};

// `documento` names the printed document.
DescricaoListagem descricao(const QString& documento, const Cabecalho& c);
std::vector<LinhaListagem> linhas(const std::vector<DiarioFolhas::Folha>& folhas, bool resumo);

} // namespace ImpressaoDiarioFolhas
