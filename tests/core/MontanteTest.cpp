/*
 * Checks the arithmetic of amounts without a database: a 64-bit integer counts ten-thousandths, so
 * 12.5 is 125000. Texts are read and written, then amounts are rounded, multiplied and divided
 * under each rule, with overflow and division by zero reported by exceptions. Most expected values
 * are themselves built with deTexto, so a failure in the first test can make the later ones fail
 * too.
 */
#include "core/Montante.h"

#include "QtGTest.h"

#include <limits>
#include <stdexcept>

TEST(Montante, LeTextoComPontoDecimal)
{
    // For a refused text, bruto is only a filler and is not compared.
    struct Caso {
        const char* texto;
        bool valido;
        int64_t bruto;
    };
    // The range is not symmetric: 922337203685477.5808 is refused while its negative is the lowest
    // 64-bit value. Digits may be missing on one side of the point, and a comma is refused
    // whatever the regional settings.
    const Caso casos[] = {
        {"0", true, 0},
        {"12.5", true, 125000},
        {"-12.5", true, -125000},
        {" +3 ", true, 30000},
        {".25", true, 2500},
        {"7.", true, 70000},
        {"1.23456", true, 12346},   // fifth decimal rounds half away from zero
        {"-1.23455", true, -12346},
        {"1.23454", true, 12345},
        {"922337203685477.5807", true, std::numeric_limits<int64_t>::max()},
        {"-922337203685477.5808", true, std::numeric_limits<int64_t>::min()},
        {"922337203685477.5808", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1,5", false, 0},
        {"1.2.3", false, 0},
        {"12a", false, 0},
    };
    for (const Caso& c : casos) {
        const auto m = Montante::deTexto(QString::fromUtf8(c.texto));
        // Stops the test here, since the next lines dereference the optional.
        ASSERT_EQ(m.has_value(), c.valido) << c.texto;
        if (c.valido) {
            EXPECT_EQ(m->bruto(), c.bruto) << c.texto;
        }
    }
}

TEST(Montante, TextoIdaEVoltaSemPerdas)
{
    const int64_t valores[] = {0, 1, -1, 9999, 10000, -10001, 1234567891234, std::numeric_limits<int64_t>::max(),
                               std::numeric_limits<int64_t>::min()};
    for (int64_t v : valores) {
        const Montante m = Montante::deBruto(v);
        // The optional is compared directly with the amount, so a text refused on the way back
        // fails the check instead of being dereferenced.
        EXPECT_EQ(Montante::deTexto(m.paraTexto()), m) << v;
    }
    EXPECT_EQ(Montante::deBruto(125000).paraTexto(), "12.5");
    // The sign must survive a whole part of zero, and the zeros after the point must be filled in.
    EXPECT_EQ(Montante::deBruto(-5).paraTexto(), "-0.0005");
}

TEST(Montante, ArredondaMeiasParaLongeDoZero)
{
    const Montante m = *Montante::deTexto("2.345");
    // 23450 ten-thousandths are 234.5 hundredths; the half goes away from zero, to 235.
    EXPECT_EQ(m.arredonda(2), *Montante::deTexto("2.35"));
    EXPECT_EQ((-m).arredonda(2), *Montante::deTexto("-2.35"));
    EXPECT_EQ(m.arredonda(0), Montante::deUnidades(2));
    EXPECT_EQ(Montante::deTexto("0.5")->arredonda(0), Montante::deUnidades(1));
    // Both factors carry the scale, so the product is brought back once: 1000000 x 2300 / 10000 =
    // 230000, which is 23.
    EXPECT_EQ(Montante::deTexto("100")->multiplica(*Montante::deTexto("0.23")), Montante::deUnidades(23));
    EXPECT_EQ(Montante::deUnidades(10).divide(3), *Montante::deTexto("3.3333"));
    // -200000 / 3 is -66666.67, nearest to -66667.
    EXPECT_EQ(Montante::deUnidades(-20).divide(3), *Montante::deTexto("-6.6667"));
}

TEST(Montante, TransbordoLancaExcepcao)
{
    const Montante maximo = Montante::deBruto(std::numeric_limits<int64_t>::max());
    EXPECT_THROW((void)(maximo + Montante::deBruto(1)), std::overflow_error);
    // -maximo is one above the lowest value, so subtracting 1 would still fit; 2 is the least that
    // overflows.
    EXPECT_THROW((void)(-maximo - Montante::deBruto(2)), std::overflow_error);
    EXPECT_THROW((void)(maximo * 2), std::overflow_error);
    EXPECT_THROW((void)Montante::deUnidades(1).divide(0), std::domain_error);
}

TEST(Montante, NuloDaBaseDadosLeZero)
{
    EXPECT_EQ(Montante::daBD(QVariant()), Montante());
    // A null that carries an integer type, unlike the untyped one above, must read as zero too.
    EXPECT_EQ(Montante::daBD(QVariant(QMetaType::fromType<qlonglong>())), Montante());
    EXPECT_EQ(Montante::daBD(QVariant::fromValue<qlonglong>(125000)), *Montante::deTexto("12.5"));
}

TEST(Montante, ArredondaPorCadaRegra)
{
    using R = Montante::Regra;
    // Dereferences without a check, so the tables may only hold texts that deTexto accepts.
    auto m = [](const char* t) { return *Montante::deTexto(QString::fromLatin1(t)); };
    struct Caso {
        const char* valor;
        // Decimals kept; a negative count rounds to the left of the point, -2 being hundreds.
        int casas;
        const char* meiaLonge;
        const char* meiaPar;
        const char* paraZero;
        const char* longeDeZero;
    };
    // The half rules differ only on an exact half: 2.345 goes to 2.35 or to the even 2.34, while
    // 2.355 goes to 2.36 in both. -2.3551 is past the half, so only ParaZero gives -2.35.
    // LongeDeZero moves on for the least remainder, 0.0001 becoming 1.
    const Caso casos[] = {
        {"2.345", 2, "2.35", "2.34", "2.34", "2.35"},
        {"-2.345", 2, "-2.35", "-2.34", "-2.34", "-2.35"},
        {"2.355", 2, "2.36", "2.36", "2.35", "2.36"},
        {"-2.3551", 2, "-2.36", "-2.36", "-2.35", "-2.36"},
        {"2.5", 0, "3", "2", "2", "3"},
        {"-0.5", 0, "-1", "0", "0", "-1"},
        {"0.0001", 0, "0", "0", "0", "1"},
        {"1.2", 2, "1.2", "1.2", "1.2", "1.2"}, // nothing to cut
        {"25", -1, "30", "20", "20", "30"},     // to tens
        {"-35", -1, "-40", "-40", "-30", "-40"},
        {"1250", -2, "1300", "1200", "1200", "1300"},
        {"-1500.0001", -3, "-2000", "-2000", "-1000", "-2000"},
    };
    for (const Caso& c : casos) {
        const Montante v = m(c.valor);
        EXPECT_EQ(v.arredonda(c.casas, R::MeiaLonge), m(c.meiaLonge)) << c.valor;
        EXPECT_EQ(v.arredonda(c.casas, R::MeiaPar), m(c.meiaPar)) << c.valor;
        EXPECT_EQ(v.arredonda(c.casas, R::ParaZero), m(c.paraZero)) << c.valor;
        EXPECT_EQ(v.arredonda(c.casas, R::LongeDeZero), m(c.longeDeZero)) << c.valor;
    }
    // The next ten strictly beyond the magnitude.
    EXPECT_EQ(m("20").arredondaAcima(-1), m("30"));
    // Between two tens the result is the one LongeDeZero gives; only an exact multiple, such as
    // the 20 above, moves a whole step further.
    EXPECT_EQ(m("29.9").arredondaAcima(-1), m("30"));
    EXPECT_EQ(m("-7").arredondaAcima(-1), m("-10"));
    EXPECT_EQ(m("120").arredondaAcima(-2), m("200"));
}

TEST(Montante, ProdutosEQuocientesNasDuasRegrasDeMeias)
{
    using R = Montante::Regra;
    auto m = [](const char* t) { return *Montante::deTexto(QString::fromLatin1(t)); };
    // 0.0001 x 0.5 is exactly half a ten-thousandth.
    EXPECT_EQ(m("0.0001").multiplica(m("0.5"), R::MeiaLonge), m("0.0001"));
    EXPECT_EQ(m("0.0001").multiplica(m("0.5"), R::MeiaPar), m("0"));
    // 1.5 ten-thousandths go up to the even 2, where the 0.5 above went down to 0.
    EXPECT_EQ(m("0.0003").multiplica(m("0.5"), R::MeiaPar), m("0.0002"));
    EXPECT_EQ(m("-0.0001").multiplica(m("0.5"), R::MeiaLonge), m("-0.0001"));
    EXPECT_EQ(m("-0.0001").multiplica(m("0.5"), R::MeiaPar), m("0"));
    EXPECT_EQ(m("123.45").multiplica(m("0.23")), m("28.3935"));

    EXPECT_EQ(Montante::deBruto(5).divide(2, R::MeiaLonge), Montante::deBruto(3));
    EXPECT_EQ(Montante::deBruto(5).divide(2, R::MeiaPar), Montante::deBruto(2));
    EXPECT_EQ(Montante::deBruto(-7).divide(2, R::MeiaPar), Montante::deBruto(-4));
    // Two negatives make 3.5, a positive half, so away from zero is 4.
    EXPECT_EQ(Montante::deBruto(-7).divide(-2, R::MeiaLonge), Montante::deBruto(4));
    EXPECT_EQ(Montante::deBruto(10).divide(3, R::ParaZero), Montante::deBruto(3));
    EXPECT_EQ(Montante::deBruto(10).divide(3, R::LongeDeZero), Montante::deBruto(4));

    // An amount divided by an amount taken as a factor: 1000 euros at 200.482.
    EXPECT_EQ(m("1000").divide(m("200.482")), m("4.988"));
    // The dividend is scaled before the division: 1 x 10000 / 20000 is again exactly half a
    // ten-thousandth.
    EXPECT_EQ(m("0.0001").divide(m("2"), R::MeiaLonge), m("0.0001"));
    EXPECT_EQ(m("0.0001").divide(m("2"), R::MeiaPar), m("0"));
    EXPECT_EQ(m("-1").divide(m("-3")), m("0.3333"));
    EXPECT_THROW((void)m("1").divide(Montante()), std::domain_error);
}
