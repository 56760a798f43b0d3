#include "core/OrdemLinhas.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The engines' order: bytes, a shorter text first; a code column's with
// every letter alike in either case, accented ones too.
TEST(OrdemLinhas, PostosComoOsMotoresOrdenam)
{
    const std::vector<QString> textos = {"b", "A", "a", "", QString(), "ab", "_", "É", "é", "Z9", "z10", "Ç"};
    // "_" (0x5F) falls after the capitals and before the small letters, so
    // before every letter once they are folded; "z10" before "Z9".
    EXPECT_EQ(OrdemLinhas::postos(textos, false), (std::vector<quint32>{6, 1, 4, 0, 0, 5, 3, 9, 10, 2, 7, 8}));
    EXPECT_EQ(OrdemLinhas::postos(textos, true), (std::vector<quint32>{4, 2, 2, 0, 0, 3, 1, 8, 8, 6, 5, 7}));
}

// Any order read comes out sorted by the places, then by the stored order,
// each row whole.
TEST(OrdemLinhas, OrdenaNoLugar)
{
    std::mt19937 gerador(7);
    for (const std::size_t n : {0u, 1u, 2u, 1000u}) {
        std::vector<QString> linhas;
        std::vector<OrdemLinhas::Chave<2>> chaves;
        for (std::size_t i = 0; i < n; ++i) {
            const quint32 a = gerador() % 5, b = gerador() % 3;
            const qint64 registo = qint64(gerador() % 100000) * 1000 + qint64(i);
            linhas.push_back(QStringLiteral("%1.%2.%3").arg(a).arg(b).arg(registo, 12, 10, QChar(u'0')));
            chaves.push_back({{a, b}, registo, quint32(i)});
        }
        std::vector<QString> esperadas = linhas;
        std::sort(esperadas.begin(), esperadas.end());
        OrdemLinhas::ordena(linhas, chaves);
        EXPECT_EQ(linhas, esperadas) << n;
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(chaves[i].linha, i);
    }
}

} // namespace
