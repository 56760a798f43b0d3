#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// The ordered nodes of one collection of the sheet tree. Positions are
// 1-based, as every reader of the tree counts them.
template <class T>
class ListaArvore {
public:
    int Count() const { return int(nos_.size()); }

    // The node at a position; throws std::out_of_range outside 1 to Count.
    T& Item(int indice) { return nos_[posicao(indice)]; }
    const T& Item(int indice) const { return nos_[posicao(indice)]; }

    auto begin() { return nos_.begin(); }
    auto end() { return nos_.end(); }
    auto begin() const { return nos_.begin(); }
    auto end() const { return nos_.end(); }

protected:
    std::size_t posicao(int indice) const
    {
        if (indice < 1 || indice > Count())
            throw std::out_of_range("posição " + std::to_string(indice) + " fora da colecção de "
                                    + std::to_string(Count()));
        return std::size_t(indice - 1);
    }

    std::vector<T> nos_;
};
