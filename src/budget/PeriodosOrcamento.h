#pragma once

#include "budget/ControloOrcamento.h"
#include "core/Montante.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// A heading's year through its budget-control periods: the budget available
// in each, what was executed and committed in its months, and the balance,
// carried whole into the next period whatever its sign.

// One control period. `orcamentado` is the quota plus the balance the period
// before left (nothing before the first); `saldo` is orcamentado − executado
// − cativo.
struct PeriodoOrcamento {
    int primeiroMes = 1;
    Montante orcamentado;
    Montante executado;
    Montante cativo;
    Montante saldo;
};

// Months in one period of the control code "A", "S", "T" or "M" (12, 6, 3,
// 1; exact codes); 0 for any other code.
int mesesPorPeriodo(const QString& controlo);

// The quota of one period of the control code: the allocation divided by 1,
// 2, 4 or 12, to 0.0001 with ties to even; 0 for a code with no periods. As
// OrcamentoPeriodo gives it.
Montante quotaPeriodo(Montante dotacao, const QString& controlo);

// The allocation (I + R - A) of every heading whose code lies from `de` to
// `ate` (both included, compared as the database compares codes), of the
// cost centre ("" every one; filtered as OrcamentoPeriodo filters), keyed
// by chaveRubrica, in one grouped read. Throws ErroBD.
QHash<QString, Montante> DotacoesRubricas(QSqlDatabase& db, const QString& de, const QString& ate,
                                          const QString& centro);

// The periods of the year from January, `meses` months each (a divisor of
// 12), each given the same quota; none for any other length.
std::vector<PeriodoOrcamento> periodosOrcamento(Montante quota, int meses, const MesesRubrica& movimentos);

// The history of one heading: the control code it was divided by, its quota
// and its periods.
struct HistoricoRubrica {
    QString rubrica;
    QString controlo;
    Montante quota;
    std::vector<PeriodoOrcamento> periodos;
};

// The control code a history divides the year by: configura's, read now
// (Configuracao::controlo), and "A" for a blank or unknown code, so that the
// year is one period holding the whole allocation. Throws ErroBD.
QString controloHistorico(QSqlDatabase& db);

// The history of one heading (its exact code) for a cost centre ("" every
// one), in one statement (LeRubrica): the control code read with it (as
// controloHistorico takes it) gives both the periods and the quota (as
// OrcamentoPeriodo), with the months of LeMesesRubrica. Commitments count
// whoever the supplier. Throws ErroBD.
HistoricoRubrica historicoRubrica(QSqlDatabase& db, const QString& rubrica, const QString& centro);

// The same for several headings, in the order given, by the control code
// the caller read (controloHistorico), with one grouped pass of the months
// for all of them (LeMesesRubricas) and one of their allocations. Throws
// ErroBD.
std::vector<HistoricoRubrica> historicoRubricas(QSqlDatabase& db, const QStringList& rubricas,
                                                const QString& centro, const QString& controlo);
