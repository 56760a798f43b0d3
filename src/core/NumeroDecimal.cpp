#include "core/NumeroDecimal.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

bool ignorado(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

QString semZerosAEsquerda(const QString& digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() && digitos[i] == u'0')
        ++i;
    return digitos.mid(i);
}

// Adds one to a string of digits, growing it on a carry out of the first.
QString maisUm(QString digitos)
{
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] == u'9') {
            digitos[i] = u'0';
        } else {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return digitos;
        }
    }
    return u'1' + digitos;
}

} // namespace

NumeroDecimal NumeroDecimal::deMontante(Montante m)
{
    const int64_t bruto = m.bruto();
    // The magnitude as unsigned, so that the lowest amount has one too.
    const uint64_t mag = bruto < 0 ? uint64_t(0) - uint64_t(bruto) : uint64_t(bruto);
    NumeroDecimal n;
    n.negativo = bruto < 0;
    const uint64_t unidades = mag / uint64_t(Montante::Escala);
    n.inteiro = unidades == 0 ? QString() : QString::number(unidades);
    n.fraccao = QStringLiteral("%1").arg(mag % uint64_t(Montante::Escala), 4, 10, QChar(u'0'));
    return n;
}

NumeroDecimal NumeroDecimal::deDouble(double d) { return leitura(QString::number(d, 'g', 15)); }

NumeroDecimal NumeroDecimal::leitura(const QString& texto)
{
    qsizetype i = 0;
    const qsizetype fim = texto.size();
    auto avanca = [&] {
        while (i < fim && ignorado(texto[i]))
            ++i;
    };

    NumeroDecimal n;
    avanca();
    if (i < fim && (texto[i] == u'-' || texto[i] == u'+')) {
        n.negativo = texto[i] == u'-';
        ++i;
    }
    QString digitos;
    qsizetype digitosInteiros = -1;
    for (avanca(); i < fim; avanca()) {
        const QChar c = texto[i];
        if (ehDigito(c)) {
            digitos += c;
        } else if (c == u'.' && digitosInteiros < 0) {
            digitosInteiros = digitos.size();
        } else {
            break;
        }
        ++i;
    }
    if (digitosInteiros < 0)
        digitosInteiros = digitos.size();

    // Exponent: a letter, an optional sign and at least one digit.
    if (i < fim && QStringLiteral("EeDd").contains(texto[i])) {
        qsizetype j = i + 1;
        while (j < fim && ignorado(texto[j]))
            ++j;
        bool expNegativo = false;
        if (j < fim && (texto[j] == u'-' || texto[j] == u'+')) {
            expNegativo = texto[j] == u'-';
            ++j;
        }
        int64_t expoente = 0;
        bool temDigito = false;
        for (; j < fim; ++j) {
            if (ignorado(texto[j]))
                continue;
            if (!ehDigito(texto[j]))
                break;
            temDigito = true;
            if (expoente < 100000)
                expoente = expoente * 10 + texto[j].digitValue();
        }
        if (temDigito) {
            const bool algum = !semZerosAEsquerda(digitos).isEmpty();
            if (!expNegativo && expoente > 400 && algum)
                throw std::overflow_error("número fora do limite");
            expoente = std::min<int64_t>(expoente, 400);
            digitosInteiros += expNegativo ? -expoente : expoente;
        }
    }

    if (digitosInteiros < 0) {
        digitos = QString(-digitosInteiros, u'0') + digitos;
        digitosInteiros = 0;
    } else if (digitosInteiros > digitos.size()) {
        digitos += QString(digitosInteiros - digitos.size(), u'0');
    }
    n.inteiro = semZerosAEsquerda(digitos.left(digitosInteiros));
    n.fraccao = digitos.mid(digitosInteiros);
    if (n.zero())
        n.negativo = false;
    return n;
}

bool NumeroDecimal::zero() const
{
    if (!inteiro.isEmpty() && !semZerosAEsquerda(inteiro).isEmpty())
        return false;
    for (QChar c : fraccao)
        if (c != u'0')
            return false;
    return true;
}

NumeroDecimal NumeroDecimal::arredondado(int casas, Montante::Regra regra) const
{
    casas = std::max(casas, 0);
    NumeroDecimal r = *this;
    if (fraccao.size() <= casas) {
        r.fraccao += QString(casas - fraccao.size(), u'0');
        return r;
    }
    const QString resto = fraccao.mid(casas);
    r.fraccao = fraccao.left(casas);
    bool depoisDoPrimeiro = false; // a digit other than 0 after the first dropped one
    for (qsizetype k = 1; k < resto.size(); ++k)
        depoisDoPrimeiro = depoisDoPrimeiro || resto[k] != u'0';
    const int primeiro = resto[0].digitValue();
    const int comparacao = primeiro < 5 ? -1 : (primeiro > 5 || depoisDoPrimeiro ? 1 : 0);
    const QChar ultimo = casas > 0 ? r.fraccao.back() : (inteiro.isEmpty() ? QChar(u'0') : inteiro.back());
    if (Montante::afasta(regra, comparacao, primeiro != 0 || depoisDoPrimeiro, ultimo.digitValue() % 2 == 1)) {
        const QString todos = maisUm(r.inteiro + r.fraccao);
        r.inteiro = semZerosAEsquerda(todos.left(todos.size() - casas));
        r.fraccao = todos.right(casas);
    }
    return r;
}

std::optional<Montante> NumeroDecimal::paraMontante() const
{
    const NumeroDecimal r = arredondado(4, Montante::Regra::MeiaPar);
    // 922337203685477 is the largest whole number of units in range.
    if (r.inteiro.size() > 15)
        return std::nullopt;
    const uint64_t unidades = r.inteiro.isEmpty() ? 0 : r.inteiro.toULongLong();
    const uint64_t mag = unidades * uint64_t(Montante::Escala) + r.fraccao.toULongLong();
    const uint64_t limite = uint64_t(std::numeric_limits<int64_t>::max()) + (r.negativo ? 1 : 0);
    if (mag > limite)
        return std::nullopt;
    if (r.negativo)
        return Montante::deBruto(mag == limite ? std::numeric_limits<int64_t>::min() : -int64_t(mag));
    return Montante::deBruto(int64_t(mag));
}
