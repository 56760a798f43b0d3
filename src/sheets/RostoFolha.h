#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <vector>

// What the cover of a supplier payment sheet prints beyond configura and the
// caller's total, read before the cover is drawn: the expense title, the
// amounts by heading in code order and the withholdings by kind.
struct RostoFolha {
    // A heading's row: its code as the sheet's lines hold it, and the sum of
    // their amounts, each signed by its line's afecta.
    struct Rubrica {
        QString conta;
        Montante valor;
        friend bool operator==(const Rubrica&, const Rubrica&) = default;
    };
    // A withholding kind (1 to 4) whose lines do not cancel out, with its sum
    // rounded to the cent.
    struct Desconto {
        int tipo = 0;
        Montante valor;
        friend bool operator==(const Desconto&, const Desconto&) = default;
    };

    // "DESPESAS CORRENTES", "DESPESAS DE CAPITAL" or "DESPESAS DO PLANO" from
    // the DESPESA of the first line's heading; empty for another kind or a
    // heading missing from the chart.
    QString tituloDespesa;
    // One row per distinct code (compared as exact text), sorted by OrdenaARub.
    std::vector<Rubrica> rubricas;
    // The kinds in order 1 to 4, and the sum of their rounded amounts.
    std::vector<Desconto> descontos;
    Montante totalDescontos;

    // The expense title of a heading's DESPESA: "CO", "CA" and "PL" give
    // theirs, any other value (Null read as "") the empty text.
    static QString tituloDaDespesa(const QString& despesa);

    // Throws ErroBD when a table cannot be read.
    static RostoFolha le(QSqlDatabase& db, const QString& folha);

    // True when a line of the sheet withholds something (a Null descv is 0):
    // its cover is then the one with the withholdings block.
    static bool temDescontos(QSqlDatabase& db, const QString& folha);

    // Ascending by code, the codes compared character by character on their
    // codes ("." before the digits, the digits before the letters, capitals
    // before small letters); rows of equal codes keep their order. The amount
    // travels with its code.
    static void OrdenaARub(std::vector<Rubrica>& ARub);

    // The amount in words in lines of 55 characters, as the payment order
    // prints them: line 1 always (empty when the words cannot be had), lines
    // 2 and 3 when the words reach them, each filled with "*" to 53
    // characters; the rest is not printed.
    static std::array<QString, 3> linhasExtenso(Montante valor);

    // The five texts of a heading's row, each a level label, a blank and the
    // code's piece. With the full code the pieces go with their own levels;
    // without it the chapter is left out, division and subdivision stand
    // under the first two labels and the third label stands alone.
    static std::array<QString, 5> textosConta(const QString& conta, bool contaCompleta);
};
