/*
 * Reads and writes the regional values under one section of the settings store. Each item number
 * is mapped to a key by nomeChave and to a default by omissao; ler and gravar go through the key
 * first. A new item needs an entry in both switches: without a key it counts as unknown, without a
 * default it reads as empty until written.
 */
#include "core/ValoresRegionais.h"

#include "core/Definicoes.h"

namespace {

constexpr auto Seccao = "Regional";

QString nomeChave(int item)
{
    switch (item) {
    case ValoresRegionais::SeparadorDecimal: return QStringLiteral("sDecimal");
    case ValoresRegionais::SeparadorMilhares: return QStringLiteral("sThousand");
    case ValoresRegionais::Agrupamento: return QStringLiteral("sGrouping");
    case ValoresRegionais::SeparadorData: return QStringLiteral("sDate");
    case ValoresRegionais::SeparadorHora: return QStringLiteral("sTime");
    case ValoresRegionais::FormatoData: return QStringLiteral("sShortDate");
    default: return {};
    }
}

} // namespace

namespace ValoresRegionais {

QString omissao(int item)
{
    switch (item) {
    case SeparadorDecimal: return QStringLiteral(",");
    case SeparadorMilhares: return QStringLiteral(".");
    // The Windows notation for groups of three repeated throughout, as in 1.234.567.
    case Agrupamento: return QStringLiteral("3;0");
    case SeparadorData: return QStringLiteral("-");
    case SeparadorHora: return QStringLiteral(":");
    case FormatoData: return QStringLiteral("dd-MM-yyyy");
    default: return {};
    }
}

QString ler(int item)
{
    const QString chave = nomeChave(item);
    // An empty key marks an unknown item, and the store is not consulted.
    if (chave.isEmpty())
        return {};
    return Definicoes::lerTexto(Seccao, chave, omissao(item));
}

bool gravar(int item, const QString& valor)
{
    const QString chave = nomeChave(item);
    if (chave.isEmpty())
        return false;
    Definicoes::gravar(Seccao, chave, valor);
    return true;
}

} // namespace ValoresRegionais
