#include "core/EDivNumeros.h"

#include "core/Brancos.h"
#include "core/NumeroDecimal.h"
#include "core/MainMod.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// The digit rules work on a magnitude counted in units of 10^-escala, the
// sign kept apart, so that a negative amount is rounded like its magnitude.
struct Magnitude {
    bool negativo = false;
    uint64_t mag = 0;
};

uint64_t pot10(int n)
{
    uint64_t p = 1;
    for (int k = 0; k < n; ++k)
        p *= 10;
    return p;
}

Magnitude separa(Montante m)
{
    const int64_t b = m.bruto();
    return {b < 0, b < 0 ? uint64_t(0) - uint64_t(b) : uint64_t(b)};
}

std::optional<Montante> junta(bool negativo, uint64_t mag)
{
    const uint64_t maximo = uint64_t(std::numeric_limits<int64_t>::max());
    if (!negativo)
        return mag <= maximo ? std::optional(Montante::deBruto(int64_t(mag))) : std::nullopt;
    if (mag == maximo + 1)
        return Montante::deBruto(std::numeric_limits<int64_t>::min());
    return mag <= maximo ? std::optional(Montante::deBruto(-int64_t(mag))) : std::nullopt;
}

// Count of decimals of the magnitude without trailing zeros.
int significativas(uint64_t mag, int escala)
{
    uint64_t f = mag % pot10(escala);
    if (f == 0)
        return 0;
    int s = escala;
    while (f % 10 == 0) {
        f /= 10;
        --s;
    }
    return s;
}

uint64_t trunca(uint64_t mag, int escala, int n)
{
    const uint64_t p = pot10(escala - n);
    return mag / p * p;
}

uint64_t meiaLonge(uint64_t mag, int escala, int n)
{
    const uint64_t p = pot10(escala - n);
    return (mag + p / 2) / p * p;
}

uint64_t meiaPar(uint64_t mag, int escala, int n)
{
    const uint64_t p = pot10(escala - n);
    uint64_t q = mag / p;
    const uint64_t r = mag % p;
    if (2 * r > p || (2 * r == p && q % 2 == 1))
        ++q;
    return q * p;
}

uint64_t paraCima(uint64_t mag, int escala, int n)
{
    const uint64_t p = pot10(escala - n);
    return (mag / p + (mag % p != 0 ? 1 : 0)) * p;
}

// Steps on the integer part I, u being its last k digits.
enum class Passo { Proximo, Abaixo, Acima };

uint64_t passoInteiro(uint64_t mag, int escala, int k, Passo passo)
{
    const uint64_t unidade = pot10(escala);
    const uint64_t dez = pot10(k);
    const uint64_t i = mag / unidade;
    const uint64_t u = i % dez;
    uint64_t r = i - u;
    if (passo == Passo::Acima || (passo == Passo::Proximo && u >= dez / 2))
        r += dez;
    return r * unidade;
}

// The earlier roundings, shared by OldArredondaVal (four decimals) and
// ArredondaValDecimal (six). Returns nullopt when the value stays unchanged.
std::optional<uint64_t> arredondaAntigo(uint64_t mag, int escala, int32_t casas, int32_t tipo, bool negativo,
                                        bool decimal)
{
    const int s = significativas(mag, escala);
    if (casas >= s)
        return std::nullopt;
    const int n = std::max(casas, 0);
    if (n > 0) {
        if (decimal) {
            if (tipo == 1)
                return meiaPar(mag, escala, n);
            if (tipo == 3)
                return paraCima(mag, escala, n);
            return trunca(mag, escala, n);
        }
        if (tipo <= 3) {
            const uint64_t r = meiaPar(mag, escala, n);
            if (tipo == 2 || tipo == 3)
                return passoInteiro(r, escala, tipo - 1, Passo::Proximo);
            return r;
        }
        if (tipo >= 8 && tipo <= 12)
            return paraCima(mag, escala, n);
        return trunca(mag, escala, n);
    }
    if (tipo == 1) {
        // A positive value whose only decimal is a 5 goes up.
        if (!negativo && mag % pot10(escala) == pot10(escala) / 2)
            return paraCima(mag, escala, 0);
        return meiaPar(mag, escala, 0);
    }
    if (tipo == 3)
        return paraCima(mag, escala, 0);
    return trunca(mag, escala, 0);
}

QString agrupa(const QString& digitos, const QString& separador, int grupo)
{
    if (grupo <= 0 || separador.isEmpty())
        return digitos;
    QString r;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % grupo == 0)
            r += separador;
        r += digitos[i];
    }
    return r;
}

int tamanhoGrupo()
{
    if (AgrupamentoDigitos.isEmpty())
        return 0;
    const QChar c = AgrupamentoDigitos[0];
    return c >= u'0' && c <= u'9' ? c.digitValue() : 0;
}

QString escreve(const NumeroDecimal& n, bool negativo, int casas, const QString& sMil, const QString& sDec)
{
    const NumeroDecimal r = n.arredondado(casas, false);
    QString texto = agrupa(r.inteiro.isEmpty() ? QStringLiteral("0") : r.inteiro, sMil, tamanhoGrupo());
    if (casas > 0)
        texto += sDec + r.fraccao;
    return negativo ? u'-' + texto : texto;
}

} // namespace

QString EDivNumeros::FDNum(Montante Numero, int16_t NumDec, int16_t, int16_t, const QString& SMil,
                           const QString& SDec) const
{
    const int casas = std::clamp<int>(NumDec, 0, 4);
    QString sDec = SDec.isEmpty() ? SimboloDecimal : SDec;
    QString sMil = SMil.isEmpty() ? SimboloMilhares : SMil;
    if (sDec.isEmpty())
        sDec = QStringLiteral(".");
    if (sMil.isEmpty())
        sMil = QStringLiteral(",");
    if (sMil == u"SSM")
        sMil.clear();
    NumeroDecimal n = NumeroDecimal::deMontante(Numero);
    n.negativo = false;
    return escreve(n, Numero.negativo(), casas, sMil, sDec);
}

Montante EDivNumeros::ArredondaVal(Montante curVal, int32_t lngCasasDec, int32_t lngTipo) const
{
    if (lngTipo == 0)
        return curVal;
    constexpr int escala = 4;
    const auto [negativo, mag] = separa(curVal);
    const int n = std::clamp(lngCasasDec, 0, significativas(mag, escala));

    uint64_t primeiro = 0;
    std::optional<Passo> passo;
    int k = 0;
    if (lngTipo < 0 || lngTipo == 1) {
        primeiro = meiaLonge(mag, escala, n);
    } else if (lngTipo <= 4) {
        primeiro = meiaLonge(mag, escala, n);
        passo = Passo::Proximo;
        k = lngTipo - 1;
    } else if (lngTipo == 5 || lngTipo > 12) {
        primeiro = trunca(mag, escala, n);
    } else if (lngTipo <= 8) {
        primeiro = trunca(mag, escala, n);
        passo = Passo::Abaixo;
        k = lngTipo - 5;
    } else {
        primeiro = paraCima(mag, escala, n);
        if (lngTipo >= 10) {
            passo = Passo::Acima;
            k = lngTipo - 9;
        }
    }

    const std::optional<Montante> r1 = junta(negativo, primeiro);
    if (!r1)
        return curVal;
    if (!passo)
        return *r1;
    return junta(negativo, passoInteiro(primeiro, escala, k, *passo)).value_or(*r1);
}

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
    if (texto.size() >= Nchar)
        return texto;
    return QString(Nchar - texto.size(), enche) + texto;
}

QString EDivNumeros::OldFDNum(const QVariant& Numero, int16_t NumDec, int16_t, int16_t, const QString&,
                              const QString&) const
{
    const int casas = std::max<int>(NumDec, 0);
    const QString sDec = SimboloDecimal.isEmpty() ? QStringLiteral(".") : SimboloDecimal;
    NumeroDecimal n;
    if (Numero.metaType() == QMetaType::fromType<Montante>())
        n = NumeroDecimal::deMontante(Numero.value<Montante>());
    else if (Numero.metaType() == QMetaType::fromType<double>() || Numero.metaType() == QMetaType::fromType<float>())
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
    const auto [negativo, mag] = separa(curVal);
    const std::optional<uint64_t> r = arredondaAntigo(mag, 4, lngCasasDec, lngTipo, negativo, false);
    if (!r)
        return curVal;
    return junta(negativo, *r).value_or(curVal);
}

QVariant EDivNumeros::ArredondaValDecimal(const QVariant& varVal, int32_t lngCasasDec, int32_t lngTipo) const
{
    if (lngTipo == 4)
        return varVal;
    if (varVal.metaType() == QMetaType::fromType<Montante>()) {
        const auto [negativo, mag] = separa(varVal.value<Montante>());
        const std::optional<uint64_t> r = arredondaAntigo(mag, 4, lngCasasDec, lngTipo, negativo, true);
        if (!r)
            return varVal;
        const std::optional<Montante> m = junta(negativo, *r);
        return m ? QVariant::fromValue(*m) : varVal;
    }
    const bool real = varVal.metaType() == QMetaType::fromType<double>() ||
                      varVal.metaType() == QMetaType::fromType<float>();
    if (!real)
        return varVal; // whole numbers have no decimals to round

    // The value's own text, at most six decimals of it.
    constexpr int escala = 6;
    const NumeroDecimal n = NumeroDecimal::deDouble(varVal.toDouble());
    if (n.inteiro.size() > 12)
        return varVal;
    const uint64_t mag = (n.inteiro.isEmpty() ? 0 : n.inteiro.toULongLong()) * pot10(escala) +
                         (n.fraccao + QString(escala, u'0')).left(escala).toULongLong();
    const std::optional<uint64_t> r = arredondaAntigo(mag, escala, lngCasasDec, lngTipo, n.negativo, true);
    if (!r)
        return varVal;
    const QString texto = QStringLiteral("%1%2.%3")
                              .arg(n.negativo ? QStringLiteral("-") : QString())
                              .arg(*r / pot10(escala))
                              .arg(*r % pot10(escala), escala, 10, QChar(u'0'));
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
    const int64_t v = Arredonda(Numero, 0, 0).bruto() / Montante::Escala;
    if (UpDown < 1)
        return Montante::deUnidades(v - v % 10);
    // A single digit has no tens to raise: it goes to the first ten.
    const int64_t acima = (v < 0 ? -(v / 10) : v / 10) + 1;
    return Montante::deUnidades(v < 0 ? -acima * 10 : acima * 10);
}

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
    const bool negativo = n.negativo || (n.zero() && aparaBrancos(inteiro).startsWith(u'-') && temDecimal);
    const QString digitos = n.inteiro.isEmpty() ? QStringLiteral("0") : n.inteiro;
    return (negativo && (!n.inteiro.isEmpty() || temDecimal) ? QStringLiteral("-") : QString()) + digitos + u'.' +
           decimais;
}
