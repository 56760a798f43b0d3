#pragma once

#include "budget/FigurasRubricas.h"
#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class LeiturasJuntas;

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
template <class F>
struct DivisaoDe {
    QString codigo; // as centrocusto holds them
    QString descricao;
    F figuras;
};

// A heading of a listing of the chart with its figures.
template <class F>
struct RubricaDe {
    QString codigo;
    QString titulo;
    QString tipoConta; // as stored
    // A movement heading's own rows; a base or intermediate heading's, every
    // row under its code.
    F figuras;
    // Counts in the totals (totaliza below).
    bool totaliza = false;
    // Under a movement heading, its cost centres in code order.
    std::vector<DivisaoDe<F>> divisao;
};

// The split here shows the cost centres with figures that are not both zero.
using Divisao = DivisaoDe<Figuras>;
using Rubrica = RubricaDe<Figuras>;

// Whether the code lies in the range by prefix (Criterios' rubricaInicial
// and rubricaFinal, trimmed).
bool naFaixa(const QString& codigo, const QString& inicial, const QString& final);

// A heading as plano holds it, with its code trimmed.
struct RubricaPlano {
    QString codigo;
    QString titulo;
    QString tipoConta;
    QString aparado;
};
// The chart's headings in code order that lie in the range (bounds trimmed)
// and are of the kind ("T" every one), read with the other reads joined:
// each heading handed over when they run.
void juntaPlano(LeiturasJuntas& juntas, const QString& inicial, const QString& final, const QString& tipo,
                std::function<void(const RubricaPlano&)> rubrica);

// Whether a heading of this kind counts in the totals of a listing of that
// kind: movement headings under "T" and "M", base headings under "B".
bool totaliza(const QString& tipoConta, const QString& tipo);

// A cost centre of a split: as centrocusto holds it, and its key in the
// figures by cost centre.
struct CentroDivisao {
    QString codigo;
    QString descricao;
    QString chave;
};
// The cost centres in code order; given one (trimmed and upper-cased), that
// one alone: read with the other reads joined, into `centros` when they run.
void juntaCentros(LeiturasJuntas& juntas, const std::optional<QString>& centro, std::vector<CentroDivisao>& centros);

// The headings listed, whatever their figures: with one cost centre, those
// with a movement of that cost centre under their code at any date.
std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& criterios);

} // namespace PlanoOrcamento
