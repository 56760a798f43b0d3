#include "balances/CCAlineas.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QStringList codigos(const CCAlineas& c)
{
    QStringList r;
    for (int i = 1; i <= c.Count(); ++i)
        r << c.Item(i)->Codigo;
    return r;
}

} // namespace

// Find trims the member's code, never the one sought, and respects case;
// duplicates are kept.
TEST(CCAlineas, FindAparaOMembroERespeitaMaiusculas)
{
    CCAlineas c;
    EXPECT_EQ(c.Find("A"), 0);
    c.Add("B");
    c.Add("A ");
    c.Add("A");
    EXPECT_EQ(c.Find("A"), 2);
    EXPECT_EQ(c.Find("A "), 0);
    EXPECT_EQ(c.Find("a"), 0);
    EXPECT_EQ(c.Find("B"), 1);
    EXPECT_EQ(c.Count(), 3);
    auto membro = c.Add("B");
    EXPECT_EQ(c.Count(), 4);
    membro->Codigo = "Z"; // the caller's member is the set's
    EXPECT_EQ(c.Find("Z"), 4);
}

// Ascending by character code, the empty code first; the codes move and
// the members, with their keys, stay in their places.
TEST(CCAlineas, SortMoveOsCodigosEAsChavesFicam)
{
    CCAlineas c;
    c.Add("B");
    c.Add("A");
    c.Add("A1");
    c.Add("");
    c.Add("a");
    c.Sort();
    EXPECT_EQ(codigos(c), QStringList({"", "A", "A1", "B", "a"}));

    CCAlineas k;
    auto x = k.Add("X", "primeira");
    k.Add("A", "segunda");
    k.Sort();
    EXPECT_EQ(k.Item("primeira")->Codigo, "A");
    EXPECT_EQ(k.Item("segunda")->Codigo, "X");
    EXPECT_EQ(x->Codigo, "A");

    CCAlineas vazio;
    vazio.Sort();
    EXPECT_EQ(vazio.Count(), 0);
}

// A position outside the set or a key not in it is an error; a key in use
// refuses the member; an empty key is no key.
TEST(CCAlineas, PosicoesEChavesInvalidas)
{
    CCAlineas c;
    c.Add("A", "k");
    c.Add("B");
    EXPECT_THROW(c.Item(0), std::out_of_range);
    EXPECT_THROW(c.Item(3), std::out_of_range);
    EXPECT_THROW(c.Item(QString("x")), std::out_of_range);
    EXPECT_THROW(c.Item(QString()), std::out_of_range);
    EXPECT_THROW(c.Add("C", "k"), std::invalid_argument);
    EXPECT_EQ(c.Count(), 2);
    c.Remove("k");
    EXPECT_EQ(codigos(c), QStringList{"B"});
    c.Remove(1);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_THROW(c.Remove(1), std::out_of_range);
}
