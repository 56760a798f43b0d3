#pragma once

#include "core/InstrucaoDirecta.h"
#include "core/TextosRepetidos.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>
#include <vector>

// A listing's rows put in the order it prints them once they are read, in
// place of an ORDER BY: an engine sorts a year's rows by their case-blind
// codes one compare of texts at a time (on the file, at a million movements,
// some 2 s of a 2.5 s read; on a server, through its case-blind type). Here
// each distinct code is placed once and the rows are sorted by numbers. The
// order is the engines', both alike: texts by their code points (their UTF-8
// bytes), a code column's with every letter folded (SemCaixa).
namespace OrdemLinhas {

// Each text's place in that order, by its index in `textos`; texts alike in
// it share a place. With `semCaixa`, as a code column compares (NOCASE, citext);
// without, as a plain text column (a date) does. An empty text and a null
// one are alike.
std::vector<quint32> postos(const std::vector<QString>& textos, bool semCaixa);

// The codes a listing's rows repeat (a date, a supplier, a type...), each
// distinct text held once and named by its place in the list (its code): a
// year of rows repeats a few thousand codes, and a row of texts of its own
// would be most of what a listing holds. Codes are given in the order the
// texts are first met: 0, 1, 2...
class Codigos {
public:
    using Codigo = quint32;
    const QString& operator[](Codigo c) const { return lista_[c]; }
    Codigo operator()(const QString& texto);
    // A column of the engine's row: a text met before is found by its bytes,
    // not made again. Null reads as the empty text.
    Codigo operator()(const InstrucaoDirecta& q, int coluna);
    // Each code's place in the order (see `postos` above).
    std::vector<quint32> postos(bool semCaixa) const { return OrdemLinhas::postos(lista_, semCaixa); }

private:
    std::vector<QString> lista_;
    QHash<QString, Codigo> indice_;
    ValoresPorBytes<Codigo> porBytes_;
};

// A row's key: the places of its texts, first to last, then its stored order
// (unique); `linha` is where the row was read.
template <std::size_t N>
struct Chave {
    std::array<quint32, N> postos{};
    qint64 registo = 0;
    quint32 linha = 0;
};

// Sorts the keys alone: each one's `linha` then names the row read that
// comes in its place.
template <std::size_t N>
void ordenaChaves(std::vector<Chave<N>>& chaves)
{
    std::sort(chaves.begin(), chaves.end(), [](const Chave<N>& a, const Chave<N>& b) {
        return std::tie(a.postos, a.registo) < std::tie(b.postos, b.registo);
    });
}

// Puts `linhas` (read in any order, `chaves[i].linha == i`) in the keys'
// order. Each row is moved once, along the cycles of the order, so a year's
// rows are not held twice; `chaves` ends in the rows' order.
template <class Linha, std::size_t N>
void ordena(std::vector<Linha>& linhas, std::vector<Chave<N>>& chaves)
{
    ordenaChaves(chaves);
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        if (chaves[i].linha == i)
            continue;
        Linha guardada = std::move(linhas[i]);
        std::size_t j = i;
        for (;;) {
            const std::size_t k = chaves[j].linha;
            chaves[j].linha = quint32(j);
            if (k == i) {
                linhas[j] = std::move(guardada);
                break;
            }
            linhas[j] = std::move(linhas[k]);
            j = k;
        }
    }
}

} // namespace OrdemLinhas
