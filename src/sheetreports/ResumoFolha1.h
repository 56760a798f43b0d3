#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <vector>

// The boxed summary of a supplier payment sheet: its lines in heading order,
// gathered into programme groups. A group is a run of consecutive lines whose
// codes share characters 4-5 (the division), whatever their chapters; its
// first line names the programme. Lines whose supplier is missing from the
// supplier file are left out.
struct ResumoFolha1 {
    struct Linha {
        QString conta;
        QString intervcom;
        QString codprogoper;
        QString nome; // the supplier's
        QString numfact;
        QString datafact; // stored form
        // Each signed by afecta: +1 for "+", -1 for "-", 0 for anything else
        // (a neutral or unsigned line adds nothing). The net amount is the
        // signed value less the signed withholding (a Null descv is 0).
        Montante liquido;
        Montante desconto;
    };

    struct Grupo {
        QString programa; // characters 4-5 of the first line's code
        QString data;     // datafolha of the first line, stored form
        // From the chart's heading of the first line's characters 1-5 (the
        // chapter and the division): its TITULO and the expense title of its
        // DESPESA; both empty when the chart lacks it.
        QString titulo;
        QString despesa;
        std::vector<Linha> linhas;
        Montante subtotal;  // the net amounts
        Montante descontos; // the withholdings
        // What the group pays: every line's signed value.
        Montante total() const { return subtotal + descontos; }
    };

    QString folha; // the number as the caller gave it
    std::array<QString, 5> cab; // CAB1 to CAB5, "" for a Null
    // The payee of the withholdings' line.
    QString tesouraria;
    std::vector<Grupo> grupos; // none when the sheet has no line

    // Throws ErroBD when a table cannot be read.
    static ResumoFolha1 le(QSqlDatabase& db, const QString& folha);
};
