#pragma once

#include "planlistings/CativosEmAberto.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the open commitments listing: one line a commitment with its
// date, heading, cost centre, supplier, document and amount, the amounts
// carried at each foot and totalled at the end. The rows come from
// CativosEmAberto.
namespace ImpressaoCativosEmAberto {

// The window's criteria as the page header prints them: each code as it
// stands in its field, "*" for all; the dates as their fields show them.
struct Cabecalho {
    QString entidade;
    QString rubrica;
    QString centroCusto;
    QString fornecedor;
    QString dataInicial;
    QString dataFinal;
};

// `documento` names the printed document.
DescricaoListagem descricao(const QString& documento, const Cabecalho& c);
std::vector<LinhaListagem> linhas(const CativosEmAberto::Cativos& cativos);

} // namespace ImpressaoCativosEmAberto
