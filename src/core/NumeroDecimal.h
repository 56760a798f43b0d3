#pragma once

#include "core/Montante.h"

#include <QString>

#include <optional>

// A number held as its decimal digits, for the routines that read, round and
// write number texts digit by digit without ever going through a double.
struct NumeroDecimal {
    bool negativo = false;
    QString inteiro;  // digits of the integer part, without leading zeros ("" is 0)
    QString fraccao;  // digits of the decimal part, as many as known

    static NumeroDecimal deMontante(Montante m);
    // The shortest text that reads back as the same double (up to 15 digits).
    static NumeroDecimal deDouble(double d);

    // Reads the number a text begins with: blanks, tabs and line feeds are
    // skipped anywhere, "." is the only decimal point, a leading sign and an
    // exponent are allowed; reading stops at the first character that cannot
    // continue the number. An empty or unreadable text reads as 0. Throws
    // std::overflow_error for an exponent beyond any amount.
    static NumeroDecimal leitura(const QString& texto);

    // How a number is written: its decimal sign, and the thousands sign with
    // the number of digits it groups (0: digits are not grouped).
    struct Escrita {
        QString decimal;
        QString milhares;
        int grupo = 0;

        // The regional way in force (SimboloDecimal, SimboloMilhares,
        // AgrupamentoDigitos).
        static Escrita regional();
        // As an amount field is edited: "." before the decimals, no groups.
        static Escrita simples();
    };

    // The number a whole text holds, as a person writes one where a value is
    // copied from (a spreadsheet, a mail, a PDF): the `escrita` way, its
    // groups split by its thousands sign or by blanks, or else the simple way
    // (so "1.5" is one and a half, and "1.234" a thousand and more where "."
    // groups thousands). Blanks around it, a sign before its digits and a "€"
    // before or after them may come with it. None when the text holds
    // anything else: a letter, a second decimal sign, a group of another
    // size, no digit at all. Blanks are those of ehBrancoCopiado. Groups
    // never start with 0: "0.125" is read the simple way, as 0.125.
    static std::optional<NumeroDecimal> leituraEscrita(const QString& texto, const Escrita& escrita);

    // The number written the simple way: "-1234.5", "0.25", "7".
    QString textoSimples() const;

    bool zero() const;

    // Rounded to exactly `casas` decimals by the amount type's rule, on the
    // magnitude (a negative number keeps its sign).
    NumeroDecimal arredondado(int casas, Montante::Regra regra) const;

    // The amount, rounded to four decimals with halves to the even neighbour;
    // nullopt beyond the amount range.
    std::optional<Montante> paraMontante() const;
};
