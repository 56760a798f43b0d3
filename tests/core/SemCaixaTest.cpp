#include "core/SemCaixa.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

int sinal(int v) { return (v > 0) - (v < 0); }

// The order of the texts, in UTF-16 and in the engine's UTF-8 alike: small
// letters first, then code points, a text that begins another first.
TEST(SemCaixa, OrdemIgualEmUtf16EUtf8)
{
    const QStringList textos = {"",     "a",     "A",     "ab",    "aB",  "a_",  "Z",    "[",  "_",  "0", " ",
                                "á",    "Á",     "água",  "ÁGUA",  "ágUa", "b",   "ç",    "Ç",  "d",  "ª", "º",
                                "İ",    "i",     "ß",     "ẞ",     "Ω",   "ω",   "😀",   "\uFFFD"};
    for (const QString& a : textos) {
        for (const QString& b : textos) {
            const int utf16 = SemCaixa::compara(a, b);
            const std::string x = a.toStdString(), y = b.toStdString();
            EXPECT_EQ(sinal(SemCaixa::compara(x, y)), sinal(utf16)) << x << " " << y;
            // The order of their small letters' code points (UTF-8 bytes).
            EXPECT_EQ(sinal(SemCaixa::minusculas(a).toUtf8().compare(SemCaixa::minusculas(b).toUtf8())), sinal(utf16))
                << x << " " << y;
        }
    }
    EXPECT_TRUE(SemCaixa::iguais(u"ÁGUA", u"água"));
    EXPECT_TRUE(SemCaixa::iguais(u"İ", u"i")); // the server's simple mapping
    EXPECT_LT(SemCaixa::compara(u"_", u"A"), 0); // "_" before every letter once they are folded
    EXPECT_LT(SemCaixa::compara(u"z", u"á"), 0);
    // A byte of no character, as another tool may leave, comes after every
    // character and equals only itself.
    EXPECT_GT(SemCaixa::compara(std::string("a\xC3"), std::string("a\xF4\x8F\xBF\xBF")), 0);
    EXPECT_NE(SemCaixa::compara(std::string("\xC3"), std::string("\xE3")), 0);
    EXPECT_EQ(SemCaixa::compara(std::string("\xFF" "A"), std::string("\xFF" "a")), 0);
}

TEST(SemCaixa, MaiusculasEMinusculasDeCadaLetra)
{
    EXPECT_EQ(SemCaixa::minusculas(u"JOÃO ÁGUA Ç İ ẞ 😀"), u"joão água ç i ß 😀");
    EXPECT_EQ(SemCaixa::maiusculas(u"joão água ç ß ᾳ"), u"JOÃO ÁGUA Ç ß ᾼ");
    QByteArray r = "nada";
    EXPECT_FALSE(SemCaixa::minusculas(std::string("já está 1"), r));
    EXPECT_EQ(r, "nada");
    EXPECT_TRUE(SemCaixa::minusculas(std::string("JÁ \xFF" "É"), r));
    EXPECT_EQ(r, QByteArray("já \xFF" "é"));
}

TEST(SemCaixa, Semelhanca)
{
    using S = SemCaixa::Semelhanca;
    const struct {
        const char* padrao;
        const char* texto;
        char32_t escape;
        S esperado;
    } casos[] = {
        {"joão%", "JOÃO DA SILVA", u'\\', S::Sim},
        {"jo_o", "JOÃO", u'\\', S::Sim},
        {"jo__o", "JOÃO", u'\\', S::Nao},
        {"%a%a%a", "banana", u'\\', S::Sim},
        {"%a%a%a%a", "banana", u'\\', S::Nao},
        {"%ana", "bananana", u'\\', S::Sim},
        {"", "", u'\\', S::Sim},
        {"%", "", u'\\', S::Sim},
        {"_", "", u'\\', S::Nao},
        {"100\\%", "100%", u'\\', S::Sim},
        {"100\\%", "1000", u'\\', S::Nao},
        {"a\\_b", "a_b", u'\\', S::Sim},
        {"a\\_b", "axb", u'\\', S::Nao},
        {"a\\\\b", "a\\b", u'\\', S::Sim},
        {"a\\b", "ab", 0, S::Nao},
        {"a\\b", "a\\b", 0, S::Sim},
        {"a!%", "a%", u'!', S::Sim},
        // An escape at the end is an error once the match reaches it, as on
        // a server, and not before, nor once the text is all taken.
        {"a\\", "ab", u'\\', S::EscapeNoFim},
        {"x\\", "ab", u'\\', S::Nao},
        {"ab\\", "ab", u'\\', S::Nao},
        {"%Ç%", "açúcar e maçã", u'\\', S::Sim},
        {"%ÇÃ", "maçã", u'\\', S::Sim},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SemCaixa::semelhante(c.padrao, c.texto, c.escape), c.esperado) << c.padrao << " " << c.texto;
}

} // namespace
