#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The chart of headings with its budget figures over a period: the headings
// of a range of codes, of every kind or one, in code order, each with its
// initial allocation and its revision (reinforcements and restitutions less
// cuts), optionally for one cost centre, and the split of each movement
// heading by cost centre. Reads plano, movplano and centrocusto; throws
// ErroBD when it cannot.
namespace PlanoOrcamento {

struct Criterios {
    // The range by prefix: a code is in it when its first characters, as
    // many as the bound has, sort neither before the first bound nor after
    // the second, upper-cased and by character code (02 to 03 takes 03.10).
    QString rubricaInicial;
    QString rubricaFinal;
    // One cost centre, without regard to case or blanks; none: every one.
    std::optional<QString> centroCusto;
    // FiltroTipoConta: "T" every kind, "M" movement or "B" base headings.
    QString tipo = QStringLiteral("T");
    // "yyyy-mm-dd", both included; a bound that is no day counts no movement.
    QString dataInicial;
    QString dataFinal;
    // The split of movement headings by cost centre.
    bool divide = false;
};

struct Figuras {
    Montante inicial;
    Montante revisao;

    Montante revista() const { return inicial + revisao; }
    bool zero() const { return inicial.zero() && revisao.zero(); }
    Figuras& operator+=(const Figuras& f)
    {
        inicial += f.inicial;
        revisao += f.revisao;
        return *this;
    }
};

// One cost centre of a movement heading's split: its figures under that
// heading alone.
struct Divisao {
    QString codigo; // as centrocusto holds them
    QString descricao;
    Figuras figuras;
};

struct Rubrica {
    QString codigo;
    QString titulo;
    QString tipoConta; // as stored
    // A movement heading's own rows; a base or intermediate heading's, every
    // row under its code.
    Figuras figuras;
    // Counts in the totals: movement headings under "T" and "M", base
    // headings under "B".
    bool totaliza = false;
    // Cost centres in code order with figures that are not both zero.
    std::vector<Divisao> divisao;
};

// The headings listed, whatever their figures: with one cost centre, those
// with a movement of that cost centre under their code at any date.
std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& criterios);

} // namespace PlanoOrcamento
