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

    bool zero() const;

    // Rounded to exactly `casas` decimals by the amount type's rule, on the
    // magnitude (a negative number keeps its sign).
    NumeroDecimal arredondado(int casas, Montante::Regra regra) const;

    // The amount, rounded to four decimals with halves to the even neighbour;
    // nullopt beyond the amount range.
    std::optional<Montante> paraMontante() const;
};
