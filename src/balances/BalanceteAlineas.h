#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The budget against its execution in a period, by alínea (characters 17
// and 18 of a heading code) or by organic group (its first 8 characters):
// one block a group, its line and the lines of its headings. Every figure
// comes from one pass of the budget engine (FigurasRubricas); the group
// figures are summed from it with the rule of the engine's own sum for each
// (OrcamentoAlinea ... PagoAlineaConta), so they equal those sums.
namespace BalanceteAlineas {

enum class Agrupamento {
    Alineas, // every heading with a budget movement, under its alínea
    Plano,   // every heading of the chart of 17 or more characters, under its group
};

struct Criterios {
    QString alinea;     // as typed; not read with todas
    bool todas = false; // every alínea
    Agrupamento agrupamento = Agrupamento::Alineas;
    QString dataInicial; // "yyyy-mm-dd", both included, compared as text
    QString dataFinal;
};

struct Figuras {
    Montante inicial;
    Montante revista; // initial + reinforcements - cuts
    Montante cativos;
    Montante executado;
    Montante pago;

    Montante saldo() const { return revista - executado - cativos; }
};

struct Linha {
    QString codigo; // the heading's; the group's; the alínea as gathered or typed
    QString titulo; // the heading's title, or the group's ("" when the chart has no such heading)
    Figuras figuras;
};

struct Bloco {
    Linha grupo;
    std::vector<Linha> rubricas;
};

// No alínea typed (blanks only) and not every alínea: nothing to print.
bool faltaAlinea(const Criterios& criterios);

// The blocks in order: by alínea, the alíneas gathered from the budget
// movements of the chart's headings (or the one typed), sorted by character
// code; by group, the groups of the budget movements (of the typed alínea,
// letter case aside) in code order. A heading is listed under an alínea or
// an alínea typed when its own, trimmed, is the same, letter case included.
// Throws ErroBD when it cannot read.
std::vector<Bloco> blocos(QSqlDatabase& db, const Criterios& criterios);

} // namespace BalanceteAlineas
