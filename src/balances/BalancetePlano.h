#pragma once

#include "planlistings/PlanoOrcamento.h"

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The budget-against-execution balance by heading: for the headings of a
// range of codes, of every kind or one, in code order, the allocation set
// against what was committed and spent up to the end of a period, and under
// each movement heading the same by cost centre. Its own sums, not the
// budget check's: every commitment and every expense counts, a sign "-"
// negated and any other kept; what lies before the period counts in the
// balance, what lies after it nowhere. Reads plano, centrocusto, movplano,
// movfor and ligacao in one pass each; throws ErroBD when it cannot.
namespace BalancetePlano {

// The chart listing's criteria; here each date of the period must be a real
// day.
using Criterios = PlanoOrcamento::Criterios;

struct Figuras {
    Montante inicial;        // initial allocation
    Montante revisao;        // reinforcements less cuts
    Montante cativosAntes;   // commitments dated before the period
    Montante cativos;        // commitments of the period
    Montante executadoAntes; // expenses dated before the period
    Montante executado;      // expenses of the period

    Montante revista() const { return inicial + revisao; }
    // Everything committed or spent up to the period's last day.
    Montante gasto() const { return cativosAntes + cativos + executadoAntes + executado; }
    Montante saldo() const { return revista() - gasto(); }
    Montante percentagem() const;
    bool zero() const;
    Figuras& operator+=(const Figuras& f);
};

// What was committed and spent as a percentage of the revised allocation,
// to four decimals, halves to even; 0 when there is no allocation.
Montante percentagem(Montante revista, Montante gasto);

// The headings with the budget of every date; a movement heading's split
// shows each cost centre with a movement or a budget row up to the
// period's last day, its budget up to that day, so the cost centres' lines
// need not add up to their heading's.
using Divisao = PlanoOrcamento::DivisaoDe<Figuras>;
using Rubrica = PlanoOrcamento::RubricaDe<Figuras>;

// Every heading in range and of the kind, whatever its figures.
std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& criterios);

} // namespace BalancetePlano
