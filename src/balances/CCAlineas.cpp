/*
 * Holds the members in a vector, each a shared CAlineas beside its key. Item and Remove turn a
 * position or a key into a vector index through the indice overloads, which throw when there is no
 * such member, so that check stands in one place for each kind of address.
 */
#include "balances/CCAlineas.h"

#include "core/Brancos.h"

#include <algorithm>
#include <stdexcept>

int CCAlineas::Find(const QString& Codigo) const
{
    // The index goes out plus one, which leaves 0 free to mean not found.
    for (std::size_t i = 0; i < membros_.size(); ++i)
        if (aparaBrancos(membros_[i].alinea->Codigo) == Codigo)
            return int(i) + 1;
    return 0;
}

std::shared_ptr<CAlineas> CCAlineas::Add(const QString& Codigo, const QString& sKey)
{
    // Tested before anything is built, so a throw leaves the set unchanged. Empty keys are not
    // compared and may repeat.
    if (!sKey.isEmpty() && std::any_of(membros_.begin(), membros_.end(),
                                       [&sKey](const Membro& m) { return m.chave == sKey; }))
        throw std::invalid_argument("chave já usada no conjunto de alíneas");
    auto a = std::make_shared<CAlineas>();
    a->Codigo = Codigo;
    membros_.push_back({a, sKey});
    return a;
}

std::size_t CCAlineas::indice(int posicao) const
{
    if (posicao < 1 || posicao > Count())
        throw std::out_of_range("posição fora do conjunto de alíneas");
    return std::size_t(posicao - 1);
}

std::size_t CCAlineas::indice(const QString& chave) const
{
    // A member without a key is passed over, so an empty chave matches nothing and throws.
    const auto i = std::find_if(membros_.begin(), membros_.end(), [&chave](const Membro& m) {
        return !m.chave.isEmpty() && m.chave == chave;
    });
    if (i == membros_.end())
        throw std::out_of_range("chave fora do conjunto de alíneas");
    return std::size_t(i - membros_.begin());
}

std::shared_ptr<CAlineas> CCAlineas::Item(int posicao) const { return membros_[indice(posicao)].alinea; }

std::shared_ptr<CAlineas> CCAlineas::Item(const QString& chave) const { return membros_[indice(chave)].alinea; }

// The members after the removed one move down a position; the removed CAlineas lives on while a
// caller still holds it.
void CCAlineas::Remove(int posicao) { membros_.erase(membros_.begin() + std::ptrdiff_t(indice(posicao))); }

void CCAlineas::Remove(const QString& chave) { membros_.erase(membros_.begin() + std::ptrdiff_t(indice(chave))); }

void CCAlineas::Sort()
{
    // The codes are sorted and dealt back to the members in their places.
    std::vector<QString> codigos;
    codigos.reserve(membros_.size());
    for (const Membro& m : membros_)
        codigos.push_back(m.alinea->Codigo);
    std::sort(codigos.begin(), codigos.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    // Codes B and A under keys x and y end as A under x and B under y. A pointer a caller already
    // holds may therefore show another code afterwards.
    for (std::size_t i = 0; i < membros_.size(); ++i)
        membros_[i].alinea->Codigo = codigos[i];
}
