#include "core/SomasMes.h"

#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QStringList>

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
