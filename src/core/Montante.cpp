/*
 * Does exact decimal arithmetic on amounts held as a 64-bit count of ten-thousandths, so 1.25 is
 * 12500. Products, quotients and sums are worked out in Int128, rounded where needed by
 * divideArredondado under the rule that afasta decides, and narrowed by paraInt64, which throws
 * when the result does not fit. Text and database values enter through deTexto and daBD, which
 * report bad input differently: an empty optional from the first, ErroBD from the second.
 */
#include "core/Montante.h"

#include "core/ErroBD.h"
#include "core/Int128.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

[[noreturn]] void transbordo() { throw std::overflow_error("Montante fora dos limites"); }


// Quotient of n / d rounded by the rule; d > 0.
Int128 divideArredondado(Int128 n, Int128 d, Montante::Regra regra)
{
    const Int128 q = n / d;
    const Int128 r = n % d;
    if (r == 0)
        return q;
    // Twice the remainder against d tells below, at or above half without fractions. For -25 / 10,
    // q is -2 and the remainder -5, exactly half: MeiaLonge gives -3, MeiaPar keeps the even -2.
    const Int128 dobro = (r < 0 ? -r : r) * 2;
    const int resto = dobro < d ? -1 : (dobro > d ? 1 : 0);
    const bool impar = q % 2 != 0;
    if (!Montante::afasta(regra, resto, true, impar))
        return q;
    // The sign comes from n because q may be 0: -7 / 10 has q = 0 and must go to -1.
    return n < 0 ? q - 1 : q + 1;
}

int64_t paraInt64(Int128 v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        transbordo();
    return static_cast<int64_t>(v);
}

// Widening one operand before the operation is what lets the overflow be seen; afterwards it would
// be too late.
int64_t somaSegura(int64_t a, int64_t b) { return paraInt64(Int128(a) + b); }

int64_t multiplicaSegura(int64_t a, int64_t b) { return paraInt64(Int128(a) * b); }

} // namespace

Montante Montante::deUnidades(int64_t unidades) { return Montante(multiplicaSegura(unidades, Escala)); }

Montante Montante::deCentimos(int64_t centimos) { return Montante(multiplicaSegura(centimos, 100)); }

std::optional<Montante> Montante::deTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negativo = t[i] == u'-';
        ++i;
    }
    Int128 inteiros = 0;
    int digitosInteiros = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value, hence the ASCII limit.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        inteiros = inteiros * 10 + (t[i].unicode() - '0');
        // Tested at each digit, so a very long number is refused before it can overflow Int128.
        if (inteiros > std::numeric_limits<int64_t>::max())
            return std::nullopt;
        ++digitosInteiros;
    }
    Int128 fraccao = 0;
    int digitosFraccao = 0;
    int primeiroExtra = -1; // first digit past the fourth decimal
    bool restoExtra = false; // a digit other than 0 after it
    if (i < t.size() && t[i] == u'.') {
        ++i;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
            const int d = t[i].unicode() - '0';
            // Four decimals are kept; later ones only decide the rounding. "1.00005" leaves 5 as
            // the first extra digit and nothing after it, an exact half, and becomes 10001
            // ten-thousandths.
            if (digitosFraccao < 4) {
                fraccao = fraccao * 10 + d;
            } else if (primeiroExtra < 0) {
                primeiroExtra = d;
            } else if (d != 0) {
                restoExtra = true;
            }
            ++digitosFraccao;
        }
    }
    // Refuses leftover characters and text without digits, such as "12a", "-" or ".", but accepts
    // "5." and ".5".
    if (i != t.size() || digitosInteiros + digitosFraccao == 0)
        return std::nullopt;
    // Scales a short fraction to four places: the 5 of ".5" becomes 5000.
    for (int k = std::min(digitosFraccao, 4); k < 4; ++k)
        fraccao *= 10;
    Int128 total = inteiros * Escala + fraccao;
    if (primeiroExtra >= 0) {
        const int resto = primeiroExtra < 5 ? -1 : (primeiroExtra > 5 || restoExtra ? 1 : 0);
        if (afasta(Regra::MeiaLonge, resto, primeiroExtra > 0 || restoExtra, total % 2 != 0))
            total += 1;
    }
    // The sign is applied after rounding the magnitude, so halves move away from zero on both
    // sides.
    if (negativo)
        total = -total;
    if (total > std::numeric_limits<int64_t>::max() || total < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return Montante(static_cast<int64_t>(total));
}

Montante Montante::daBD(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    // Integers are taken as ten-thousandths already, so 12500 means 1.25. Floating-point numbers
    // and text are refused by the throw at the end.
    switch (valor.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return Montante(valor.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // The server's driver reads a positive BIGINT unsigned.
        if (valor.toULongLong() <= quint64(std::numeric_limits<int64_t>::max()))
            return Montante(valor.toLongLong());
        break;
    default:
        break;
    }
    if (valor.metaType() == QMetaType::fromType<Montante>())
        return valor.value<Montante>();
    throw ErroBD(ErroBD::ConversaoInvalida,
                 QStringLiteral("Valor inválido num campo de montante: \"%1\"").arg(valor.toString()));
}

int Montante::escreveTexto(char* destino) const
{
    // Work on the magnitude as unsigned so that the minimum value is safe.
    const bool neg = v_ < 0;
    const uint64_t mag = neg ? uint64_t(0) - static_cast<uint64_t>(v_) : static_cast<uint64_t>(v_);
    // Digits are collected last to first and then reversed. The second loop runs on the count of
    // places, not on the value, which keeps inner zeros: 10500 leaves 500, cut to 5 with two
    // places, and gives "1.05".
    char inverso[24];
    int n = 0;
    uint64_t frac = mag % Escala;
    if (frac != 0) {
        int casas = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --casas;
        }
        for (; casas > 0; --casas, frac /= 10)
            inverso[n++] = char('0' + frac % 10);
        inverso[n++] = '.';
    }
    uint64_t inteiro = mag / Escala;
    // Runs at least once, so amounts below one still get their "0".
    do {
        inverso[n++] = char('0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro != 0);
    int t = 0;
    if (neg)
        destino[t++] = '-';
    while (n > 0)
        destino[t++] = inverso[--n];
    return t;
}

QString Montante::paraTexto() const
{
    char texto[TamanhoTexto];
    // escreveTexto writes no terminator; its returned length marks the end.
    return QString::fromLatin1(texto, escreveTexto(texto));
}

bool Montante::afasta(Regra regra, int resto, bool cortado, bool impar)
{
    // An exact result stays put under every rule, even LongeDeZero. Otherwise resto is -1, 0 or 1
    // for below, at or above half.
    if (!cortado)
        return false;
    switch (regra) {
    case Regra::MeiaLonge: return resto >= 0;
    case Regra::MeiaPar: return resto > 0 || (resto == 0 && impar);
    case Regra::ParaZero: return false;
    case Regra::LongeDeZero: return true;
    }
    return false;
}

namespace {

// Ten-thousandths in a step of `casas` decimals (at most 4, at least -14).
int64_t passo(int casas)
{
    // The clamp keeps the step within int64_t: two decimals give 100, and -14 gives 10 to the
    // 18th.
    casas = std::clamp(casas, -14, 4);
    int64_t p = 1;
    for (int k = casas; k < 4; ++k)
        p *= 10;
    return p;
}

} // namespace

Montante Montante::arredonda(int casas, Regra regra) const
{
    if (casas >= 4)
        return *this;
    const int64_t p = passo(casas);
    // The product is formed in Int128 because rounding outwards can pass the 64-bit limit, which
    // then throws.
    return Montante(paraInt64(divideArredondado(v_, p, regra) * p));
}

Montante Montante::arredondaAcima(int casas) const
{
    const int64_t p = passo(casas);
    const Int128 q = Int128(v_) / p;
    return Montante(paraInt64((v_ < 0 ? q - 1 : q + 1) * p));
}

Montante Montante::multiplica(Montante factor, Regra regra) const
{
    // Both factors carry the scale, so one is divided out: 1.5 times 2 is 15000 * 20000 / 10000 =
    // 30000.
    return Montante(paraInt64(divideArredondado(Int128(v_) * factor.v_, Escala, regra)));
}

Montante Montante::divide(int64_t divisor, Regra regra) const
{
    if (divisor == 0)
        throw std::domain_error("Divisão por zero");
    Int128 n = v_;
    Int128 d = divisor;
    // divideArredondado needs a positive divisor, so the sign moves to the dividend; in Int128
    // even the smallest value can be negated.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Montante(paraInt64(divideArredondado(n, d, regra)));
}

Montante Montante::divide(Montante factor, Regra regra) const
{
    if (factor.v_ == 0)
        throw std::domain_error("Divisão por zero");
    // Scaling the dividend first keeps the quotient in ten-thousandths: 1 / 3 is 100000000 /
    // 30000, or 3333 when rounded to nearest.
    Int128 n = Int128(v_) * Escala;
    Int128 d = factor.v_;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Montante(paraInt64(divideArredondado(n, d, regra)));
}

Montante Montante::abs() const { return v_ < 0 ? -*this : *this; }

int Montante::algarismosSignificativos() const
{
    // The magnitude as unsigned: the smallest amount has none as a signed one.
    uint64_t m = v_ < 0 ? 0 - static_cast<uint64_t>(v_) : static_cast<uint64_t>(v_);
    // Zero must leave here, since the loop below would never end on it. Otherwise trailing zeros
    // go first: 1.25 is 12500, then 125, which counts 3.
    if (m == 0)
        return 0;
    while (m % 10 == 0)
        m /= 10;
    int n = 0;
    for (; m > 0; m /= 10)
        ++n;
    return n;
}

Montante Montante::operator-() const
{
    // The smallest 64-bit value has no positive counterpart, so negating it, and abs() of it,
    // throws.
    if (v_ == std::numeric_limits<int64_t>::min())
        transbordo();
    return Montante(-v_);
}

Montante Montante::operator+(Montante o) const { return Montante(somaSegura(v_, o.v_)); }

Montante Montante::operator-(Montante o) const
{
    // Subtracted directly rather than by adding -o, which would throw for the smallest amount even
    // where the difference fits.
    return Montante(paraInt64(Int128(v_) - o.v_));
}

Montante Montante::operator*(int64_t n) const { return Montante(multiplicaSegura(v_, n)); }
