/*
 * Checks the withholding and final value arithmetic of a document on plain amounts, with no
 * database. Texts are parsed into Montante, each withholding case runs through the four rounding
 * modes, and a product out of range must come back empty.
 */
#include "QtGTest.h"

#include "documents/CalculosDocumento.h"

namespace {

// The result is dereferenced unchecked, so pass only texts that deTexto accepts.
Montante m(const char* texto) { return *Montante::deTexto(QString::fromLatin1(texto)); }

using A = CalculosDocumento::Arredondamento;

} // namespace

TEST(CalculosDocumento, DescontoPorCadaArredondamento)
{
    struct Caso {
        const char* base;
        const char* taxa;
        const char* normal;
        const char* excesso;
        const char* defeito;
        const char* semArredondamento;
    };
    // The expected amount is base x rate / 100: 1234.56 x 2.5 / 100 = 30.864, which gives 30.86 to
    // the cent, 31 rounded up and 30 rounded down.
    const Caso casos[] = {
        {"1234.56", "2.5", "30.86", "31", "30", "30.86"},  // q = 30.864
        {"99.99", "23", "23", "23", "22", "23"},           // q = 22.9977
        {"100.50", "5", "5.03", "6", "5", "5.03"},         // q = 5.025: halves away from zero
        {"200", "10", "20", "20", "20", "20"},             // no fraction: up and down agree
        {"-124", "10", "-12.4", "-12", "-12", "-12.4"},    // negative: both go towards zero
        {"0", "23", "0", "0", "0", "0"},
        {"1000", "-5", "-50", "-50", "-50", "-50"},        // no check on the rate
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " x " + c.taxa);
        EXPECT_EQ(CalculosDocumento::desconto(m(c.base), m(c.taxa), A::Normal), m(c.normal));
        EXPECT_EQ(CalculosDocumento::desconto(m(c.base), m(c.taxa), A::Excesso), m(c.excesso));
        EXPECT_EQ(CalculosDocumento::desconto(m(c.base), m(c.taxa), A::Defeito), m(c.defeito));
        EXPECT_EQ(CalculosDocumento::desconto(m(c.base), m(c.taxa), A::SemArredondamento), m(c.semArredondamento));
    }
}

TEST(CalculosDocumento, ValorFinalPelaTaxaEProdutosForaDoAlcance)
{
    // The rate multiplies without a division by 100, and four decimals are kept where a
    // withholding keeps two.
    EXPECT_EQ(CalculosDocumento::valorFinal(m("10"), m("200.482")), m("2004.82"));
    EXPECT_EQ(CalculosDocumento::valorFinal(m("100"), m("1")), m("100"));
    EXPECT_EQ(CalculosDocumento::valorFinal(m("-3.33"), m("0.3333")), m("-1.1099")); // 1.109889 to four decimals
    EXPECT_EQ(CalculosDocumento::valorFinal(m("900000000000000"), m("200.482")), std::nullopt);
    // 1.8e15 is 1.8e19 in ten-thousandths, past the 9.2e18 of a signed 64-bit integer, while the
    // base alone, 9e18, still fits.
    EXPECT_EQ(CalculosDocumento::desconto(m("900000000000000"), m("200"), A::Normal), std::nullopt);
}
