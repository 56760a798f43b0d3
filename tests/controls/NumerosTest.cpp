/*
 * Pins down the number helpers: formatting amounts, reading them from text and the several ways of
 * rounding them. Most tests run a table of cases through one function, with amounts written in dot
 * notation and turned into Montante by M. The regional symbols are globals that the formatting and
 * reading functions consult, so the fixture sets them again before each test. The current and the
 * old rounding functions differ on ties and on mode numbers, which is why their tables can't be
 * merged.
 */
#include "RespostasDialogo.h"

#include "controls/EDiv.h"
#include "core/MainMod.h"

#include "QtGTest.h"

#include <limits>
#include <stdexcept>

namespace {

// The result of deTexto is dereferenced without a check, so the text must be a valid amount in dot
// notation.
Montante M(const char* texto) { return *Montante::deTexto(QString::fromUtf8(texto)); }

// Portuguese regional values, as the start-up leaves them.
class Numeros : public ::testing::Test {
protected:
    void SetUp() override
    {
        SimboloDecimal = QStringLiteral(",");
        SimboloMilhares = QStringLiteral(".");
        AgrupamentoDigitos = QStringLiteral("3");
    }
};

} // namespace

TEST_F(Numeros, FDNumEscreveComSeparadoresRegionais)
{
    struct Caso {
        const char* valor;
        int casas;
        const char* mil;
        const char* dec;
        const char* esperado;
    };
    // Ties go away from zero: 2.345 gives 2,35 and -0.5 gives -1. A negative amount keeps its sign
    // even when its digits round to zero, as in -0,00. "SSM" as the thousands argument turns
    // grouping off, and empty arguments fall back on the regional symbols.
    const Caso casos[] = {
        {"1234567.891", 2, "", "", "1.234.567,89"},
        {"-1234.5", 2, "", "", "-1.234,50"},
        {"0", 2, "", "", "0,00"},
        {"2.345", 2, "", "", "2,35"},
        {"-0.5", 0, "", "", "-1"},
        {"12", 0, "", "", "12"},
        {"1234.5", 2, "SSM", "", "1234,50"},
        {"1234.5", 4, ",", ".", "1,234.5000"},
        {"-0.004", 2, "", "", "-0,00"},
        {"999.995", 2, "", "", "1.000,00"},
        {"1.23456", 7, "", "", "1,2346"},  // above 4 acts as 4
        {"1.5", -1, "", "", "2"},          // below 0 acts as 0
        {"123456", 0, "", "", "123.456"},  // never a separator in front
        {"-922337203685477.5808", 2, "", "", "-922.337.203.685.477,58"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Diversos.FDNum(M(c.valor), int16_t(c.casas), 0, 0, c.mil, c.dec), c.esperado) << c.valor;

    // A grouping of "0" also turns the thousands separator off.
    AgrupamentoDigitos = QStringLiteral("0");
    EXPECT_EQ(Diversos.FDNum(M("1234567.5")), "1234567,50");
    AgrupamentoDigitos.clear();
    SimboloDecimal.clear();
    SimboloMilhares.clear();
    EXPECT_EQ(Diversos.FDNum(M("1234.5")), "1234.50"); // no regional values: "." and no grouping
}

TEST_F(Numeros, ArredondaValPorModo)
{
    struct Caso {
        const char* valor;
        int casas;
        int tipo;
        const char* esperado;
    };
    // Mode 1 rounds to the given decimals with ties away from zero. Modes 2 to 4 round to tens,
    // hundreds and thousands whatever the decimals, and 6 to 8 cut down to them. Mode 5 cuts the
    // extra decimals and 9 moves up to the next step. Modes 10 to 12 go to the next ten, hundred
    // or thousand even from an exact one: 1240 gives 1250 and 0 gives 10. Mode 0 changes nothing,
    // -3 acts as 1, and 13 and 99 act as 5.
    const Caso casos[] = {
        {"2.345", 2, 1, "2.35"},   {"-2.345", 2, 1, "-2.35"},  {"2.5", 0, 1, "3"},
        {"2.3449", 2, 1, "2.34"},  {"2.25", 1, 1, "2.3"},      {"2.3449", 4, 1, "2.3449"},
        {"2.3449", 9, 1, "2.3449"}, {"2.3449", 2, 0, "2.3449"}, {"2.345", 2, -3, "2.35"},
        {"1234.56", 2, 2, "1230"}, {"1234.56", 2, 3, "1200"},  {"1234.56", 2, 4, "1000"},
        {"1235", 2, 2, "1240"},    {"1250", 2, 3, "1300"},
        {"1234.5678", 2, 5, "1234.56"}, {"1234.0567", 2, 5, "1234.05"},
        {"1234.56", 2, 6, "1230"}, {"1234.56", 2, 7, "1200"},  {"1234.56", 2, 8, "1000"},
        {"1234", 0, 6, "1230"},    {"1234.5", 2, 6, "1230"},
        {"1234.561", 2, 9, "1234.57"}, {"1.999", 2, 9, "2"}, {"1.059", 2, 9, "1.06"}, {"1.2", 0, 9, "2"},
        {"1234.56", 2, 10, "1240"}, {"1234.56", 2, 11, "1300"}, {"1234.56", 2, 12, "2000"},
        {"1240", 2, 10, "1250"},   {"0", 2, 10, "10"},
        {"1234.5678", 2, 13, "1234.56"}, {"1234.5678", 2, 99, "1234.56"},
        {"1.5", 2, 5, "1.5"},      // fewer decimals than asked: kept
        // Negative amounts: the magnitude is rounded, the sign kept.
        {"-1234", 0, 2, "-1230"},  {"-1235", 0, 2, "-1240"},   {"-1234.5678", 2, 5, "-1234.56"},
        {"-1234.561", 2, 9, "-1234.57"}, {"-1234", 0, 10, "-1240"},
        {"1.5", -2, 1, "2"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Diversos.ArredondaVal(M(c.valor), c.casas, c.tipo), M(c.esperado))
            << c.valor << " casas " << c.casas << " tipo " << c.tipo;

    // A step that would leave the amount range is passed over.
    const Montante maximo = Montante::deBruto(std::numeric_limits<int64_t>::max());
    // The largest amount is 922337203685477.5807; three decimals would make it end in .581, above
    // the limit, so it comes back unchanged.
    EXPECT_EQ(Diversos.ArredondaVal(maximo, 3, 1), maximo);
    // The next ten would be 922337203685480, which is also above the limit.
    EXPECT_EQ(Diversos.ArredondaVal(M("922337203685477"), 0, 10), M("922337203685477"));
}

TEST_F(Numeros, ArredondamentosAntigos)
{
    struct Caso {
        const char* valor;
        int casas;
        int tipo;
        const char* esperado;
    };
    // With decimals, mode 1 sends ties to the even digit: 2.345 gives 2.34 and 2.355 gives 2.36.
    // With none, ties go upwards, so 2.5 gives 3 but -2.5 gives -2. The decimals also change the
    // meaning of modes 2 and 3: with two they round to tens and hundreds, with none they go down
    // or up to a whole number.
    const Caso casos[] = {
        {"2.345", 2, 1, "2.34"},   // halves to the even neighbour
        {"2.355", 2, 1, "2.36"},   {"1234.567", 2, 2, "1230"}, {"1255.567", 2, 3, "1300"},
        {"2.349", 2, 5, "2.34"},   {"2.341", 2, 9, "2.35"},    {"2.349", 2, 13, "2.34"},
        {"2.5", 0, 1, "3"},        {"3.5", 0, 1, "4"},         {"2.51", 0, 1, "3"}, {"-2.5", 0, 1, "-2"},
        {"2.1", 0, 3, "3"},        {"2.9", 0, 2, "2"},         {"1234", 0, 2, "1234"},
        {"2.345", 4, 1, "2.345"},  {"2.345", 2, 0, "2.345"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Diversos.OldArredondaVal(M(c.valor), c.casas, c.tipo), M(c.esperado))
            << c.valor << " casas " << c.casas << " tipo " << c.tipo;

    // This function numbers its modes differently: 1 rounds, 2 cuts, 3 goes up and 4 leaves the
    // value as it is.
    EXPECT_DOUBLE_EQ(Diversos.ArredondaValDecimal(2.345, 2, 1).toDouble(), 2.34);
    EXPECT_DOUBLE_EQ(Diversos.ArredondaValDecimal(2.5, 0, 1).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(Diversos.ArredondaValDecimal(2.349, 2, 2).toDouble(), 2.34);
    EXPECT_DOUBLE_EQ(Diversos.ArredondaValDecimal(2.341, 2, 3).toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(Diversos.ArredondaValDecimal(2.9, 0, 2).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(Diversos.ArredondaValDecimal(2.1, 0, 3).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(Diversos.ArredondaValDecimal(2.349, 2, 4).toDouble(), 2.349);
    EXPECT_DOUBLE_EQ(Diversos.ArredondaValDecimal(1.23456789, 7, 1).toDouble(), 1.23456789); // six decimals count
    // An amount held in the variant takes the same tie rule as a double.
    EXPECT_EQ(Diversos.ArredondaValDecimal(QVariant::fromValue(M("2.345")), 2, 1).value<Montante>(), M("2.34"));
    EXPECT_EQ(Diversos.ArredondaValDecimal(7, 0, 1), QVariant(7));
}

TEST_F(Numeros, StrToCurrLeTextoRegional)
{
    struct Caso {
        const char* texto;
        const char* mil;
        const char* dec;
        const char* esperado;
    };
    // Spaces and a trailing currency sign don't disturb the reading, and text without a number
    // gives zero. A fifth decimal is rounded with ties to even: 1,00005 lies between 1.0000 and
    // 1.0001 and gives 1, while 1,00015 gives 1.0002. Exponents are read too, so 1,5e2 is 150.
    const Caso casos[] = {
        {"1.234,56", "", "", "1234.56"}, {"12,5", ".", ",", "12.5"}, {"abc", "", "", "0"}, {"", "", "", "0"},
        {"  12,5", "", "", "12.5"},      {"1.234,56 €", "", "", "1234.56"}, {"-1.234,5", "", "", "-1234.5"},
        {"1234.56", ",", ".", "1234.56"}, {"1,5", "", "::", "1"}, // a separator of two characters never matches
        {"12 345,5", "", "", "12345.5"}, {"1,00005", "", "", "1"},  {"1,00015", "", "", "1.0002"},
        {"1,5e2", "", "", "150"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Diversos.StrToCurr(QString::fromUtf8(c.texto), c.mil, c.dec), M(c.esperado)) << c.texto;
    // A number too large for an amount throws instead of being clipped.
    EXPECT_THROW(Diversos.StrToCurr(QStringLiteral("99999999999999999999")), std::overflow_error);
    EXPECT_THROW(Diversos.StrToCurr(QStringLiteral("1e999")), std::overflow_error);
}

TEST_F(Numeros, ZerarNumToDotNumEArredondaDez)
{
    // The text is trimmed, then filled on the left with the first character of the filler, or with
    // zeros if the filler is empty. Text already longer than the width isn't cut.
    EXPECT_EQ(Diversos.Zerar("123", 8, ""), "00000123");
    EXPECT_EQ(Diversos.Zerar(" 42 ", 4, "*"), "**42");
    EXPECT_EQ(Diversos.Zerar("123456789", 8, "0"), "123456789");
    EXPECT_EQ(Diversos.Zerar("", 2, "ab"), "aa");

    // The two decimals are added only to a whole number: 12 becomes 12.00, but 1.234,5 stays at
    // 1234.5.
    EXPECT_EQ(Diversos.NumToDotNum("1.234,5", 2), "1234.5");
    EXPECT_EQ(Diversos.NumToDotNum("12", 2), "12.00");
    EXPECT_EQ(Diversos.NumToDotNum("-1.234,56", 2), "-1234.56");
    EXPECT_EQ(Diversos.NumToDotNum("-0,5", 2), "-0.5"); // the sign of an amount above -1 is kept

    struct Caso {
        const char* valor;
        int updown;
        const char* esperado;
    };
    // With 0 the units are dropped after rounding to a whole number: 1299.6 becomes 1300 and stays
    // there, while -1235 gives -1230. With 1 the result then moves one more ten away from zero, so
    // even 1230 becomes 1240.
    const Caso casos[] = {
        {"1234", 0, "1230"}, {"-1235", 0, "-1230"}, {"7", 0, "0"},        {"1299.6", 0, "1300"},
        {"1234", 1, "1240"}, {"1230", 1, "1240"},   {"1294", 1, "1300"},  {"-1234", 1, "-1240"},
        {"7", 1, "10"},      {"-7", 1, "-10"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Diversos.ArredondaDez(M(c.valor), int16_t(c.updown)), M(c.esperado)) << c.valor;
}

TEST_F(Numeros, ArredondaRecusaCasasForaDoLimite)
{
    RespostasDialogo respostas;
    EXPECT_EQ(Diversos.Arredonda(M("2.345"), 2), M("2.35"));
    EXPECT_EQ(Diversos.Arredonda(M("-2.5"), 0), M("-3"));
    EXPECT_EQ(respostas.vistos(), 0);
    // Five decimals are refused with a message box, and the result is a zero amount rather than
    // the value passed in.
    EXPECT_EQ(Diversos.Arredonda(M("2.345"), 5), Montante());
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(respostas.textos().front(), QString::fromUtf8("O Número de casas Decimais tem que ser  entre (0 e 4)"));
}

TEST_F(Numeros, OldFDNumUsaSempreOsSeparadoresRegionais)
{
    // The separators passed here are the reverse of the regional ones, and the result shows that
    // they are ignored.
    EXPECT_EQ(Diversos.OldFDNum(QVariant::fromValue(M("1234567.891")), 2, 1, 0, ",", "."), "1.234.567,89");
    EXPECT_EQ(Diversos.OldFDNum(2.345, 2), "2,35");
    EXPECT_EQ(Diversos.OldFDNum(-1234, 0), "-1.234");
    // Six decimals are honoured here, where FDNum stops at four.
    EXPECT_EQ(Diversos.OldFDNum(1.5, 6), "1,500000");
    // A long amount is never cut to a field width.
    EXPECT_EQ(Diversos.OldFDNum(QVariant::fromValue(M("123456789012345.5")), 2, 2),
              "123.456.789.012.345,50");
}
