#pragma once

#include "core/Montante.h"
#include "requisitions/LinhasRequisicao.h"

#include <QList>
#include <QString>

// The VAT summary of the printed requisition: the lines' net totals and VAT
// by rate, for at most four rates.
namespace ResumoIvaRequisicao {

inline const QString MaisDeQuatroTaxas = QStringLiteral("Atenção que esta requisição contem mais do que 4 taxas de "
                                                        "IVA diferentes. Só as primeiras 4 é que são válidas");

struct Taxa {
    Montante taxa;
    Montante base; // the lines' Totlin
    Montante iva;  // unrounded: the form rounds it to arrviva decimals
};

struct Resumo {
    // The rows the form prints: by ascending rate, those whose base is
    // above 0.
    QList<Taxa> taxas;
    // A fifth rate was met: its lines and every line after them count for
    // nothing here.
    bool maisDeQuatro = false;
};

// The first four rates in the order they first appear among the lines, with
// the sums of their lines. A line's VAT is its stored ValIva, or in mode "2"
// its quantity × price × rate (TotaisRequisicao::ivaMisto). Throws
// std::overflow_error when a sum leaves the amount range.
Resumo calcula(const QList<LinhasRequisicao::Linha>& linhas, const QString& modo);

} // namespace ResumoIvaRequisicao
