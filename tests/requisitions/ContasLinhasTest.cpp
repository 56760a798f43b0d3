/*
 * Checks the arithmetic and the texts of requisition lines, from a single line up to the totals
 * and the roundings they use. CalculoLinha turns quantity, price and rate into VAT, total and net
 * price, CelulasLinha turns such values into the cells of the grid, and TotaisRequisicao sums the
 * lines according to the VAT mode. The expected figures depend on where each rounding happens, so
 * moving one can shift a cent. The cell texts need the separators that the fixture sets, while
 * only the test that reads the saved configuration needs a database.
 */
#include "BaseTeste.h"
#include "RequisicoesTeste.h"

#include "core/Configuracao.h"
#include "core/MainMod.h"
#include "requisitions/ArredondamentosRequisicao.h"
#include "requisitions/CalculoLinha.h"
#include "requisitions/CelulasLinha.h"
#include "requisitions/TotaisRequisicao.h"

#include <ostream>

using namespace RequisicoesTeste;

namespace {

// The Portuguese separators, which the cells' texts show.
class CelulasGrelha : public ::testing::Test {
protected:
    void SetUp() override { regionaisPortugueses(); }
    // The separators are globals, so they are emptied again for the tests that run afterwards.
    void TearDown() override
    {
        SimboloDecimal.clear();
        SimboloMilhares.clear();
    }
};

// Sets only what the tests vary; the other roundings keep the defaults of the type.
ArredondamentosRequisicao arredondamentos(const char* modo, int casasQuantidade = 0, int casasTotalLinha = 2)
{
    ArredondamentosRequisicao a;
    a.modo = QString::fromLatin1(modo);
    a.casasQuantidade = casasQuantidade;
    a.casasTotalLinha = casasTotalLinha;
    return a;
}

} // namespace

// For 2 at 12.30 and 23 %, VAT on top is 24.60 x 0.23 = 5.658 and the total 30.258, kept as 30.26.
// With VAT included the total stays at 24.60, of which 24.60 x 23 / 123 = 4.6 is VAT, and the
// price comes back net: 12.30 / 1.23 = 10.00.
TEST(CalculoLinha, ValoresDaLinhaComESemIvaIncluido)
{
    struct Caso {
        const char *q, *p, *t;
        bool incluido;
        const char *iva, *total, *preco;
    } casos[] = {
        {"2", "12.30", "23", false, "5.658", "30.26", "12.30"},
        {"2", "12.30", "23", true, "4.6", "24.60", "10.00"},
        {"1", "10", "23", true, "1.8699", "10", "8.13"},
        {"3", "1.25", "0", false, "0", "3.75", "1.25"},  // rate 0
        {"3", "1.25", "0", true, "0", "3.75", "1.25"},
        {"1", "10", "100", false, "10", "20", "10"},     // rate 100
        {"1", "10", "100", true, "5", "10", "5"},
        // Exact ties at 0.0001 go to the even neighbour: 0.00025 and 0.00035.
        {"1", "0.05", "0.5", false, "0.0002", "0.05", "0.05"},
        {"1", "0.07", "0.5", false, "0.0004", "0.07", "0.07"},
        // Each value as its field holds it: quantity to 0 decimals, price to 2
        // and rate to 2, halves away from zero.
        {"2.5", "1.005", "10.005", false, "0.3033", "3.33", "1.01"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.q) + " x " + c.p + " @ " + c.t + (c.incluido ? " incl." : ""));
        // In the last case 2.5, 1.005 and 10.005 become 3, 1.01 and 10.01 before they are
        // multiplied: 3.03 x 10.01 % = 0.303303, kept as 0.3033.
        const auto r = CalculoLinha::calcula({montante(c.q), montante(c.p), montante(c.t), c.incluido}, 0, 2);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->iva, montante(c.iva));
        EXPECT_EQ(r->total, montante(c.total));
        EXPECT_EQ(r->preco, montante(c.preco));
    }
    // Beyond the amount range, and a rate of -100 with VAT included.
    const Montante bilioes = montante("1000000000000");
    EXPECT_FALSE(CalculoLinha::calcula({bilioes, bilioes, montante("23"), false}, 0, 2));
    // With VAT included the divisor is 100 plus the rate, here 0, so there is no result to give.
    EXPECT_FALSE(CalculoLinha::calcula({montante("1"), montante("10"), montante("-100"), true}, 0, 2));
}

TEST_F(CelulasGrelha, CelulasDaLinhaLancada)
{
    // The worked line: 2 at 12.30, 23 %, arrtlin and arrviva 2.
    const ValoresLinha semIva{montante("2"), montante("12.30"), montante("23"), montante("5.658"), montante("30.26")};
    // The same line entered with VAT included: its price of 10 is already net, so the net total
    // cell shows 20,00 and not 24,60.
    const ValoresLinha incluido{montante("2"), montante("10"), montante("23"), montante("4.6"), montante("24.60")};
    struct Caso {
        // The mode changes the VAT cell alone: 5.658 shows as 5,66 in modes 0 and 2 and as 5,6580
        // in mode 1, and mode 5 leaves the cell unwritten.
        const char* modo;
        const ValoresLinha& v;
        std::array<const char*, 8> textos; // nullptr: not written
    } casos[] = {
        {"0", semIva, {"3", "Papel", "2", "12,30", "24,60", "23,00", "5,66", "30,26"}},
        {"1", semIva, {"3", "Papel", "2", "12,30", "24,60", "23,00", "5,6580", "30,26"}},
        {"2", semIva, {"3", "Papel", "2", "12,30", "24,60", "23,00", "5,66", "30,26"}},
        {"5", semIva, {"3", "Papel", "2", "12,30", "24,60", "23,00", nullptr, "30,26"}},
        {"0", incluido, {"3", "Papel", "2", "10,00", "20,00", "23,00", "4,60", "24,60"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("modo ") + c.modo);
        const auto l = CelulasLinha::lancada("3", "Papel", c.v, arredondamentos(c.modo));
        ASSERT_TRUE(l);
        for (int col = 0; col < CelulasLinha::NumColunas; ++col) {
            // Has to stop the test on a mismatch, since the lines below read the contents of the
            // cell.
            ASSERT_EQ((*l)[col].has_value(), c.textos[col] != nullptr) << col;
            if (c.textos[col]) {
                EXPECT_EQ((*l)[col]->texto, c.textos[col]) << col;
            }
        }
    }

    // Each number cell keeps the value its text shows; a changed line leaves
    // its order cell alone.
    const auto l = CelulasLinha::lancada({}, "Papel", semIva, arredondamentos("0"));
    ASSERT_TRUE(l);
    EXPECT_FALSE((*l)[CelulasLinha::Ordem]);
    EXPECT_EQ((*l)[CelulasLinha::ValorIva]->valor, montante("5.66"));
    EXPECT_EQ((*l)[CelulasLinha::TotalSemIva]->valor, montante("24.60"));
    EXPECT_FALSE((*l)[CelulasLinha::Descricao]->valor);

    // The net total at arrtlin decimals (here none), shown with 2; thousands
    // grouped.
    const ValoresLinha resmas{montante("3"), montante("1234.5"), montante("0"), montante("0"), montante("3703.5")};
    // 3 x 1234.5 = 3703.5 goes to 3704 first and only then gets its two decimals for display.
    const auto inteiros = CelulasLinha::lancada("1", "Resmas", resmas, arredondamentos("0", 0, 0));
    ASSERT_TRUE(inteiros);
    EXPECT_EQ((*inteiros)[CelulasLinha::TotalSemIva]->texto, "3.704,00");
    EXPECT_EQ((*inteiros)[CelulasLinha::TotalSemIva]->valor, montante("3704"));
    EXPECT_EQ((*inteiros)[CelulasLinha::Preco]->texto, "1.234,50");
}

TEST_F(CelulasGrelha, CelulasDaLinhaGuardada)
{
    // The price 40.125 becomes 40.13, but the stored VAT keeps its four decimals even in mode 0,
    // unlike that of a newly entered line. The total is 60.19 + 13.8437 = 74.0337, both shown and
    // held as 74.03.
    const LinhasRequisicao::Linha toner{"2",           "Toner",       montante("1.5"),    montante("40.125"),
                                        montante("60.19"), montante("23"), montante("13.8437")};
    const auto l = CelulasLinha::guardada(toner, arredondamentos("0", 1));
    ASSERT_TRUE(l);
    const char* textos[] = {"2", "Toner", "1,5", "40,13", "60,19", "23,00", "13,8437", "74,03"};
    for (int col = 0; col < CelulasLinha::NumColunas; ++col)
        EXPECT_EQ((*l)[col]->texto, textos[col]) << col;
    EXPECT_EQ((*l)[CelulasLinha::TotalComIva]->valor, montante("74.03"));
    EXPECT_EQ((*l)[CelulasLinha::Preco]->valor, montante("40.13"));
}

TEST(TotaisRequisicao, OsTresModosENumeracao)
{
    // Two lines of 1 at 0.05, 10 %: their VAT 0.005 shows as 0.01 by line and
    // as 0.0050 in mode 1.
    auto linha = [](const char* iva) {
        return TotaisRequisicao::Linha{true, montante("1"), montante("0.05"), montante("0.05"), montante("10"),
                                       montante(iva)};
    };
    // In mode 0 the VAT of the lines gives 0.01 + 0.01 = 0.02, in mode 1 it gives 0.005 + 0.005 =
    // 0.01. In mode 2 the total of 0.12 is not value plus VAT, which would be 0.11. A mode outside
    // these, such as 7, returns no VAT and a total of 0.
    struct Caso {
        const char* modo;
        const char* ivaLinha;
        const char *valor, *iva, *total; // iva nullptr: kept
    } casos[] = {
        {"0", "0.01", "0.10", "0.02", "0.12"},
        {"1", "0.005", "0.10", "0.01", "0.11"},
        {"2", "0.01", "0.10", "0.01", "0.12"},
        {"7", "0.01", "0.10", nullptr, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        const auto t = TotaisRequisicao::calcula({linha(c.ivaLinha), linha(c.ivaLinha)}, c.modo, 2);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->valor, montante(c.valor));
        EXPECT_EQ(t->iva.has_value(), c.iva != nullptr);
        if (c.iva) {
            EXPECT_EQ(*t->iva, montante(c.iva));
        }
        EXPECT_EQ(t->total, montante(c.total));
    }

    // Numbered lines take their position; an empty order cell stays empty.
    TotaisRequisicao::Linha semNumero{};
    const auto t = TotaisRequisicao::calcula({linha("0.01"), semNumero, linha("0.01")}, "0", 2);
    ASSERT_TRUE(t);
    // The unnumbered line still takes up a position, so the line after it is 3 and not 2.
    EXPECT_EQ(t->ordens, QStringList({"1", "", "3"}));
    // No lines: all 0.
    const auto vazio = TotaisRequisicao::calcula({}, "1", 2);
    ASSERT_TRUE(vazio);
    EXPECT_EQ(vazio->total, Montante());
    // The VAT must be present and 0: an empty one, which stands for keeping the old figure, would
    // not compare equal.
    EXPECT_EQ(vazio->iva, Montante());
}

TEST(ArredondamentosRequisicao, ConfiguracaoVaziaLeDuasCasasEModoZero)
{
    const ArredondamentosRequisicao omissao = ArredondamentosRequisicao::de(std::nullopt);
    EXPECT_EQ(omissao.casasQuantidade, 2);
    EXPECT_EQ(omissao.modo, "0");
}

using ConfiguracaoRequisicoes = AnoRequisicoes;

TEST_F(ConfiguracaoRequisicoes, LeOsSeisValores)
{
    // A saved 0 has to come through as no decimals and not be taken for a missing value, which
    // reads as 2.
    configura(*db, {{"arrtlin", 0}, {"arrviva", 3}, {"NumCasasQty", 9}, {"TipoArreIvaReq", 2}});
    const ArredondamentosRequisicao a = ArredondamentosRequisicao::le(*db);
    EXPECT_EQ(a.casasTotalLinha, 0);
    EXPECT_EQ(a.casasIva, 3);
    EXPECT_EQ(a.casasTotal, 2);      // never saved
    EXPECT_EQ(a.casasQuantidade, 4); // beyond what an amount holds
    EXPECT_EQ(a.casasPreco, 2);
    EXPECT_EQ(a.modo, "2");
    // Configured anew with arrtlin alone, the mode must read 0: the 2 given earlier does not carry
    // over.
    configura(*db, {{"arrtlin", 1}});
    EXPECT_EQ(ArredondamentosRequisicao::le(*db).modo, "0");
}
