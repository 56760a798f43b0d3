#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <vector>

// The suppliers of a supplier payment sheet and what each is to be paid:
// one row per supplier, in code order, with the classification of its lowest
// heading on the sheet and the net amount of all its lines. Lines whose
// supplier is missing from the supplier file are left out.
struct ResumoFolha2 {
    struct Fornecedor {
        QString conta; // its lowest heading
        std::array<QString, 3> nib;
        QString contribuinte;
        QString nome;
        // Its lines' values less their withholdings (a Null descv is 0),
        // each signed by afecta: +1 for "+", -1 for "-", 0 for anything else.
        Montante valor;
    };

    QString folha; // the number as the caller gave it
    std::array<QString, 5> cab; // CAB1 to CAB5, "" for a Null
    std::vector<Fornecedor> fornecedores; // none when the sheet has no line

    // The bank number's interbank zone, account number and check digits:
    // characters 1-8, 9-19 and 20-21, short or empty where the number is;
    // anything after the 21st is not kept.
    static std::array<QString, 3> partesNib(const QString& nib);

    // Throws ErroBD when a table cannot be read.
    static ResumoFolha2 le(QSqlDatabase& db, const QString& folha);
};
