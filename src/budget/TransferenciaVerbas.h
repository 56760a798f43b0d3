#pragma once

#include "core/Montante.h"
#include "core/ValoresSessao.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A transfer of budget allocation from one heading and cost centre (the
// origin) to another (the destination): a cut ("A") at the origin and a
// reinforcement ("R") at the destination, same amount, date and observation.
// A transfer writes no audit row.
struct TransferenciaVerbas {
    QString data; // "yyyy-mm-dd"; empty when the field holds no valid date
    Montante valor;
    QString contaOrigem;
    QString centroOrigem;
    QString contaDestino;
    QString centroDestino;
    QString observacoes;

    // The field a refusal sends the user back to.
    enum class Campo { Data, Valor, ContaOrigem, CentroOrigem, ContaDestino, CentroDestino, Nenhum };
    struct Recusa {
        Campo campo;
        QString mensagem;
    };

    // The checks, in their order: a date of the open year, an amount above 0,
    // the four codes given, both headings in the chart and of movement, both
    // cost centres in their table, and an amount not above the origin's net
    // allocation for the whole year at its cost centre (the budget engine's
    // annual quota, whatever control period the session works under). Throws
    // ErroBD when it cannot read.
    std::optional<Recusa> verifica(QSqlDatabase& db, const ValoresSessao& sessao) const;

    // Runs the checks again inside one transaction, so that a transfer made
    // meanwhile counts, and writes the origin's row, then the destination's.
    // A refusal writes nothing. Throws ErroBD, with nothing stored, when the
    // write fails.
    std::optional<Recusa> transfere(QSqlDatabase& db, const ValoresSessao& sessao) const;

    // What the origin may give: its annual quota at its cost centre.
    static Montante disponivel(QSqlDatabase& db, const QString& conta, const QString& centro);
};
