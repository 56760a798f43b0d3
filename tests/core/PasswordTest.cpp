/*
 * Checks a password coding that inverts the eight bits of each character's ANSI code and swaps the
 * two halves. Known values cover the whole and its steps, a loop covers all 256 codes, and the
 * last test covers characters without a code.
 */
#include "core/PaginaAnsi.h"
#include "core/Password.h"

#include "QtGTest.h"

TEST(Password, TransformaCadaCaracterEVolta)
{
    const QString guardada = CodificaPassword(QStringLiteral("abc"));
    // Stops here on a wrong length, since the reads below index up to 2.
    ASSERT_EQ(guardada.size(), 3);
    EXPECT_EQ(PaginaAnsi::codigo(guardada.at(0)), 233);
    EXPECT_EQ(PaginaAnsi::codigo(guardada.at(1)), 217);
    EXPECT_EQ(PaginaAnsi::codigo(guardada.at(2)), 201);
    EXPECT_EQ(DescodificaPassword(guardada), "abc");
}

TEST(Password, PassosDaTransformacao)
{
    EXPECT_EQ(ByteParaBinario(0), "00000000");
    EXPECT_EQ(ByteParaBinario(97), "01100001");
    EXPECT_EQ(ByteParaBinario(255), "11111111");
    // Inverted, 01100001 is 10011110; its halves swapped give 11101001.
    EXPECT_EQ(InverteTrocaBits("01100001"), "11101001");
    EXPECT_EQ(BinarioParaByte("11101001"), 233);
    EXPECT_EQ(BinarioParaByte("00000000"), 0);
}

TEST(Password, TodosOsCodigosDaPaginaAnsiVoltam)
{
    // Every code, the euro sign and the undefined codes of the code page
    // included, gives its transformed code and comes back unchanged.
    for (int c = 0; c < 256; ++c) {
        const QString um(PaginaAnsi::caracter(c));
        ASSERT_EQ(PaginaAnsi::codigo(um.at(0)), c) << c;
        const QString guardada = CodificaPassword(um);
        // Worked out on integers, apart from the binary strings; the masks drop the high bits ~c
        // sets. For 97 (0x61): 0xE0 | 0x09 = 233.
        const int esperado = ((~c & 0x0F) << 4) | ((~c & 0xF0) >> 4);
        EXPECT_EQ(PaginaAnsi::codigo(guardada.at(0)), esperado) << c;
        EXPECT_EQ(DescodificaPassword(guardada), um) << c;
    }
}

TEST(Password, CaracteresDaPaginaAnsi)
{
    EXPECT_EQ(PaginaAnsi::codigo(QChar(0x20AC)), 0x80); // euro
    EXPECT_EQ(PaginaAnsi::codigo(QChar(0x00E7)), 0xE7); // ç
    EXPECT_EQ(PaginaAnsi::codigo(QChar(0x0080)), -1);   // its code holds the euro
    EXPECT_EQ(PaginaAnsi::codigo(QChar(0x0109)), -1);   // ĉ
    EXPECT_TRUE(PasswordRepresentavel(QStringLiteral("Ação€ 1")));
    EXPECT_FALSE(PasswordRepresentavel(QStringLiteral("aĉb")));
}
