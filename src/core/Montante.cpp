#include "core/Montante.h"

#include "core/Int128.h"

#include <limits>
#include <stdexcept>

namespace {

[[noreturn]] void transbordo() { throw std::overflow_error("Montante fora dos limites"); }


// Quotient of n / d rounded half away from zero; d > 0.
Int128 divideArredondado(Int128 n, Int128 d)
{
    const Int128 q = n / d;
    const Int128 r = n % d;
    if (r == 0)
        return q;
    const Int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro >= d)
        return n < 0 ? q - 1 : q + 1;
    return q;
}

int64_t paraInt64(Int128 v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        transbordo();
    return static_cast<int64_t>(v);
}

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
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        inteiros = inteiros * 10 + (t[i].unicode() - '0');
        if (inteiros > std::numeric_limits<int64_t>::max())
            return std::nullopt;
        ++digitosInteiros;
    }
    Int128 fraccao = 0;
    int digitosFraccao = 0;
    int primeiroExtra = -1; // first digit past the fourth decimal decides the rounding
    if (i < t.size() && t[i] == u'.') {
        ++i;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
            const int d = t[i].unicode() - '0';
            if (digitosFraccao < 4) {
                fraccao = fraccao * 10 + d;
            } else if (primeiroExtra < 0) {
                primeiroExtra = d;
            }
            ++digitosFraccao;
        }
    }
    if (i != t.size() || digitosInteiros + digitosFraccao == 0)
        return std::nullopt;
    for (int k = std::min(digitosFraccao, 4); k < 4; ++k)
        fraccao *= 10;
    Int128 total = inteiros * Escala + fraccao;
    if (primeiroExtra >= 5)
        total += 1;
    if (negativo)
        total = -total;
    if (total > std::numeric_limits<int64_t>::max() || total < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return Montante(static_cast<int64_t>(total));
}

Montante Montante::daBD(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    bool ok = false;
    const qlonglong v = valor.toLongLong(&ok);
    return ok ? Montante(v) : Montante();
}

QString Montante::paraTexto() const
{
    const bool neg = v_ < 0;
    // Work on the magnitude as unsigned so that the minimum value is safe.
    const uint64_t mag = neg ? uint64_t(0) - static_cast<uint64_t>(v_) : static_cast<uint64_t>(v_);
    QString s = QString::number(mag / Escala);
    uint64_t frac = mag % Escala;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return neg ? u'-' + s : s;
}

Montante Montante::arredonda(int casas) const
{
    if (casas >= 4)
        return *this;
    if (casas < 0)
        casas = 0;
    int64_t passo = 1;
    for (int k = casas; k < 4; ++k)
        passo *= 10;
    return Montante(paraInt64(divideArredondado(v_, passo) * passo));
}

Montante Montante::multiplica(Montante factor) const
{
    return Montante(paraInt64(divideArredondado(Int128(v_) * factor.v_, Escala)));
}

Montante Montante::divide(int64_t divisor) const
{
    if (divisor == 0)
        throw std::domain_error("Divisão por zero");
    Int128 n = v_;
    Int128 d = divisor;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Montante(paraInt64(divideArredondado(n, d)));
}

Montante Montante::abs() const { return v_ < 0 ? -*this : *this; }

Montante Montante::operator-() const
{
    if (v_ == std::numeric_limits<int64_t>::min())
        transbordo();
    return Montante(-v_);
}

Montante Montante::operator+(Montante o) const { return Montante(somaSegura(v_, o.v_)); }

Montante Montante::operator-(Montante o) const
{
    return Montante(paraInt64(Int128(v_) - o.v_));
}

Montante Montante::operator*(int64_t n) const { return Montante(multiplicaSegura(v_, n)); }
