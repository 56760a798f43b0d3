#pragma once

#include "core/Montante.h"
#include "core/ValoresSessao.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class LeiturasJuntas;

// The budget check and the balance of a heading in its control period. A
// heading is its exact code (the rows below it are not its rows). A blank
// cost centre takes every cost centre; a row without any cost centre passes
// every cost-centre filter. Months run from 1 to 12; the year is never
// compared, a year file holding one year. Everything only reads, and throws
// ErroBD when the database cannot be read. The forms without a connection
// read through the shared read connection (LigacaoLeitura) to BaseDados.

// What VeOrcamentoSaldo answers: the balance at the end of the control period
// that holds the month, or the budget available in that period before its
// own spending.
enum class OrcaSaldo { Saldo, Orcamento };

// The budget quota of one control period: the heading's allocation (I + R -
// A) divided by 1, 2, 4 or 12 for the control code "A", "S", "T" or "M"
// (exact codes), to 0.0001 with ties to even; 0 for any other code.
Montante OrcamentoPeriodo(QSqlDatabase& db, const QString& rubrica, const QString& centro, const QString& controlo);
// With the session's control code (ConfControlo).
Montante OrcamentoPeriodo(const QString& rubrica, const QString& centro);
Montante OrcamentoPeriodo(const QString& rubrica, const QString& centro, const QString& controlo);

// Executed in a month: processed rows in the month of their sheet date, signed.
Montante DespesaMes(QSqlDatabase& db, const QString& rubrica, int mes, const QString& centro);
Montante DespesaMes(const QString& rubrica, int mes, const QString& centro);

// Committed in a month: open commitments in the month of their own date,
// unsigned, leaving out those of the supplier when one is given.
Montante CativosMes(QSqlDatabase& db, const QString& rubrica, int mes, const QString& centro,
                    const QString& fornecedor = {});
Montante CativosMes(const QString& rubrica, int mes, const QString& centro, const QString& fornecedor = {});

// Executed and committed in each month of the year (index 0 is January), in
// one read of the heading's movements. `semRegisto` leaves one movfor record
// out (a commitment being altered, whose old amount must not count).
struct MesesRubrica {
    std::array<Montante, 12> executado{};
    std::array<Montante, 12> cativos{};
};
MesesRubrica LeMesesRubrica(QSqlDatabase& db, const QString& rubrica, const QString& centro,
                            const QString& fornecedor, std::optional<qint64> semRegisto = std::nullopt);

// The same pass over every heading whose code lies from `de` to `ate` (both
// included, compared as the database compares codes, letter case aside),
// grouped by heading: the months of each heading that has rows, keyed by
// chaveRubrica (FigurasRubricas.h). One read however many headings.
QMap<QString, MesesRubrica> LeMesesRubricas(QSqlDatabase& db, const QString& de, const QString& ate,
                                            const QString& centro, const QString& fornecedor = {});

// What one statement reads of a heading: configura's control code (as
// Configuracao::controlo reads it), the heading's allocation I + R - A in the
// cost centre (as OrcamentoPeriodo divides it) and its months as
// LeMesesRubrica reads them. Throws ErroBD.
struct RubricaLida {
    QString controlo;
    Montante dotacao;
    MesesRubrica meses;
};
RubricaLida LeRubrica(QSqlDatabase& db, const QString& rubrica, const QString& centro, const QString& fornecedor,
                      std::optional<qint64> semRegisto = std::nullopt);

// The balance or the available budget (OrcaSaldo) at the end of the control
// period that holds the month. Periods come from configura's control code,
// read now (a missing record reads as "A"); the quota from `controloQuota`,
// the session's code. Each period adds the quota to what the periods before
// it left, positive or negative, and takes off everything executed and
// committed in all its months. A code without periods, or a month outside 1
// to 12, gives 0 for the balance and the quota for the available budget.
Montante VeOrcamentoSaldo(QSqlDatabase& db, const QString& rubrica, int mes, OrcaSaldo orcaSaldo,
                          const QString& centro, const QString& fornecedor, const QString& controloQuota,
                          std::optional<qint64> semRegisto = std::nullopt);

// "S" and "O", compared exactly; nullopt for anything else.
std::optional<OrcaSaldo> orcaSaldoDeTexto(const QString& texto);

// The verdict of the budget check.
struct VeredictoOrcamento {
    enum class Resultado { Passa, Recusa, Avisa };
    Resultado resultado = Resultado::Passa;
    Montante saldo;
    // What the user is told: empty when the amount fits.
    QString mensagem;

    // Whether the caller may go on with its write.
    bool continua() const { return resultado != Resultado::Recusa; }
};

// Whether the amount fits the heading's balance at the end of the month's
// control period (equality fits). When it does not, it is refused, or only
// warned about when the session allows exceeding the budget. A supplier's
// own open commitments do not count against its document. The check holds
// nothing: the caller writes afterwards, in its own transaction.
VeredictoOrcamento ControlaOrcamento(QSqlDatabase& db, const QString& rubrica, int mes, Montante valor,
                                     const QString& centro, const QString& fornecedor, const ValoresSessao& sessao,
                                     std::optional<qint64> semRegisto = std::nullopt);

// The same check joined to a save's other reads, in their round trip: the
// function returned gives the verdict once they have run (ErroBD when the
// heading's statement gave no row).
std::function<VeredictoOrcamento()> ControlaOrcamento(LeiturasJuntas& juntas, const QString& rubrica, int mes,
                                                      Montante valor, const QString& centro, const QString& fornecedor,
                                                      const ValoresSessao& sessao,
                                                      std::optional<qint64> semRegisto = std::nullopt);
