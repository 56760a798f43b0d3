/*
 * Reads twelve month sums, January at index 0, either from one text of integers or from rows added
 * group by group. Both readers of the text share one parser, which works in place on UTF-16 units
 * or bytes, and they throw rather than return an array filled in part. The row path adds into the
 * caller's array instead.
 */
#include "core/SomasMes.h"

#include "core/ErroBD.h"
#include "core/Sql.h"

#include <limits>
#include <stdexcept>

namespace {

// The twelve integers of the text (blanks around each, a sign, digits; none
// beyond 64 bits) joined by ",", read in place: false for any other text.
template <class Caractere>
bool leDoze(const Caractere* t, qsizetype n, std::array<Montante, 12>& meses)
{
    qsizetype i = 0;
    for (std::size_t m = 0; m < meses.size(); ++m) {
        if (m > 0) {
            if (i >= n || t[i] != ',')
                return false;
            ++i;
        }
        while (i < n && brancoDoNumero(t[i]))
            ++i;
        bool negativo = false;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            negativo = t[i++] == '-';
        const qsizetype digitos = i;
        quint64 v = 0;
        for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i) {
            // Keeps v at most 2^63, tested before multiplying so that nothing wraps: at v =
            // 922337203685477580 a digit 8 passes and a 9 is refused.
            if (v > (quint64(std::numeric_limits<qint64>::max()) + 1 - quint64(t[i] - '0')) / 10)
                return false;
            v = v * 10 + quint64(t[i] - '0');
        }
        // 2^63 itself fits only with a minus; a blank place between commas has no digits and is
        // refused.
        if (i == digitos || v > quint64(std::numeric_limits<qint64>::max()) + (negativo ? 1 : 0))
            return false;
        while (i < n && brancoDoNumero(t[i]))
            ++i;
        // Negated while unsigned, as 2^63 has no positive qint64.
        meses[m] = Montante::deBruto(negativo ? qint64(0 - v) : qint64(v));
    }
    // A thirteenth number or other trailing text refuses the whole.
    return i == n;
}

[[noreturn]] void ilegivel(const QString& t)
{
    throw ErroBD(ErroBD::ConversaoInvalida, QStringLiteral("Somas por mês ilegíveis: \"%1\"").arg(t));
}

} // namespace

std::array<Montante, 12> leSomasMes(const QVariant& texto)
{
    const QString t = Sql::texto(texto);
    std::array<Montante, 12> meses{};
    if (!leDoze(t.utf16(), t.size(), meses))
        ilegivel(t);
    return meses;
}

std::array<Montante, 12> leSomasMes(QByteArrayView texto)
{
    std::array<Montante, 12> meses{};
    if (!leDoze(texto.data(), texto.size(), meses))
        ilegivel(QString::fromUtf8(texto));
    return meses;
}

namespace SomasMes {

QString mesSql(const QString& data) { return QStringLiteral("substr(%1, 6, 2)").arg(data); }

void soma(std::array<Montante, 12>& meses, const QVariant& mes, const QVariant& valor)
{
    const QString t = Sql::texto(mes);
    const qint64 m = mesDoTexto(QStringView(t).utf16(), t.size());
    if (m < 1 || m > 12)
        return;
    // "07" gives 7, so index 6.
    Montante& s = meses[std::size_t(m - 1)];
    try {
        s += Sql::montante(valor);
    } catch (const std::overflow_error&) {
        throw ErroBD(ErroBD::Transbordo, QStringLiteral("Soma do mês %1 fora dos limites").arg(m));
    }
}

} // namespace SomasMes
