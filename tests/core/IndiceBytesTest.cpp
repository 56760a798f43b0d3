// Numbers for runs of bytes, in the order first met, found again after the
// table has grown many times over.
#include "core/IndiceBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

TEST(IndiceBytes, NumeraPorOrdemEReencontra)
{
    IndiceBytes indice;
    // Keys that differ in one byte, in length, by a zero byte, and none.
    std::vector<std::string> chaves = {"", "a", "A", "a ", std::string("a\0b", 3), std::string("a\0c", 3)};
    for (int i = 0; i < 5000; ++i)
        chaves.push_back("01.02." + std::to_string(i));
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        bool novo = false;
        ASSERT_EQ(indice(chaves[i], novo), quint32(i)) << i;
        EXPECT_TRUE(novo);
    }
    EXPECT_EQ(indice.tamanho(), quint32(chaves.size()));
    for (std::size_t i = chaves.size(); i-- > 0;) {
        bool novo = true;
        ASSERT_EQ(indice(chaves[i], novo), quint32(i)) << i;
        EXPECT_FALSE(novo);
        EXPECT_EQ(indice[quint32(i)], chaves[i]);
    }
}

// The keys in the order of their bytes (as std::string_view orders them,
// each byte unsigned), whatever order they were met in: keys told apart in
// their first eight bytes, in the next eight or only past sixteen; a key
// before the longer ones it begins (within and past eight bytes, and by a
// zero byte); bytes past ASCII.
TEST(IndiceBytes, OrdemDosBytes)
{
    std::vector<std::string> chaves = {"01.02.03.05",
                                       "a",
                                       "01",
                                       std::string("01\0", 3),
                                       "\xff",
                                       "01.02",
                                       "01.02.03.04.1",
                                       "",
                                       "A",
                                       "01.02.03.04",
                                       "\x7f",
                                       "\xc3\xa1",
                                       std::string("\0", 1),
                                       "01.02.03.04.05.06.08",
                                       "01.02.03.04.05.06.07",
                                       "01.02.03.04.05.06"};
    std::vector<std::string> esperadas = chaves;
    std::sort(esperadas.begin(), esperadas.end(),
              [](const std::string& a, const std::string& b) { return std::string_view(a) < std::string_view(b); });
    for (const bool ordenadas : {false, true}) {
        IndiceBytes indice;
        for (const std::string& k : ordenadas ? esperadas : chaves) {
            bool novo = false;
            indice(k, novo);
        }
        std::vector<std::string> lidas;
        for (const quint32 n : indice.ordem())
            lidas.emplace_back(indice[n]);
        EXPECT_EQ(lidas, esperadas) << (ordenadas ? "ordenadas" : "como vieram");
    }
}
