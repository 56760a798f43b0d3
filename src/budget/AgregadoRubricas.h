#pragma once

#include "budget/FigurasRubricas.h"
#include "core/SemCaixa.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

// Values kept by heading code and summed over the codes a heading covers: a
// base or intermediate heading every code that begins with its own, a
// movement heading its own code alone. Codes compare as the database
// compares them (letters A to Z without case, then by character code), so a
// prefix covers the one run of sorted codes that Sql::faixaPrefixo bounds,
// found by two binary searches. Valor is default-constructible (its zero)
// and adds with +=.
template <class Valor>
class AgregadoRubricas {
public:
    struct Entrada {
        QByteArray chave; // the code's key in the database's order
        QString codigo;   // as first given
        Valor valor;
    };

    AgregadoRubricas() = default;

    // Codes in any order; codes the database holds equal are one, their
    // values added.
    explicit AgregadoRubricas(const std::vector<std::pair<QString, Valor>>& valores)
    {
        entradas_.reserve(valores.size());
        Chave k;
        for (const auto& [codigo, valor] : valores) {
            k.clear();
            chaveDe(codigo, k);
            entradas_.push_back({QByteArray(k.constData(), k.size()), codigo, valor});
        }
        // Read from a map of figures they come in order already.
        const auto antes = [](const Entrada& a, const Entrada& b) { return a.chave < b.chave; };
        if (!std::is_sorted(entradas_.begin(), entradas_.end(), antes))
            std::stable_sort(entradas_.begin(), entradas_.end(), antes);
        // Equal keys are adjacent: fold each run into its first entry (most
        // often there is none to fold).
        const auto iguais = [](const Entrada& a, const Entrada& b) { return a.chave == b.chave; };
        if (std::adjacent_find(entradas_.begin(), entradas_.end(), iguais) == entradas_.end())
            return;
        std::vector<Entrada> unidas;
        unidas.reserve(entradas_.size());
        for (Entrada& e : entradas_) {
            if (!unidas.empty() && unidas.back().chave == e.chave)
                unidas.back().valor += e.valor;
            else
                unidas.push_back(std::move(e));
        }
        entradas_ = std::move(unidas);
    }

    // Every code that begins with the prefix (the prefix itself included),
    // in order.
    std::span<const Entrada> comPrefixo(const QString& prefixo) const
    {
        std::size_t dica = 0;
        return comPrefixo(prefixo, dica);
    }

    // The sum of the values of those codes.
    Valor somaPrefixo(const QString& prefixo) const
    {
        std::size_t dica = 0;
        return somaPrefixo(prefixo, dica);
    }

    bool temPrefixo(const QString& prefixo) const { return !comPrefixo(prefixo).empty(); }

    // The value of the code itself; zero when it has none.
    Valor doCodigo(const QString& codigo) const
    {
        std::size_t dica = 0;
        return doCodigo(codigo, dica);
    }

    // What a heading of the kind takes: a movement heading ("M") the value
    // of its own code, any other kind the sum over its prefix.
    Valor daRubrica(const QString& codigo, const QString& tipoConta) const
    {
        return tipoConta == u"M" ? doCodigo(codigo) : somaPrefixo(codigo);
    }

    // The same look-ups for codes that come in about the keys' order, as a
    // chart read by code: each starts where the one before ended, and
    // searches the whole only when the code lies elsewhere. One a reader.
    class Percurso {
    public:
        explicit Percurso(const AgregadoRubricas& agregado) : a_(agregado) {}
        Valor doCodigo(const QString& codigo) { return a_.doCodigo(codigo, dica_); }
        Valor somaPrefixo(const QString& prefixo) { return a_.somaPrefixo(prefixo, dica_); }
        bool temPrefixo(const QString& prefixo) { return !a_.comPrefixo(prefixo, dica_).empty(); }

    private:
        const AgregadoRubricas& a_;
        std::size_t dica_ = 0;
    };

    const std::vector<Entrada>& entradas() const { return entradas_; }

private:
    // UTF-8 bytes sort as the code points do, as SQLite compares texts.
    static QByteArray chave(const QString& codigo) { return chaveRubrica(codigo).toUtf8(); }

    // A code's key for a search, with room for a bound after it: an ASCII
    // code (as a chart's are) folded in place, with no text made.
    using Chave = QVarLengthArray<char, 48>;
    static void chaveDe(const QString& codigo, Chave& k)
    {
        for (const QChar c : codigo) {
            const char16_t u = c.unicode();
            if (u >= 0x80) {
                const QByteArray b = chave(codigo);
                k.clear();
                k.append(b.constData(), b.size());
                return;
            }
            k.append(char(SemCaixa::minuscula(u)));
        }
    }

    using Posicao = typename std::vector<Entrada>::const_iterator;

    std::span<const Entrada> comPrefixo(const QString& prefixo, std::size_t& dica) const
    {
        Chave k;
        chaveDe(prefixo, k);
        const Posicao inicio = limite(k, dica);
        // The bound after every key that begins with the prefix: U+10FFFF
        // after it (Sql::faixaPrefixo), in UTF-8.
        k.append("\xF4\x8F\xBF\xBF", 4);
        return {inicio, limite(k, inicio)};
    }

    Valor somaPrefixo(const QString& prefixo, std::size_t& dica) const
    {
        Valor soma{};
        for (const Entrada& e : comPrefixo(prefixo, dica))
            soma += e.valor;
        return soma;
    }

    Valor doCodigo(const QString& codigo, std::size_t& dica) const
    {
        Chave k;
        chaveDe(codigo, k);
        const Posicao i = limite(k, dica);
        const bool achado = i != entradas_.end() && QByteArrayView(i->chave) == QByteArrayView(k.constData(), k.size());
        return achado ? i->valor : Valor{};
    }

    static bool antes(const Entrada& e, QByteArrayView k) { return QByteArrayView(e.chave) < k; }

    // The first entry not before the key, at or after `desde`.
    Posicao limite(const Chave& k, Posicao desde) const
    {
        return std::lower_bound(desde, entradas_.end(), QByteArrayView(k.constData(), k.size()), antes);
    }

    // The same over every entry, tried first at the hint (where the last
    // search ended) and the entry after it; the hint then moves there.
    Posicao limite(const Chave& k, std::size_t& dica) const
    {
        const QByteArrayView v(k.constData(), k.size());
        const std::size_t n = entradas_.size();
        const auto aqui = [&](std::size_t i) {
            return (i == 0 || antes(entradas_[i - 1], v)) && (i == n || !antes(entradas_[i], v));
        };
        std::size_t i = dica;
        if (i > n || !aqui(i)) {
            if (i < n && aqui(i + 1))
                ++i;
            else
                i = std::size_t(limite(k, entradas_.begin()) - entradas_.begin());
        }
        dica = i;
        return entradas_.begin() + std::ptrdiff_t(i);
    }

    std::vector<Entrada> entradas_;
};
