#pragma once

#include "core/IndiceBytes.h"
#include "core/InstrucaoDirecta.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

// A value kept for each distinct text of a column of the engine's row, found
// by the row's own bytes (numbered by IndiceBytes: no block made for a
// look-up, the bytes copied only when new), so that a text met before is not
// made again; `faz` makes the value from the column's text the first time.
template <class Valor>
class ValoresPorBytes {
public:
    template <class Faz>
    Valor operator()(const InstrucaoDirecta& q, int coluna, Faz&& faz)
    {
        return (*this)(q.bytes(coluna), q, coluna, std::forward<Faz>(faz));
    }

    // The same for a caller that has read the column's bytes already.
    template <class Faz>
    Valor operator()(QByteArrayView b, const InstrucaoDirecta& q, int coluna, Faz&& faz)
    {
        bool novo = false;
        const quint32 n = indice_(std::string_view(b.data(), std::size_t(b.size())), novo);
        if (novo) {
            try {
                valores_.push_back(faz(q.texto(coluna)));
            } catch (...) {
                // A key numbered without its value: forget them all (they
                // are only kept to be found again) rather than keep one out
                // of step.
                indice_ = IndiceBytes();
                valores_.clear();
                throw;
            }
        }
        return valores_[n];
    }

private:
    IndiceBytes indice_;
    std::vector<Valor> valores_;
};

// The value made from a column's text, made again only when the row's bytes
// differ from the last row's: for a column whose rows come in runs, as a
// sheet's number does in number order. Null reads as the empty text, as
// InstrucaoDirecta::texto. Without `faz`, the value is the text as stored.
template <class Valor>
class ValorCorrente {
public:
    template <class Faz>
    const Valor& operator()(const InstrucaoDirecta& q, int coluna, Faz&& faz)
    {
        const QByteArrayView b = q.bytes(coluna);
        if (!lido_ || b != QByteArrayView(bytes_)) {
            // Kept in the same block: a change of run makes no new one.
            bytes_.resize(b.size());
            std::copy(b.begin(), b.end(), bytes_.begin());
            valor_ = faz(q.texto(coluna));
            lido_ = true;
        }
        return valor_;
    }

    // The column's text itself.
    const Valor& operator()(const InstrucaoDirecta& q, int coluna)
    {
        return (*this)(q, coluna, [](const QString& texto) { return texto; });
    }

private:
    bool lido_ = false;
    QByteArray bytes_;
    Valor valor_{};
};

// The codes a listing reads on every row (supplier, type, heading, cost
// centre, date) repeat thousands of times over a year: each distinct text is
// held once and the rows share it, instead of a block of its own a row.
class TextosRepetidos {
public:
    QString operator()(const QString& texto)
    {
        const auto i = textos_.constFind(texto);
        if (i != textos_.cend())
            return *i;
        textos_.insert(texto);
        return texto;
    }
    // A column of the engine's row: a text met before is found by its bytes,
    // with no block made for the look-up, and not made again. Null reads as
    // InstrucaoDirecta::texto reads it: no text.
    QString operator()(const InstrucaoDirecta& q, int coluna);

private:
    QSet<QString> textos_;
    ValoresPorBytes<QString> porBytes_;
};
