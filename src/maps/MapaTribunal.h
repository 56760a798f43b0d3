#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <vector>

// The expenditure map of one budget chapter for the Court of Accounts: every
// movement heading of a range of codes or code prefixes, with its budget and
// its paid amount over the open year.
namespace MapaTribunal {

// Why a map is refused before anything is written, in the order checked.
enum class Recusa {
    Nenhuma,
    FinalVazia,         // the last heading is blank
    FinalMenor,         // the last heading sorts before the first
    SemDataEmissao,     // no date of issue
    CapitulosDiferentes // the two headings begin with different chapters
};

// The checks of the texts as typed (the headings) and of the stored date of
// issue ("" when none).
Recusa verifica(const QString& inicial, const QString& final, const QString& dataEmissao);

// The six columns: (a) budget, (b) authorised, (c) cancellations,
// (d) repositions, (e) processed net, (f) paid.
enum Coluna { Orcamento, Autorizado, Anulacoes, Reposicoes, Processado, Pago, Colunas };
using Figuras = std::array<Montante, Colunas>;

struct Linha {
    QString codigo;
    QString programa;  // characters 4 and 5 of the code
    QString divisao;   // characters 7 and 8
    QString economico; // characters 10 to 17: the economic code, the point and the letter
    Figuras figuras;
};

struct Mapa {
    std::vector<Linha> linhas; // in code order
    Figuras totais;
};

// The movement headings whose code, cut to the length of each bound as
// typed, lies from `inicial` to `final` (letter case aside), in code order:
// (a) the initial allocation plus reinforcements less cuts of every date and
// cost centre; (b), (e) and (f) the amount paid on documents dated in `ano`;
// (c) and (d) nothing. No heading, no row. Throws ErroBD when it cannot read.
Mapa calcula(QSqlDatabase& db, const QString& inicial, const QString& final, const QString& ano);

// Stores the responsible person on the settings record, alone (no audit
// row), giving an empty table its first record. Throws ErroBD, with nothing
// stored, when the name is longer than its field or cannot be written.
void gravaResponsavel(QSqlDatabase& db, const QString& responsavel);

} // namespace MapaTribunal
