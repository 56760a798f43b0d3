/*
 * Turns texts, doubles and amounts into strings of decimal digits and back, so that rounding works
 * on the digits themselves. Two readers share the digit helpers: leitura takes the number at the
 * start of a text and gives 0 when there is none, while leituraEscrita needs the whole text to be
 * one number and gives nullopt otherwise. Both return integer digits without leading zeros and
 * never a negative zero. The way to an amount is paraMontante, which rounds through arredondado,
 * and that leaves the decision to Montante::afasta.
 */
#include "core/NumeroDecimal.h"

#include "core/Brancos.h"
#include "core/MainMod.h"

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
    // Trailing nines turn to 0 until a digit can take the carry: "199" gives "200". "999" runs out
    // of digits and gets its 1 in front, and so does an empty text, which is how 0.7 rounded to no
    // decimals becomes 1.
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

constexpr char16_t Euro = 0x20AC;
constexpr char16_t Menos = 0x2212; // the minus sign of typeset texts

// The digits of a number written the way given, sign and currency taken off:
// whole digits in groups of `grupo` split by `milhares` or (with
// `brancosAgrupam`) by one blank, the same split throughout, then the decimal
// sign and the decimals. The first group may be shorter, the others are
// whole.
std::optional<NumeroDecimal> leDigitos(QStringView t, const QString& decimal, const QString& milhares, int grupo,
                                       bool brancosAgrupam)
{
    enum class Divisao { Nenhuma, Milhares, Branco };
    // Set by the first split found; the other kind is then refused, so one number cannot mix
    // blanks and thousands signs.
    Divisao divisao = Divisao::Nenhuma;
    qsizetype i = 0;
    const qsizetype fim = t.size();
    auto corrida = [&] {
        const qsizetype inicio = i;
        while (i < fim && ehDigito(t[i]))
            ++i;
        return t.sliced(inicio, i - inicio);
    };
    auto digitoEm = [&](qsizetype j) { return j < fim && ehDigito(t[j]); };

    QString inteiro;
    qsizetype primeiro = 0;
    int grupos = 0;
    // With "." for thousands, "," for decimals and groups of 3, "1.234,5" gives the runs "1" and
    // "234"; the loop stops at the "," with "1234" gathered.
    for (;;) {
        const QStringView c = corrida();
        if (c.isEmpty())
            break;
        // The first run may have any length here, because "1234567" without groups is valid; its
        // length is checked after the loop, once it is known whether more groups followed.
        if (grupos == 0)
            primeiro = c.size();
        else if (c.size() != grupo)
            return std::nullopt;
        ++grupos;
        inteiro += c;
        if (grupo <= 0)
            break;
        // A split counts only with a digit after it. Otherwise it stays unread, and the decimal
        // sign or the check for leftover text deals with it.
        if (!milhares.isEmpty() && divisao != Divisao::Branco && t.sliced(i).startsWith(milhares)
            && digitoEm(i + milhares.size())) {
            divisao = Divisao::Milhares;
            i += milhares.size();
        } else if (brancosAgrupam && divisao != Divisao::Milhares && i < fim && ehBrancoCopiado(t[i]) && digitoEm(i + 1)) {
            divisao = Divisao::Branco;
            ++i;
        } else {
            break;
        }
    }
    // A grouped number starts with a group of one to `grupo` digits, the
    // first not 0: "0.125" and "01.234" are no thousands.
    if (grupos > 1 && (primeiro > grupo || inteiro.front() == u'0'))
        return std::nullopt;

    NumeroDecimal n;
    n.inteiro = semZerosAEsquerda(inteiro);
    if (!decimal.isEmpty() && t.sliced(i).startsWith(decimal)) {
        i += decimal.size();
        n.fraccao = corrida().toString();
        // A decimal sign needs a digit beside it: "12," is twelve, "," nothing.
        if (inteiro.isEmpty() && n.fraccao.isEmpty())
            return std::nullopt;
    } else if (inteiro.isEmpty()) {
        return std::nullopt;
    }
    // Anything unread, such as a letter or a second decimal sign, makes the whole text no number.
    if (i != fim)
        return std::nullopt;
    return n;
}

} // namespace

NumeroDecimal::Escrita NumeroDecimal::Escrita::regional()
{
    return {decimalRegional(), SimboloMilhares, grupoRegional()};
}

NumeroDecimal::Escrita NumeroDecimal::Escrita::simples() { return {QStringLiteral("."), QString(), 0}; }

std::optional<NumeroDecimal> NumeroDecimal::leituraEscrita(const QString& texto, const Escrita& escrita)
{
    QStringView t = aparaBrancosCopiados(texto);
    bool comSinal = false;
    bool negativo = false;
    bool comMoeda = false;
    // Sign and "€" may come in either order, each once, with blanks between: "-€5" and "€ -5" both
    // pass. A second sign ends the loop and is then refused by leDigitos.
    for (;;) {
        if (t.isEmpty())
            return std::nullopt;
        const QChar c = t.front();
        if (!comSinal && (c == u'-' || c == u'+' || c == QChar(Menos))) {
            comSinal = true;
            negativo = c != u'+';
        } else if (!comMoeda && c == QChar(Euro)) {
            comMoeda = true;
        } else {
            break;
        }
        t = aparaBrancosCopiados(t.sliced(1));
    }
    // Looked for only when none came in front, so "€5€" keeps its last sign and is refused.
    if (!comMoeda && t.endsWith(QChar(Euro)))
        t = aparaBrancosCopiados(t.chopped(1));

    // The order decides texts valid both ways: where "." groups by three, "1.234" is 1234. "1.5"
    // fails here, its second group being too short, and the simple way below reads it as one and a
    // half.
    std::optional<NumeroDecimal> n = leDigitos(t, escrita.decimal, escrita.milhares, escrita.grupo, true);
    if (!n) {
        const Escrita s = Escrita::simples();
        n = leDigitos(t, s.decimal, s.milhares, s.grupo, false);
    }
    if (n)
        n->negativo = negativo && !n->zero();
    return n;
}

QString NumeroDecimal::textoSimples() const
{
    QString t = negativo ? QStringLiteral("-") : QString();
    t += inteiro.isEmpty() ? QStringLiteral("0") : inteiro;
    if (!fraccao.isEmpty())
        t += u'.' + fraccao;
    return t;
}

NumeroDecimal NumeroDecimal::deMontante(Montante m)
{
    const int64_t bruto = m.bruto();
    // The magnitude as unsigned, so that the lowest amount has one too.
    const uint64_t mag = bruto < 0 ? uint64_t(0) - uint64_t(bruto) : uint64_t(bruto);
    NumeroDecimal n;
    n.negativo = bruto < 0;
    const uint64_t unidades = mag / uint64_t(Montante::Escala);
    n.inteiro = unidades == 0 ? QString() : QString::number(unidades);
    // Padded to four places, since the remainder is a count of ten-thousandths: 5 must become
    // "0005", not "5", which would read as 0.5.
    n.fraccao = QStringLiteral("%1").arg(mag % uint64_t(Montante::Escala), 4, 10, QChar(u'0'));
    return n;
}

// Fifteen digits drop the binary tail, so 0.1 + 0.2 gives "0.3". Large or tiny values come out
// with an exponent, which leitura understands.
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
    // Where the decimal point falls within `digitos`, -1 until one is met. "12.5e1" gives the
    // digits "125" with the point after 2, which the exponent moves to 3: 125.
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
        // Read with an index of its own and applied only if a digit is found, so "5E" is still 5.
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
            // Further digits are ignored once the value reaches 100000, so a long exponent cannot
            // overflow.
            if (expoente < 100000)
                expoente = expoente * 10 + texto[j].digitValue();
        }
        if (temDigito) {
            // Zero stays zero whatever its exponent, so "0e999" reads as 0 and does not throw.
            const bool algum = !semZerosAEsquerda(digitos).isEmpty();
            if (!expNegativo && expoente > 400 && algum)
                throw std::overflow_error("número fora do limite");
            // Bounds the zeros added below, for negative exponents too, which never throw.
            expoente = std::min<int64_t>(expoente, 400);
            digitosInteiros += expNegativo ? -expoente : expoente;
        }
    }

    // A point left of the first digit needs zeros in front: "5e-3" puts it at -2, giving "005" and
    // so 0.005. One beyond the last digit needs them behind: "5e3" gives "5000".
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
    // Negative `casas` count as 0 here, unlike in Montante::arredonda, where they round to tens
    // and beyond.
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
    // Compares the dropped part with half a step: at two decimals 0.125 is a tie (0), 0.1251 is
    // above (1) and 0.1249 below (-1).
    const int comparacao = primeiro < 5 ? -1 : (primeiro > 5 || depoisDoPrimeiro ? 1 : 0);
    // With no decimals kept, the parity is that of the last integer digit; an empty integer part
    // is 0, hence even.
    const QChar ultimo = casas > 0 ? r.fraccao.back() : (inteiro.isEmpty() ? QChar(u'0') : inteiro.back());
    if (Montante::afasta(regra, comparacao, primeiro != 0 || depoisDoPrimeiro, ultimo.digitValue() % 2 == 1)) {
        // Both parts are joined so a carry can cross the point: 9.996 at two decimals makes "999"
        // into "1000", cut again from the right as "10" and "00".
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
    // The fraction has exactly four digits after rounding, so it is already a count of
    // ten-thousandths. With at most 15 integer digits the sum stays below 10^19 and cannot wrap in
    // 64 unsigned bits.
    const uint64_t mag = unidades * uint64_t(Montante::Escala) + r.fraccao.toULongLong();
    const uint64_t limite = uint64_t(std::numeric_limits<int64_t>::max()) + (r.negativo ? 1 : 0);
    if (mag > limite)
        return std::nullopt;
    // The negative side reaches one further, to 2^63. That magnitude has no positive int64_t to
    // negate, so the minimum is returned directly.
    if (r.negativo)
        return Montante::deBruto(mag == limite ? std::numeric_limits<int64_t>::min() : -int64_t(mag));
    return Montante::deBruto(int64_t(mag));
}
