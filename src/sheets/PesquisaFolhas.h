#pragma once

#include "sheets/FolhaEncontrada.h"

#include <QSqlDatabase>
#include <QString>

#include <bitset>
#include <vector>

// What the print window's sheet search asks for.
struct FiltroFolhas {
    QString natureza; // "F" supplier sheets (by numfolha), "O" salary sheets (by numord)
    QString dataIni;  // "yyyy-mm-dd"; empty or not a date turns the date filter off
    QString dataFim;  // likewise
    QString numero;   // "" or "0000000000": every sheet in the dates; else that number exactly
};

// The sheets of one kind in number order. A sheet is a run of consecutive
// lines whose trimmed numbers are equal. Without a number, a sheet is listed
// when at least one of its lines has a datafolha from dataIni to dataFim,
// both included; with a number, the sheet of exactly that number is listed
// whatever its dates. Throws ErroBD when the lines cannot be read.
std::vector<FolhaEncontrada> PesquisaFolhas(QSqlDatabase& db, const FiltroFolhas& filtro);

// The months text of a sheet, months being 1 to 12 (bit m - 1): one month
// gives its full name ("Março"); several their first three letters in
// calendar order joined by "/" ("Jan/Mar"); none the empty text.
QString TextoMeses(std::bitset<12> meses);
