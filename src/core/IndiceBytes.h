#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// A number for each distinct run of bytes, 0, 1, 2... in the order they are
// first met, found again by a hash table of its own: a key met before costs
// one hash of its bytes and, most often, one compare, and no block is made for
// it. For grouping a read's rows by a key of a few bytes (a code, a cost
// centre), where a hash of texts would make a block for every new key.
class IndiceBytes {
public:
    // The key's number, and whether it is new.
    quint32 operator()(std::string_view chave, bool& novo)
    {
        if ((chaves_.size() + 1) * 2 > tabela_.size())
            cresce();
        const quint64 h = hash(chave);
        for (std::size_t i = std::size_t(h) & (tabela_.size() - 1);; i = (i + 1) & (tabela_.size() - 1)) {
            const quint32 n = tabela_[i];
            if (n == Livre) {
                novo = true;
                const auto numero = quint32(chaves_.size());
                chaves_.push_back({bytes_.size(), chave.size(), h});
                bytes_.append(chave);
                tabela_[i] = numero;
                return numero;
            }
            const Chave& c = chaves_[n];
            if (c.hash == h && (*this)[n] == chave) {
                novo = false;
                return n;
            }
        }
    }

    // The bytes of the key numbered n (valid until the next new key).
    std::string_view operator[](quint32 n) const
    {
        const Chave& c = chaves_[n];
        return {bytes_.data() + c.inicio, c.tamanho};
    }

    quint32 tamanho() const { return quint32(chaves_.size()); }

    // The keys' numbers in the order of their bytes (each byte unsigned, a
    // key before every longer one it begins). Each key's first sixteen
    // bytes are two numbers (a code is seldom longer), so most pairs are
    // told apart without a compare of their bytes.
    std::vector<quint32> ordem() const
    {
        struct Posto {
            quint64 inicio[2];
            quint32 n;
        };
        std::vector<Posto> p(chaves_.size());
        for (quint32 n = 0; n < p.size(); ++n) {
            const std::string_view k = (*this)[n];
            p[n] = {{oitoBytes(k), oitoBytes(k.size() > 8 ? k.substr(8) : std::string_view())}, n};
        }
        const auto antes = [this](const Posto& a, const Posto& b) {
            if (a.inicio[0] != b.inicio[0])
                return a.inicio[0] < b.inicio[0];
            if (a.inicio[1] != b.inicio[1])
                return a.inicio[1] < b.inicio[1];
            return (*this)[a.n] < (*this)[b.n];
        };
        if (!std::is_sorted(p.begin(), p.end(), antes))
            std::sort(p.begin(), p.end(), antes);
        std::vector<quint32> r(p.size());
        for (std::size_t i = 0; i < p.size(); ++i)
            r[i] = p[i].n;
        return r;
    }

private:
    struct Chave {
        std::size_t inicio;
        std::size_t tamanho;
        quint64 hash;
    };
    static constexpr quint32 Livre = ~quint32(0);

    // Eight bytes at a time (a name is some forty), the last ones padded
    // with zeros and the length in the seed, then mixed so that the low
    // bits, which choose the slot, depend on every byte. Keys are compared
    // whole, so the hash only has to spread them.
    static quint64 hash(std::string_view b)
    {
        const char* p = b.data();
        std::size_t n = b.size();
        quint64 h = 0x9E3779B97F4A7C15ull ^ n;
        for (; n >= 8; p += 8, n -= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        if (n > 0) {
            quint64 w = 0;
            std::memcpy(&w, p, n);
            h = (h ^ w) * 0xff51afd7ed558ccdull;
        }
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

    // The first eight bytes, zeros after a shorter key, the first the
    // highest: two keys that differ there compare as these numbers do.
    static quint64 oitoBytes(std::string_view b)
    {
        quint64 r = 0;
        const std::size_t n = std::min<std::size_t>(b.size(), 8);
        for (std::size_t i = 0; i < n; ++i)
            r |= quint64(static_cast<unsigned char>(b[i])) << (56 - 8 * i);
        return r;
    }

    void cresce()
    {
        tabela_.assign(tabela_.empty() ? 64 : tabela_.size() * 2, Livre);
        const std::size_t mascara = tabela_.size() - 1;
        for (quint32 n = 0; n < chaves_.size(); ++n) {
            std::size_t i = std::size_t(chaves_[n].hash) & mascara;
            while (tabela_[i] != Livre)
                i = (i + 1) & mascara;
            tabela_[i] = n;
        }
    }

    std::string bytes_;
    std::vector<Chave> chaves_;
    std::vector<quint32> tabela_;
};
