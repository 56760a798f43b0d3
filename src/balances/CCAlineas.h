#pragma once

#include "balances/CAlineas.h"

#include <QString>

#include <memory>
#include <vector>

// A small ordered set of alíneas, addressed by position (from 1) or by the
// key given when a member was added (keys are optional and unique). Members
// are shared with the caller; duplicates of a code are not refused.
class CCAlineas {
public:
    // The first position whose code, trimmed, equals `Codigo` (not trimmed)
    // exactly, letter case included; 0 when none.
    int Find(const QString& Codigo) const;
    // Appends a member with the code, under `sKey` unless it is empty.
    // Throws std::invalid_argument, adding nothing, when the key is in use.
    std::shared_ptr<CAlineas> Add(const QString& Codigo, const QString& sKey = {});
    // Throw std::out_of_range for a position outside 1..Count() or a key
    // not in the set.
    std::shared_ptr<CAlineas> Item(int posicao) const;
    std::shared_ptr<CAlineas> Item(const QString& chave) const;
    void Remove(int posicao);
    void Remove(const QString& chave);
    int Count() const { return int(membros_.size()); }
    // Ascending by character code, letter case included, nothing trimmed.
    // The codes move and the members stay: a key stays with its position.
    void Sort();

    // The members in order.
    auto begin() const { return membros_.begin(); }
    auto end() const { return membros_.end(); }

private:
    struct Membro {
        std::shared_ptr<CAlineas> alinea;
        QString chave;
    };
    std::size_t indice(int posicao) const;
    std::size_t indice(const QString& chave) const;

    std::vector<Membro> membros_;
};
