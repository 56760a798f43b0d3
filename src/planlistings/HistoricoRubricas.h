#pragma once

#include "budget/PeriodosOrcamento.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The period history of a range of headings: the headings that have budget
// movements and stand in the chart, each with its history through the
// control periods. Every read throws ErroBD on failure.
namespace HistoricoRubricas {

struct Rubrica {
    QString conta; // as movplano holds it
    QString titulo;
};

// The headings with at least one budget movement that the chart holds, one
// a code, in the database's order of codes.
QList<Rubrica> orcamentadas(QSqlDatabase& db);

// The heading with budget movements whose code is the text (blanks around
// it aside, letter case aside, as the database compares codes); none when
// it has no budget movement or the chart lacks it.
std::optional<Rubrica> procura(QSqlDatabase& db, const QString& codigo);

// Codes of a range compare whole, character by character (01.02.01 comes
// after 01.02), blanks around them aside and letter case aside, so that a
// code the range check accepted in small letters selects its heading.
int comparaCodigos(const QString& a, const QString& b);

// Whether the code lies from `inicial` to `final`, both included.
bool naFaixa(const QString& codigo, const QString& inicial, const QString& final);

struct Bloco {
    Rubrica rubrica;
    HistoricoRubrica historico;
};

struct Listagem {
    // The control code the periods follow, also when no heading is listed.
    QString controlo;
    std::vector<Bloco> blocos;
};

// The history of each heading with budget movements in the range, in code
// order, for a cost centre ("" every one): one read of the headings, one of
// the control code and one grouped pass of the months.
Listagem calcula(QSqlDatabase& db, const QString& inicial, const QString& final, const QString& centro);

} // namespace HistoricoRubricas
