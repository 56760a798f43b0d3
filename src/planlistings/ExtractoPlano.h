#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The statement of the movement headings of a range: each heading's budget
// for the period, then its commitments and processed documents in order of
// their movement date (the sheet date when the row has one, else its own
// date), each with the balance left after it, and the heading's totals.
// Computing it writes each printed heading's movement dates into
// movfor.TempData, every row of the heading, in the transaction that reads
// them.
namespace ExtractoPlano {

struct Criterios {
    // A heading is in the range when its code, cut to the length of the
    // first code, does not sort before it, and cut to the length of the last
    // code does not sort after it (upper case, by character codes).
    QString rubricaInicial;
    QString rubricaFinal;
    QString centroCusto; // "" every cost centre; compared trimmed, without case
    QString dataInicial; // "yyyy-mm-dd", both included
    QString dataFinal;
};

struct Movimento {
    QString data;        // the movement date as stored
    QString folha;       // folhanum as stored ("" none)
    QString centroCusto; // as stored
    QString documento;   // tipo, a blank and numero; "" when either is missing
    bool cativo = false; // a commitment; else a processed document
    Montante valor;      // negative when afecta is "-"
    Montante saldo;      // the balance after the row
    QString aviso;       // the posting notice that paid the row, trimmed ("" unpaid)
    QString dataAviso;   // its date as stored
};

struct Rubrica {
    QString codigo;
    QString titulo;
    Montante orcamentado;
    std::vector<Movimento> movimentos;
    Montante cativos;
    Montante executado;
    Montante saldo; // the budget less every row listed
};

// The headings to print, in code order: movement headings of the range whose
// commitments (as stored) and processed documents (their magnitude) of the
// cost centre and the period do not sum to 0. Linked requisition commitments
// count in that test and are never listed.
//
// The budget is what the control period holding the start month has
// available (its quota and what earlier periods left) plus one quota for
// each later period up to the one holding the end month, so that spending in
// the period is taken off the balance once, by its rows.
//
// Throws ErroBD, with nothing written, when the database cannot be read or
// written.
std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& criterios);

} // namespace ExtractoPlano
