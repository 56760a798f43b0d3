#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The design-time settings of an entry control as its host window stores
// them: names compared without regard to case.
namespace PropriedadesControlo {

// The value stored under the name; invalid when there is none.
inline QVariant procura(const QVariantMap& mapa, const QString& nome)
{
    for (auto i = mapa.cbegin(); i != mapa.cend(); ++i)
        if (i.key().compare(nome, Qt::CaseInsensitive) == 0)
            return i.value();
    return {};
}

// The value stored under the name, or the default when there is none.
inline QVariant procura(const QVariantMap& mapa, const QString& nome, const QVariant& omissao)
{
    const QVariant v = procura(mapa, nome);
    return v.isValid() ? v : omissao;
}

} // namespace PropriedadesControlo
