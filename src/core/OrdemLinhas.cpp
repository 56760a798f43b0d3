/*
 * Replaces texts by numbers for sorting: postos ranks them by their UTF-8 bytes, and Codigos keeps
 * each distinct text once and ranks its list through postos.
 */
#include "core/OrdemLinhas.h"

#include "core/SemCaixa.h"

#include <QByteArray>

#include <numeric>

namespace OrdemLinhas {

std::vector<quint32> postos(const std::vector<QString>& textos, bool semCaixa)
{
    std::vector<QByteArray> chaves;
    chaves.reserve(textos.size());
    for (const QString& t : textos)
        chaves.push_back((semCaixa ? SemCaixa::minusculas(t) : t).toUtf8());
    std::vector<quint32> ordem(textos.size());
    std::iota(ordem.begin(), ordem.end(), 0u);
    // QByteArray compares its bytes unsigned, a shorter text first.
    std::sort(ordem.begin(), ordem.end(), [&chaves](quint32 a, quint32 b) { return chaves[a] < chaves[b]; });
    std::vector<quint32> posto(textos.size());
    quint32 p = 0;
    // The rank grows only when the key changes: "b", "a", "B" without case give 1, 0, 1.
    for (std::size_t i = 0; i < ordem.size(); ++i) {
        if (i > 0 && chaves[ordem[i]] != chaves[ordem[i - 1]])
            ++p;
        posto[ordem[i]] = p;
    }
    return posto;
}

Codigos::Codigo Codigos::operator()(const InstrucaoDirecta& q, int coluna)
{
    if (q.nulo(coluna))
        return (*this)(q.texto(coluna));
    return porBytes_(q, coluna, [this](const QString& t) { return (*this)(t); });
}

Codigos::Codigo Codigos::operator()(const QString& texto)
{
    const auto i = indice_.constFind(texto);
    if (i != indice_.cend())
        return *i;
    // The size before the push is the new text's index, so lista_ and indice_ must grow together
    // for operator[] to find it.
    const auto c = Codigo(lista_.size());
    lista_.push_back(texto);
    indice_.insert(texto, c);
    return c;
}

} // namespace OrdemLinhas
