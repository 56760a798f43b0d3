// Numbers for runs of bytes, in the order first met, found again after the
// table has grown many times over.
#include "core/IndiceBytes.h"

#include <gtest/gtest.h>

#include <string>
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
