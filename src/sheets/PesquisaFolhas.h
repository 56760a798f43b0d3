#pragma once

#include "sheets/FolhaEncontrada.h"

#include <QSqlDatabase>
#include <QString>

#include <bitset>
#include <optional>
#include <vector>

// What a sheet search asks for: the print window's by kind, dates and number,
// the payment-sheet window's by supplier, heading and document.
struct FiltroFolhas {
    // "F" supplier sheets (by numfolha), "O" salary sheets (by numord); ""
    // every line by numfolha, a salary line ("O") met where a sheet would
    // begin being passed over (inside a sheet every line counts).
    QString natureza = {};
    QString dataIni = {};  // "yyyy-mm-dd"; empty or not a date turns the date filter off
    QString dataFim = {};  // likewise
    QString numero = {};   // "" or "0000000000": every sheet in the dates; else that number exactly

    // Filters met by any line of a sheet, each by its own line; a sheet is
    // listed when every filter set is met. An empty text meets no line.
    std::optional<QString> fornecedor = std::nullopt; // the line's fornecedor, exactly
    std::optional<QString> conta = std::nullopt;      // the line's conta trimmed, the text trimmed
    std::optional<QString> documento = std::nullopt;  // tipfact followed by numfact, exactly

    // The sign of a line's afecta other than "+" and "-": +1 for the print
    // window, 0 (it adds nothing) for the payment-sheet window.
    int sinalOutro = 1;

    // Each line counts net of its withholding: valor less descv (none: 0),
    // with the line's sign.
    bool liquido = false;
};

// The sheets in number order. A sheet is a run of consecutive
// lines whose trimmed numbers are equal. Without a number, a sheet is listed
// when at least one of its lines has a datafolha from dataIni to dataFim,
// both included; with a number, the sheet of exactly that number is listed
// whatever its dates. Throws ErroBD when the lines cannot be read.
std::vector<FolhaEncontrada> PesquisaFolhas(QSqlDatabase& db, const FiltroFolhas& filtro);

// The months text of a sheet, months being 1 to 12 (bit m - 1): one month
// gives its full name ("Março"); several their first three letters in
// calendar order joined by "/" ("Jan/Mar"); none the empty text.
QString TextoMeses(std::bitset<12> meses);
