/*
 * Pins down the exact wording, spacing and line breaks of Portuguese text for print: amounts in
 * words, justified lines, lines cut off one at a time, and long dates. JustificaTexto tells
 * success by its return value but leaves its lines in the shared LinhasJustificadas, so the tests
 * read that list right after a call, or fill it beforehand to see what a failure does to it.
 * LinhasPorExtenso returns its lines, yet a failure there touches the same list.
 */
#include "QtGTest.h"

#include "core/MainMod.h"
#include "core/NalvoData.h"
#include "core/TextoImpresso.h"

#include <stdexcept>

namespace {

// The result of deTexto is dereferenced unchecked, so texto has to be a well-formed amount.
Montante M(const char* texto) { return *Montante::deTexto(QString::fromLatin1(texto)); }

} // namespace

TEST(ValorPorExtenso, ExemplosTrabalhados)
{
    // Amounts are rounded to cents: 0.005 gives one cent, 0.004 none, and -0.004 loses its "Menos"
    // with its value. Spacing is part of the expected text: one space before "Zero", two after a
    // bare "Mil". "De" appears only when nothing but cents follows the millions.
    const std::pair<const char*, const char*> casos[] = {
        {"0", " Zero Euros"},
        {"0.01", "Um Centimo"},
        {"0.005", "Um Centimo"},
        {"0.004", " Zero Euros"},
        {"-0.004", " Zero Euros"},
        {"0.50", "Cinquenta Centimos"},
        {"1", "Um Euro"},
        {"1.01", "Um Euro e Um Centimo"},
        {"2", "Dois Euros"},
        {"10", "Dez Euros"},
        {"11", "Onze Euros"},
        {"15.15", "Quinze Euros e Quinze Centimos"},
        {"20", "Vinte Euros"},
        {"21", "Vinte e Um Euros"},
        {"100", "Cem Euros"},
        {"101", "Cento e Um Euros"},
        {"110", "Cento e Dez Euros"},
        {"200", "Duzentos Euros"},
        {"1000", "Mil  Euros"},
        {"1001", "Mil Um Euros"},
        {"1100", "Mil e Cem Euros"},
        {"2000", "Dois Mil  Euros"},
        {"123456.78",
         "Cento e Vinte e Tres Mil Quatrocentos e Cinquenta e Seis Euros e Setenta e Oito Centimos"},
        {"1000000", "Um Milhão De Euros"},
        {"1001000", "Um Milhão Mil  Euros"},
        {"2000000.50", "Dois Milhões De Euros e Cinquenta Centimos"},
        {"2001001", "Dois Milhões Mil Um Euros"},
        {"12000000", "Doze Milhões De Euros"},
        {"21001000", "Vinte e Um Milhões Mil  Euros"},
        {"999999999.99", "Novecentos e Noventa e Nove Milhões Novecentos e Noventa e Nove Mil Novecentos e "
                         "Noventa e Nove Euros e Noventa e Nove Centimos"},
        {"-5", "Menos Cinco Euros"},
        {"-0.50", "Menos Cinquenta Centimos"},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(ValorPorExtenso(M(valor)), QString::fromUtf8(esperado)) << valor;
}

TEST(ValorPorExtenso, MilMilhoesOuMaisFalha)
{
    // The limit applies after rounding: 999999999.995 becomes 1000000000.00 and is refused, while
    // 999999999.99 is still spelled.
    EXPECT_THROW(ValorPorExtenso(M("999999999.995")), std::invalid_argument);
    EXPECT_THROW(ValorPorExtenso(M("-1000000000")), std::invalid_argument);
    EXPECT_THROW(ValorPorExtenso(Montante::deBruto(INT64_MAX)), std::invalid_argument);
}

TEST(JustificaTexto, ExemplosTrabalhados)
{
    ASSERT_TRUE(JustificaTexto(
        30, 30, "Cento e Vinte e Tres Mil Quatrocentos e Cinquenta e Seis Euros e Setenta e Oito Centimos", false));
    // Entry 0 is empty; the lines start at 1. All but the last are stretched to 30 characters,
    // with unequal gaps: "Mil Quatrocentos e" has 16 letters, and its 14 spaces fall as 8 and 6.
    // Lines are not packed greedily: "Mil" would bring the first to only 24, yet it opens the
    // second.
    EXPECT_EQ(LinhasJustificadas, QStringList({"", "Cento    e    Vinte    e  Tres", "Mil        Quatrocentos      e",
                                               "Cinquenta    e    Seis   Euros", "e Setenta e Oito Centimos"}));

    ASSERT_TRUE(JustificaTexto(20, 20, "Um Dois Tres Quatro Cinco Seis", false));
    EXPECT_EQ(LinhasJustificadas, QStringList({"", "Um  Dois Tres Quatro", "Cinco Seis"}));

    ASSERT_TRUE(JustificaTexto(20, 20, "Um Dois Tres Quatro Cinco Seis", true));
    // With true the last line is stretched as well: 5 + 11 + 4 = 20.
    EXPECT_EQ(LinhasJustificadas.last(), "Cinco" + QString(11, u' ') + "Seis");

    ASSERT_TRUE(JustificaTexto(20, 20, "", false));
    EXPECT_EQ(LinhasJustificadas, QStringList({"", ""}));

    // A single word has no gap to widen, so it stays short even with true.
    ASSERT_TRUE(JustificaTexto(20, 20, "Palavra", true));
    EXPECT_EQ(LinhasJustificadas, QStringList({"", "Palavra"}));
}

TEST(JustificaTexto, FalhasDeixamAsLinhasComoEstavam)
{
    LinhasJustificadas = QStringList({"", "anterior"});
    // "Quatrocentos" has 12 letters for a width of 10. "curta" fits, so a line stored before the
    // failure was noticed would show up in the list.
    EXPECT_FALSE(JustificaTexto(10, 10, "curta Quatrocentos", false));
    EXPECT_THROW(JustificaTexto(1, 1, "a b c d e f g", false), std::out_of_range);
    EXPECT_EQ(LinhasJustificadas, QStringList({"", "anterior"}));
}

// The amount's words, with a closing text, in lines of a width; no lines,
// and none of an earlier text left behind, when the amount cannot be spelled
// or a word is wider than the line.
TEST(LinhasPorExtenso, LinhasOuNenhuma)
{
    EXPECT_EQ(LinhasPorExtenso(Montante::deCentimos(101), 80), QStringList{"Um Euro e Um Centimo"});
    EXPECT_EQ(LinhasPorExtenso(Montante::deCentimos(101), 80, "."), QStringList{"Um Euro e Um Centimo."});
    EXPECT_EQ(LinhasPorExtenso(Montante::deCentimos(101), 12), QStringList({"Um      Euro", "e Um Centimo"}));
    for (const auto& [valor, largura] : {std::pair{Montante::deUnidades(1000000000), int16_t(80)},
                                         std::pair{Montante::deCentimos(101), int16_t(5)}}) {
        // Unlike a failed JustificaTexto, which keeps the older lines, a failed LinhasPorExtenso
        // has to empty them.
        LinhasJustificadas = QStringList({"", "anterior"});
        EXPECT_TRUE(LinhasPorExtenso(valor, largura).isEmpty());
        EXPECT_TRUE(LinhasJustificadas.isEmpty());
    }
}

TEST(ProximaLinhaTexto, CortaNaLarguraOuNaQuebra)
{
    struct Caso {
        QString texto;
        int16_t largura;
        QString linha;
        QString resto;
    };
    // Leading spaces are dropped, trailing ones kept and counted in the width. A break reached
    // within the width is consumed, but one beyond the cut stays in the rest, as in "d\r\nef".
    const Caso casos[] = {
        {"abcdef", 3, "abc", "def"},
        {"abc", 5, "abc", ""},
        {"  ab\r\ncd", 10, "ab", "cd"},
        {"  ab\ncd", 10, "ab", "cd"},
        {"abcd\r\nef", 3, "abc", "d\r\nef"},
        {"ab  cd", 4, "ab  ", "cd"},
    };
    for (const Caso& c : casos) {
        QString linha;
        EXPECT_EQ(ProximaLinhaTexto(c.texto, c.largura, linha), c.resto) << c.texto.toStdString();
        EXPECT_EQ(linha, c.linha) << c.texto.toStdString();
    }
    QString linha;
    // At width 0 no character could be taken, so a caller looping until the rest is empty would
    // never finish.
    EXPECT_THROW(ProximaLinhaTexto("abc", 0, linha), std::invalid_argument);
}

TEST(NalvoData, DataPorExtenso)
{
    const NalvoData nd;
    EXPECT_EQ(nd.DataNow(QDate(2006, 11, 30)), "Quinta-Feira , 30 de Novembro de 2006");
    EXPECT_EQ(nd.DataNow(QDate(2007, 3, 1)), QString::fromUtf8("Quinta-Feira , 1 de Março de 2007"));
    // A Sunday and the Saturday before it cover both sides of the week's wrap-around.
    EXPECT_TRUE(nd.DataNow(QDate(2024, 6, 2)).startsWith("Domingo , "));
    EXPECT_TRUE(nd.DataNow(QDate(2024, 6, 1)).startsWith(QString::fromUtf8("Sábado , ")));
}
