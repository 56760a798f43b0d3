#include "core/SomasMes.h"

#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QStringList>

#include <stdexcept>

std::array<Montante, 12> leSomasMes(const QVariant& texto)
{
    const QString t = Sql::texto(texto);
    const QStringList partes = t.split(u',');
    std::array<Montante, 12> meses{};
    bool valido = partes.size() == int(meses.size());
    for (std::size_t i = 0; valido && i < meses.size(); ++i) {
        const qlonglong v = partes[qsizetype(i)].toLongLong(&valido);
        meses[i] = Montante::deBruto(v);
    }
    if (!valido)
        throw ErroBD(ErroBD::ConversaoInvalida, QStringLiteral("Somas por mês ilegíveis: \"%1\"").arg(t));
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
    Montante& s = meses[std::size_t(m - 1)];
    try {
        s += Sql::montante(valor);
    } catch (const std::overflow_error&) {
        throw ErroBD(ErroBD::Transbordo, QStringLiteral("Soma do mês %1 fora dos limites").arg(m));
    }
}

} // namespace SomasMes
