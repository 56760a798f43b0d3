#pragma once

#include "core/AlocadorGrande.h"
#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// What the receipts window's search over the payment-sheet lines asks for.
struct FiltroLancamentos {
    // The window of sheet dates, "yyyy-mm-dd", both ends included. Empty, not
    // a date, or the start after the end: nothing is listed.
    QString dataIni;
    QString dataFim;
    // One supplier's lines (codes compared trimmed); an empty text lists none.
    std::optional<QString> fornecedor;
    // The name the Treasury rows carry (Recibos::nomeTesouraria).
    QString nomeTesouraria;
};

// A row of the list: the lines of one sheet, supplier and heading with what
// they pay the supplier, or a sheet's Treasury row with all its withholdings.
struct LancamentoRecibo {
    QString folha;      // the sheet number, trimmed
    QString data;       // the sheet's date as stored
    QString rubrica;    // the heading code, trimmed
    QString fornecedor; // as the lines hold it; Recibos::Tesouraria on a Treasury row
    QString nome;       // the supplier's name ("" when it is not on file), or the Treasury's
    Montante valor;
    QString recibo; // the number of the receipt recorded for the row, or ""

    bool tesouraria() const;
    // The list's order: the sheet number followed by the heading code.
    QString indice() const { return folha + rubrica; }
    friend bool operator==(const LancamentoRecibo&, const LancamentoRecibo&) = default;
};

// The list's rows. A year makes some hundred thousand: they are held where
// the system backs a large block with huge pages (AlocadorGrande), so that
// filling them does not fault in a page every four kilobytes, and a search
// made again finds the block of the last one.
using Lancamentos = std::vector<LancamentoRecibo, AlocadorGrande<LancamentoRecibo>>;

// The rows in the list's order (by indice, in plain text order; rows of one
// indice as the lines gave them, a sheet's Treasury row after them).
//
// The lines are walked by sheet number, supplier, heading and entry order. A
// sheet opens at its first supplier-sheet line (natureza "F") dated in the
// window; from there every line of that number belongs to it, whatever its
// kind or date. Its lines of one supplier and one trimmed heading make one
// row of sum sign x (valor - descv), with the first receipt recorded for that
// supplier, sheet and heading. A sheet whose withholdings sign x descv do not
// cancel out gets one Treasury row of their sum, over all its lines whatever
// the supplier filter, under the heading of its last lines and with the first
// Treasury receipt recorded for the sheet; with the supplier filter on, only
// where the sheet lists a row of that supplier. Throws ErroBD when the lines
// cannot be read.
Lancamentos PesquisaLancamentos(QSqlDatabase& db, const FiltroLancamentos& filtro);
