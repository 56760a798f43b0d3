#pragma once

#include "core/Montante.h"
#include "core/ValoresSessao.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class ReparticaoOrcamento;

// The entry of budget movements (initial allocation, reinforcement, cut,
// reposition) of one movement heading, split over cost centres. Nothing here
// asks the budget engine: the rows are stored as entered, and a cut may
// exceed what the heading holds.
namespace LancamentoOrcamento {

// The kinds offered, as an option list; "RE" is stored as tipo "R" with
// reposicao 1.
inline const QString ListaTipos = QStringLiteral("I: Dotação Inicial;R: Reforço;A: Anulação;RE: Reposição;");

// The field a refusal sends the user back to.
enum class Campo { Data, Rubrica, Valor, CentroCusto, ValorCentro };

struct Recusa {
    Campo campo;
    QString mensagem;
};

// One entry before its split.
struct Entrada {
    QString data;  // "yyyy-mm-dd"; empty when the field holds no valid date
    QString conta; // as typed
    QString tipo;  // the key chosen: "I", "R", "A" or "RE"
    Montante valor;
};

// The heading code as stored: trimmed, in capitals.
QString codigoRubrica(const QString& texto);
// The cost-centre code as stored: trimmed, in capitals, at most five
// characters. Codes are stored trimmed; a row written padded by an older
// version still matches, since every reader compares trimmed codes.
QString codigoCentro(const QString& texto);

// The checks that start a split, in their order: a valid date of the open
// year, a heading, an amount other than 0 (negative passes), a heading of the
// chart, of movement ("M"), and, for an initial allocation while the session
// may not change initial allocations, none stored yet for the heading (any
// cost centre, any date). Throws ErroBD when it cannot read.
std::optional<Recusa> verificaEntrada(QSqlDatabase& db, const Entrada& entrada, const ValoresSessao& sessao);

// The checks of the validation: the year of the date, then a split whose
// lines add up to the entry's amount (a split without lines passes: it
// writes no movement).
std::optional<Recusa> verificaValidacao(const Entrada& entrada, const ReparticaoOrcamento& reparticao,
                                        const ValoresSessao& sessao);

// The message shown when a split without lines is validated.
inline const QString SemValor = QStringLiteral("Não validei qualquer ficheiro por falta de Valor ! ");

// Writes the entry in one transaction: its audit row "Lanç.Orç. conta " +
// code, then one movplano row per line, in order. The checks of the entry
// and of the validation run again inside the transaction, so what another
// window stored meanwhile is seen; a refusal writes nothing. Throws ErroBD,
// with nothing stored, when the write fails.
std::optional<Recusa> grava(QSqlDatabase& db, const Entrada& entrada, const ReparticaoOrcamento& reparticao,
                            const ValoresSessao& sessao);

} // namespace LancamentoOrcamento
