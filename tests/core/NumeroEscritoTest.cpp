// Numbers as a person writes them where a value is copied from, and texts
// for a one-line field.
#include "QtGTest.h"

#include "core/MainMod.h"
#include "core/NumeroDecimal.h"
#include "core/TextoNumaLinha.h"

namespace {

using Escrita = NumeroDecimal::Escrita;

const Escrita Portuguesa{QStringLiteral(","), QStringLiteral("."), 3};

// The number read, the simple way, or "nenhum".
QString lido(const char* texto, const Escrita& escrita = Portuguesa)
{
    const std::optional<NumeroDecimal> n = NumeroDecimal::leituraEscrita(QString::fromUtf8(texto), escrita);
    return n ? n->textoSimples() : QStringLiteral("nenhum");
}

} // namespace

TEST(NumeroEscrito, UmNumeroOuNenhum)
{
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    const Caso casos[] = {
        // The regional way, grouped by its sign or by blanks of any kind.
        {"1,5", "1.5"},
        {"1.234,56", "1234.56"},
        {"1234,56", "1234.56"},
        {"1 234,56", "1234.56"},
        {"1\u00a0234\u202f567,8", "1234567.8"},
        {"1.234.567", "1234567"},
        {"-2,5", "-2.5"},
        {"\u2212 2,5", "-2.5"},
        {"+7", "7"},
        {"12,30 €", "12.30"},
        {"€-12,30", "-12.30"},
        {"- € 1,5", "-1.5"},
        {"  2,505\t\n", "2.505"},
        {",5", "0.5"},
        {"12,", "12"},
        {"007", "7"},
        {"-0,00", "0.00"},
        // The simple way, as the amount fields are edited; the regional
        // reading first.
        {"1.5", "1.5"},
        {"1234.56", "1234.56"},
        {"1.000", "1000"},
        // No grouped number starts with a 0 group: the simple way.
        {"0.125", "0.125"},
        {"-0.125", "-0.125"},
        {"00.125", "0.125"},
        {"12.30", "12.30"},
        {"1.2345", "1.2345"},
        {"0 125", "nenhum"},
        {"10.125", "10125"},
        // Anything else.
        {"abc", "nenhum"},
        {"1,2,3", "nenhum"},
        {"1.2.3", "nenhum"},
        {"12 34", "nenhum"},
        {"1.23,4", "nenhum"},
        {"1234.567,8", "nenhum"},
        {"1.234 567", "nenhum"},
        {"1,234.56", "nenhum"},
        {"12a", "nenhum"},
        {"1e3", "nenhum"},
        {"--1", "nenhum"},
        {"1-", "nenhum"},
        {"€", "nenhum"},
        {",", "nenhum"},
        {"", "nenhum"},
        {"1\n2", "nenhum"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lido(c.texto), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(NumeroEscrito, OutrasEscritas)
{
    const Escrita inglesa{QStringLiteral("."), QStringLiteral(","), 3};
    EXPECT_EQ(lido("1,234.56", inglesa), "1234.56");
    EXPECT_EQ(lido("1,5", inglesa), "nenhum");
    // Digits not grouped: neither the sign nor a blank splits them.
    const Escrita semGrupos{QStringLiteral(","), QStringLiteral("."), 0};
    EXPECT_EQ(lido("1.234,5", semGrupos), "nenhum");
    EXPECT_EQ(lido("1 234", semGrupos), "nenhum");
    EXPECT_EQ(lido("1234,5", semGrupos), "1234.5");

    SimboloDecimal = QStringLiteral(",");
    SimboloMilhares = QStringLiteral(".");
    AgrupamentoDigitos = QStringLiteral("3;0");
    EXPECT_EQ(lido("1.234,5", Escrita::regional()), "1234.5");
    SimboloDecimal.clear();
    EXPECT_EQ(Escrita::regional().decimal, "."); // the decimal sign while none is set
}

TEST(NumeroEscrito, ValorDoNumeroLido)
{
    // The amount rounds to four decimals as a typed text does, and one
    // beyond the amount's range is none.
    EXPECT_EQ(NumeroDecimal::leituraEscrita("2,50005", Portuguesa)->paraMontante(), Montante::deTexto("2.5000"));
    EXPECT_EQ(NumeroDecimal::leituraEscrita("922.337.203.685.478", Portuguesa)->paraMontante(), std::nullopt);
}

TEST(TextoNumaLinha, QuebrasETabulacoesSaoBrancos)
{
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Rua A\nLisboa", "Rua A Lisboa"},
        {"Rua A\r\nLisboa\r\n", "Rua A Lisboa"},
        {"a\tb\rc\u2028d", "a b c d"},
        {"\nantes", " antes"},
        {"linha\n\n", "linha"},
        {"sem quebras ", "sem quebras "},
        {"\r\n", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoNumaLinha(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}
