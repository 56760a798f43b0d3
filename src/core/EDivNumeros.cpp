/*
 * Formats, parses and rounds amounts, with the kind of rounding chosen by a type number.
 * ArredondaVal has its own table of types, while OldArredondaVal and ArredondaValDecimal share
 * arredondaAntigo, so the same number can round differently between them. FDNum and OldFDNum turn
 * their input into a NumeroDecimal and write it through escreve; StrToCurr and NumToDotNum go from
 * regional text to plain digits. Separators not passed in come from shared regional symbols, which
 * must be set before these calls. The three type-driven roundings absorb a range overflow, but
 * StrToCurr and Arredonda can throw.
 */
#include "core/EDivNumeros.h"

#include "core/Brancos.h"
#include "core/NumeroDecimal.h"
#include "core/MainMod.h"
#include "core/ValorNumerico.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

using Regra = Montante::Regra;

// The earlier roundings, shared by OldArredondaVal and ArredondaValDecimal
// (decimal): the value is only changed when it has more decimals than
// `casas`; at 0 decimals a positive value whose only decimal is a 5 goes up
// (halves away from zero where a negative one goes to even). Every step is a
// rounding of the amount type; one that leaves its range throws
// std::overflow_error.
Montante arredondaAntigo(Montante m, int32_t casas, int32_t tipo, bool decimal)
{
    // Truncating and comparing shows whether there are surplus decimals. When there are none the
    // whole-number step is skipped too: 1250.5 at two decimals with type 3 stays 1250.5.
    if (casas >= 0 && m.arredonda(casas, Regra::ParaZero) == m)
        return m;
    const int n = std::max(casas, 0);
    if (n > 0) {
        if (decimal) {
            if (tipo == 1)
                return m.arredonda(n, Regra::MeiaPar);
            if (tipo == 3)
                return m.arredonda(n, Regra::LongeDeZero);
            return m.arredonda(n, Regra::ParaZero);
        }
        if (tipo <= 3) {
            const Montante r = m.arredonda(n, Regra::MeiaPar);
            // Type 2 goes on to tens and type 3 to hundreds, so 1234.5678 at two decimals with
            // type 3 becomes 1234.57 and then 1200.
            if (tipo == 2 || tipo == 3)
                return r.arredonda(-(tipo - 1), Regra::MeiaLonge);
            return r;
        }
        if (tipo >= 8 && tipo <= 12)
            return m.arredonda(n, Regra::LongeDeZero);
        return m.arredonda(n, Regra::ParaZero);
    }
    if (tipo == 1)
        return m.arredonda(0, m.negativo() ? Regra::MeiaPar : Regra::MeiaLonge);
    // Without decimals the types from 8 to 12 have no special case, and everything but 1 and 3 is
    // cut toward zero.
    if (tipo == 3)
        return m.arredonda(0, Regra::LongeDeZero);
    return m.arredonda(0, Regra::ParaZero);
}

QString agrupa(const QString& digitos, const QString& separador, int grupo)
{
    if (grupo <= 0 || separador.isEmpty())
        return digitos;
    QString r;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // Counts the digits still to come, so that groups line up from the right: "1234567" in
        // threes puts separators before the 2 and the 5.
        if (i > 0 && (digitos.size() - i) % grupo == 0)
            r += separador;
        r += digitos[i];
    }
    return r;
}

// The sign is passed apart from the digits and decided before rounding, so a small negative amount
// that rounds to zero still shows its minus.
QString escreve(const NumeroDecimal& n, bool negativo, int casas, const QString& sMil, const QString& sDec)
{
    const NumeroDecimal r = n.arredondado(casas, Regra::MeiaLonge);
    QString texto = agrupa(r.inteiro.isEmpty() ? QStringLiteral("0") : r.inteiro, sMil, grupoRegional());
    if (casas > 0)
        texto += sDec + r.fraccao;
    return negativo ? u'-' + texto : texto;
}

} // namespace

QString EDivNumeros::FDNum(Montante Numero, int16_t NumDec, int16_t, int16_t, const QString& SMil,
                           const QString& SDec) const
{
    const int casas = std::clamp<int>(NumDec, 0, 4);
    const QString sDec = SDec.isEmpty() ? decimalRegional() : SDec;
    // The thousands separator is the argument, then the regional symbol, then a comma. As empty
    // text means "use the default", the marker "SSM" is the way to ask for no grouping.
    QString sMil = SMil.isEmpty() ? SimboloMilhares : SMil;
    if (sMil.isEmpty())
        sMil = QStringLiteral(",");
    if (sMil == u"SSM")
        sMil.clear();
    NumeroDecimal n = NumeroDecimal::deMontante(Numero);
    n.negativo = false;
    return escreve(n, Numero.negativo(), casas, sMil, sDec);
}

// Types below 0 and 1 round halves away from zero, 5 and those above 12 cut, and 9 rounds away
// from zero, all on the decimals alone. Types 2 to 4, 6 to 8 and 10 to 12 then go on to tens,
// hundreds or thousands. The two steps can differ from a single one: 14.96 at one decimal with
// type 2 becomes 15.0 and then 20, where rounding straight to tens gives 10.
Montante EDivNumeros::ArredondaVal(Montante curVal, int32_t lngCasasDec, int32_t lngTipo) const
{
    if (lngTipo == 0)
        return curVal;
    const int n = std::clamp(lngCasasDec, 0, 4);

    // The decimals first, then the whole number to tens, hundreds or thousands.
    std::function<Montante(Montante)> dezenas;
    Regra regra = Regra::MeiaLonge;
    if (lngTipo < 0 || lngTipo == 1) {
        regra = Regra::MeiaLonge;
    } else if (lngTipo <= 4) {
        regra = Regra::MeiaLonge;
        dezenas = [k = lngTipo - 1](Montante m) { return m.arredonda(-k, Regra::MeiaLonge); };
    } else if (lngTipo == 5 || lngTipo > 12) {
        regra = Regra::ParaZero;
    } else if (lngTipo <= 8) {
        regra = Regra::ParaZero;
        dezenas = [k = lngTipo - 5](Montante m) { return m.arredonda(-k, Regra::ParaZero); };
    } else {
        regra = Regra::LongeDeZero;
        if (lngTipo >= 10)
            dezenas = [k = lngTipo - 9](Montante m) { return m.arredondaAcima(-k); };
    }

    // A step that would leave the amount range is passed over.
    Montante r1;
    try {
        r1 = curVal.arredonda(n, regra);
    } catch (const std::overflow_error&) {
        return curVal;
    }
    if (!dezenas)
        return r1;
    try {
        return dezenas(r1);
    } catch (const std::overflow_error&) {
        return r1;
    }
}

// With "." for thousands and "," for decimals, "1.234,50" is read as "1234.50". The thousands test
// comes first, so a character set for both is dropped. A separator longer than one character is
// not handled and stays in the text. Callers must expect std::overflow_error when no amount
// results.
Montante EDivNumeros::StrToCurr(const QString& strValue, const QString& MilSep, const QString& DecSep) const
{
    const QString mil = MilSep.isEmpty() ? SimboloMilhares : MilSep;
    const QString dec = DecSep.isEmpty() ? SimboloDecimal : DecSep;
    QString texto;
    texto.reserve(strValue.size());
    for (QChar c : strValue) {
        if (mil.size() == 1 && c == mil[0])
            continue;
        texto += dec.size() == 1 && c == dec[0] ? QChar(u'.') : c;
    }
    const std::optional<Montante> m = NumeroDecimal::leitura(texto).paraMontante();
    if (!m)
        throw std::overflow_error("Valor fora do limite: " + strValue.toStdString());
    return *m;
}

QString EDivNumeros::Zerar(const QString& Texto, int16_t Nchar, const QString& Caracter) const
{
    const QChar enche = Caracter.isEmpty() ? QChar(u'0') : Caracter[0];
    const QString texto = aparaBrancos(Texto);
    // Longer text is returned trimmed but uncut; the test also keeps the repeat count below
    // positive.
    if (texto.size() >= Nchar)
        return texto;
    return QString(Nchar - texto.size(), enche) + texto;
}

// Ignores the separators passed in and uses the regional ones. Unlike FDNum it sets no upper limit
// on decimals, and an empty thousands symbol means no grouping instead of a comma.
QString EDivNumeros::OldFDNum(const QVariant& Numero, int16_t NumDec, int16_t, int16_t, const QString&,
                              const QString&) const
{
    const int casas = std::max<int>(NumDec, 0);
    const QString sDec = decimalRegional();
    NumeroDecimal n;
    if (tipoNumero(Numero) == TipoNumero::Montante)
        n = NumeroDecimal::deMontante(Numero.value<Montante>());
    else if (tipoNumero(Numero) == TipoNumero::Real)
        n = NumeroDecimal::deDouble(Numero.toDouble());
    else
        n = NumeroDecimal::leitura(Numero.toString());
    const bool negativo = n.negativo;
    n.negativo = false;
    return escreve(n, negativo, casas, SimboloMilhares, sDec);
}

Montante EDivNumeros::OldArredondaVal(Montante curVal, int32_t lngCasasDec, int32_t lngTipo) const
{
    if (lngTipo == 0)
        return curVal;
    try {
        return arredondaAntigo(curVal, lngCasasDec, lngTipo, false);
    } catch (const std::overflow_error&) {
        // An overflow in either step gives back the original amount, whereas ArredondaVal keeps
        // the first step when the second fails.
        return curVal;
    }
}

// Returns the variant unchanged, type included, when there is nothing to round: type 4, whole
// numbers, more than 12 integer digits, or no surplus decimals. Working on decimal text makes
// 2.345 a true tie, so type 1 at two decimals gives 2.34, which binary arithmetic could not
// promise.
QVariant EDivNumeros::ArredondaValDecimal(const QVariant& varVal, int32_t lngCasasDec, int32_t lngTipo) const
{
    if (lngTipo == 4)
        return varVal;
    if (tipoNumero(varVal) == TipoNumero::Montante) {
        try {
            return QVariant::fromValue(arredondaAntigo(varVal.value<Montante>(), lngCasasDec, lngTipo, true));
        } catch (const std::overflow_error&) {
            return varVal;
        }
    }
    if (tipoNumero(varVal) != TipoNumero::Real)
        return varVal; // whole numbers have no decimals to round

    // The value's own text, at most six decimals of it, rounded digit by
    // digit with the amount type's rules.
    constexpr int escala = 6;
    NumeroDecimal n = NumeroDecimal::deDouble(varVal.toDouble());
    if (n.inteiro.size() > 12)
        return varVal;
    n.fraccao = n.fraccao.left(escala);
    // Trailing zeros must go before the length is compared with lngCasasDec, or 1.500000 would
    // seem to have six decimals.
    while (n.fraccao.endsWith(u'0'))
        n.fraccao.chop(1);
    if (lngCasasDec >= n.fraccao.size())
        return varVal;
    const int casas = std::max(lngCasasDec, 0);
    Regra regra = Regra::ParaZero;
    // At no decimals a positive tie goes up and a negative one to even, as in arredondaAntigo: 2.5
    // gives 3 and -2.5 gives -2.
    if (lngTipo == 1)
        regra = casas == 0 && !n.negativo ? Regra::MeiaLonge : Regra::MeiaPar;
    else if (lngTipo == 3)
        regra = Regra::LongeDeZero;
    const NumeroDecimal r = n.arredondado(casas, regra);
    // The final zero keeps a digit after the point when no decimals are left, so 3 is written
    // "3.0".
    const QString texto = (r.negativo ? QStringLiteral("-") : QString()) +
                          (r.inteiro.isEmpty() ? QStringLiteral("0") : r.inteiro) + u'.' + r.fraccao + u'0';
    const double d = texto.toDouble();
    if (lngTipo == 1 && varVal.metaType() == QMetaType::fromType<float>())
        return QVariant::fromValue(float(d));
    return d;
}

Montante EDivNumeros::Arredonda(Montante Num, int16_t NumCasas, int16_t) const
{
    if (NumCasas < 0 || NumCasas > 4)
        throw std::invalid_argument("casas decimais fora de 0 a 4");
    return Num.arredonda(NumCasas);
}

Montante EDivNumeros::ArredondaDez(Montante Numero, int16_t UpDown) const
{
    // Rounds to whole units before looking at the tens, so the decimals act only through that
    // first rounding. With UpDown below 1, 27 then drops to 20.
    const Montante unidades = Arredonda(Numero, 0, 0);
    if (UpDown < 1)
        return unidades.arredonda(-1, Regra::ParaZero);
    // A single digit has no tens to raise: it goes to the first ten.
    return unidades.arredondaAcima(-1);
}

// Decimals are copied as typed, neither rounded nor padded; NumCasasDec only sets how many zeros
// follow a text without a decimal symbol. With "." and "," as symbols, "1.234,5" gives "1234.5",
// and "12" with two decimals gives "12.00".
QString EDivNumeros::NumToDotNum(const QString& strText, int16_t NumCasasDec) const
{
    const qsizetype pos = SimboloDecimal.isEmpty() ? -1 : strText.indexOf(SimboloDecimal);
    const QString decimais =
        pos >= 0 ? strText.mid(pos + SimboloDecimal.size()) : QString(std::max<int>(NumCasasDec, 0), u'0');
    QString inteiro = pos >= 0 ? strText.left(pos) : strText;
    if (!SimboloMilhares.isEmpty())
        inteiro.remove(SimboloMilhares);
    const NumeroDecimal n = NumeroDecimal::leitura(inteiro);
    // The sign is kept for amounts between -1 and 0 too ("-0,5").
    bool temDecimal = false;
    for (QChar c : decimais)
        temDecimal = temDecimal || (c >= u'1' && c <= u'9');
    // An integer part of zero may carry no sign after parsing, so the minus is looked for in the
    // text. It is kept if some decimal is not zero: "-0,5" gives "-0.5" but "-0,0" gives "0.0".
    const bool negativo = n.negativo || (n.zero() && aparaBrancos(inteiro).startsWith(u'-') && temDecimal);
    const QString digitos = n.inteiro.isEmpty() ? QStringLiteral("0") : n.inteiro;
    return (negativo && (!n.inteiro.isEmpty() || temDecimal) ? QStringLiteral("-") : QString()) + digitos + u'.' +
           decimais;
}
