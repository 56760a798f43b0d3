#include "core/MenuAcessos.h"

#include "QtGTest.h"

using namespace MenuAcessos;

namespace {

QString todos(char digito)
{
    Caixas c{};
    c.fill(digito == '1');
    QString s = texto(c);
    return s;
}

} // namespace

TEST(MenuAcessos, TextoTemOs21SlotsPorOrdem)
{
    Caixas c{};
    c[5] = true; // slot 6, U00
    const QString s = texto(c);
    EXPECT_EQ(s.size(), 126);
    EXPECT_TRUE(s.startsWith("T00:0;F00:0;E00:0;R00:0;L00:0;U00:1;T01:0;"));
    EXPECT_TRUE(s.endsWith("U05:0;E04:0;"));
    EXPECT_EQ(s.at(34), u'1');
}

TEST(MenuAcessos, PermissaoDeCadaSlotNoArranque)
{
    const QString tudo = todos('1');
    for (int k = 1; k <= Slots; ++k) {
        EXPECT_TRUE(permite(tudo, k)) << k;
        EXPECT_FALSE(permite(QString(), k)) << k;
    }
    QString s = tudo;
    s[34] = u'0';
    EXPECT_FALSE(permite(s, 6));
    EXPECT_TRUE(permite(s, 5));
    s[34] = u'7';
    EXPECT_TRUE(permite(s, 6));
    s[34] = u' ';
    EXPECT_FALSE(permite(s, 6));
    EXPECT_FALSE(permite(s.left(120), 21)); // too short for the last slot
    EXPECT_STREQ(slot(7).menu, "t01");
    EXPECT_STREQ(slot(7).chave, "T01");
}

TEST(MenuAcessos, RegrasDasCaixas)
{
    Caixas c{};
    // A child ticked under an unticked top-level box ticks it.
    muda(c, 7, true);
    EXPECT_TRUE(c[0]);
    EXPECT_TRUE(c[6]);
    // Ticking a top-level box changes no child.
    muda(c, 8, true);
    muda(c, 2, true);
    EXPECT_FALSE(c[8]);
    EXPECT_FALSE(c[9]);
    // Unticking a top-level box clears its children and stays unticked.
    muda(c, 1, false);
    EXPECT_FALSE(c[0]);
    EXPECT_FALSE(c[6]);
    EXPECT_FALSE(c[7]);
    // E04 is tied to no box, and E00 only to E01 to E03.
    muda(c, 3, true);
    muda(c, 21, true);
    muda(c, 3, false);
    EXPECT_TRUE(c[20]);
    muda(c, 21, false);
    EXPECT_FALSE(c[2]);
}

TEST(MenuAcessos, LerUmTextoPassaPelasRegras)
{
    // A child granted under a refused top-level slot ticks the top level.
    QString s = todos('0');
    s[6 * 16 - 2] = u'1'; // U01
    const Caixas c = caixasDe(s);
    EXPECT_TRUE(c[15]);
    EXPECT_TRUE(c[5]);
    EXPECT_EQ(texto(c).mid(30, 6), "U00:1;");
    // A shorter string leaves the missing slots unticked.
    EXPECT_EQ(caixasDe(todos('1').left(60)), (Caixas{true, true, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(caixasDe(todos('1')), caixasDe(texto(caixasDe(todos('1')))));
}

TEST(MenuAcessos, SoOFornecedorMantemTodosOsMenus)
{
    EXPECT_TRUE(mantemTodosOsMenus("00"));
    for (const char* codigo : {"01", "05", "", "0", " 00"})
        EXPECT_FALSE(mantemTodosOsMenus(codigo)) << codigo;
}
