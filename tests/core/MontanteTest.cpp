#include "core/Montante.h"

#include "QtGTest.h"

#include <limits>
#include <stdexcept>

TEST(Montante, LeTextoComPontoDecimal)
{
    struct Caso {
        const char* texto;
        bool valido;
        int64_t bruto;
    };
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
        EXPECT_EQ(Montante::deTexto(m.paraTexto()), m) << v;
    }
    EXPECT_EQ(Montante::deBruto(125000).paraTexto(), "12.5");
    EXPECT_EQ(Montante::deBruto(-5).paraTexto(), "-0.0005");
}

TEST(Montante, ArredondaMeiasParaLongeDoZero)
{
    const Montante m = *Montante::deTexto("2.345");
    EXPECT_EQ(m.arredonda(2), *Montante::deTexto("2.35"));
    EXPECT_EQ((-m).arredonda(2), *Montante::deTexto("-2.35"));
    EXPECT_EQ(m.arredonda(0), Montante::deUnidades(2));
    EXPECT_EQ(Montante::deTexto("0.5")->arredonda(0), Montante::deUnidades(1));
    EXPECT_EQ(Montante::deTexto("100")->multiplica(*Montante::deTexto("0.23")), Montante::deUnidades(23));
    EXPECT_EQ(Montante::deUnidades(10).divide(3), *Montante::deTexto("3.3333"));
    EXPECT_EQ(Montante::deUnidades(-20).divide(3), *Montante::deTexto("-6.6667"));
}

TEST(Montante, TransbordoLancaExcepcao)
{
    const Montante maximo = Montante::deBruto(std::numeric_limits<int64_t>::max());
    EXPECT_THROW((void)(maximo + Montante::deBruto(1)), std::overflow_error);
    EXPECT_THROW((void)(-maximo - Montante::deBruto(2)), std::overflow_error);
    EXPECT_THROW((void)(maximo * 2), std::overflow_error);
    EXPECT_THROW((void)Montante::deUnidades(1).divide(0), std::domain_error);
}

TEST(Montante, NuloDaBaseDadosLeZero)
{
    EXPECT_EQ(Montante::daBD(QVariant()), Montante());
    EXPECT_EQ(Montante::daBD(QVariant(QMetaType::fromType<qlonglong>())), Montante());
    EXPECT_EQ(Montante::daBD(QVariant::fromValue<qlonglong>(125000)), *Montante::deTexto("12.5"));
}
