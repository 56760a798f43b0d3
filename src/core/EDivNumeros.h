#pragma once

#include "core/Montante.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// The helper object's number formatting and rounding. Formatting and reading
// use the regional separators of the sign-on state (SimboloDecimal,
// SimboloMilhares, AgrupamentoDigitos). Nothing is kept between calls.
class EDivNumeros {
public:
    // The amount as the user sees it: rounded to NumDec (0 to 4) decimals,
    // halves away from zero, with thousands and decimal separators. Empty
    // separators take the regional ones; SMil "SSM" writes no thousands
    // separator. The "-" follows the amount, not the rounded value. Align and
    // MCompRet have no effect.
    QString FDNum(Montante Numero, int16_t NumDec = 2, int16_t Align = 0, int16_t MCompRet = 0,
                  const QString& SMil = {}, const QString& SDec = {}) const;

    // The rounding of the whole program. lngTipo: 0 unchanged; 1 (and below 0)
    // halves away from zero; 2-4 then to the nearest 10/100/1000; 5 and above
    // 12 truncate; 6-8 truncate then cut down to 10/100/1000; 9 round up;
    // 10-12 round up then to the next 10/100/1000 strictly above. Only the
    // amount's significant decimals are cut. A negative amount is rounded by
    // its magnitude and keeps its sign. Never fails: a step that would leave
    // the amount range is passed over.
    Montante ArredondaVal(Montante curVal, int32_t lngCasasDec, int32_t lngTipo) const;

    // The amount a displayed or typed text holds. Empty separators take the
    // regional ones. Throws std::overflow_error beyond the amount range.
    Montante StrToCurr(const QString& strValue, const QString& MilSep = {}, const QString& DecSep = {}) const;

    // Left-pads the trimmed text with the first character of Caracter ("0"
    // when empty) to Nchar characters; a longer text is never cut.
    QString Zerar(const QString& Texto, int16_t Nchar, const QString& Caracter = {}) const;

    // The earlier formatter, for a Montante, an integer or a double: NumDec
    // below 0 acts as 0 and above 4 is kept; the separators are always the
    // regional ones. Align and MCompRet have no effect.
    QString OldFDNum(const QVariant& Numero, int16_t NumDec = 2, int16_t Align = 0, int16_t MCompRet = 0,
                     const QString& SMil = {}, const QString& SDec = {}) const;

    // The earlier rounding by mode.
    Montante OldArredondaVal(Montante curVal, int32_t lngCasasDec, int32_t lngTipo) const;

    // The rounding of a value of any numeric type (a Montante, an integer or a
    // double); at most six decimals count. A Montante comes back a Montante;
    // a double comes back a double.
    QVariant ArredondaValDecimal(const QVariant& varVal, int32_t lngCasasDec, int32_t lngTipo) const;

    // Rounds to NumCasas (0 to 4) decimals, halves away from zero. Any other
    // count throws std::invalid_argument. Comp has no effect.
    Montante Arredonda(Montante Num, int16_t NumCasas, int16_t Comp = 0) const;

    // Rounds to a whole number, then to tens: UpDown below 1 drops the units
    // (towards zero); 1 or more goes to the next ten above the magnitude.
    Montante ArredondaDez(Montante Numero, int16_t UpDown) const;

    // A regional number text as a text with "." as decimal point: the
    // decimals are taken as typed, or NumCasasDec zeros when there are none.
    QString NumToDotNum(const QString& strText, int16_t NumCasasDec) const;
};
