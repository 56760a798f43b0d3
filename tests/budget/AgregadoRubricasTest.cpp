// Sums over the codes a heading covers, in the database's order of codes.
#include "budget/AgregadoRubricas.h"

#include <gtest/gtest.h>

namespace {

// Codes of every shape: a movement code that begins another, both letter
// cases of one code, a code that begins with a shorter one without a point,
// and characters that sort differently in UTF-16 and in the database.
const std::vector<std::pair<QString, int>> Codigos = {
    {QStringLiteral("01.01.01.010101.A"), 1},
    {QStringLiteral("01"), 2},
    {QStringLiteral("01.01"), 4},
    {QStringLiteral("01.01.01.010101"), 8},
    {QStringLiteral("01.01.01.010101.a"), 16},
    {QStringLiteral("010"), 32},
    {QStringLiteral("02.01"), 64},
    {QStringLiteral("03") + QChar(0xFFFD), 128},
    {QStringLiteral("03") + QString::fromUcs4(U"\U0001F600", 1), 256},
    {QStringLiteral("03.10"), 512},
};

} // namespace

TEST(AgregadoRubricas, PrefixoCodigoProprioEOrdem)
{
    const AgregadoRubricas<int> a(Codigos);
    struct Caso {
        QString prefixo;
        int soma;     // every code beginning with it
        int proprio;  // the code itself
    };
    const Caso casos[] = {
        {"01", 2 + 4 + 8 + 1 + 16 + 32, 2},
        {"01.01", 4 + 8 + 1 + 16, 4},
        {"01.01.01.010101", 8 + 1 + 16, 8},
        {"01.01.01.010101.a", 1 + 16, 1 + 16},
        {"01.01.01.010101.A", 1 + 16, 1 + 16},
        {"01.", 4 + 8 + 1 + 16, 0},
        {"02", 64, 0},
        {"03", 128 + 256 + 512, 0},
        {QStringLiteral("03") + QChar(0xFFFD), 128, 128},
        {"04", 0, 0},
        {"", 1023, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prefixo.toStdString());
        EXPECT_EQ(a.somaPrefixo(c.prefixo), c.soma);
        EXPECT_EQ(a.temPrefixo(c.prefixo), c.soma != 0);
        EXPECT_EQ(a.doCodigo(c.prefixo), c.proprio);
    }
    // A walk starting each look-up where the last ended gives the same, in
    // the cases' order, in its reverse and with each code twice.
    for (const bool inverso : {false, true}) {
        AgregadoRubricas<int>::Percurso p(a);
        for (std::size_t i = 0; i < std::size(casos); ++i) {
            const Caso& c = casos[inverso ? std::size(casos) - 1 - i : i];
            SCOPED_TRACE(c.prefixo.toStdString());
            for (int vez = 0; vez < 2; ++vez) {
                EXPECT_EQ(p.doCodigo(c.prefixo), c.proprio);
                EXPECT_EQ(p.somaPrefixo(c.prefixo), c.soma);
                EXPECT_EQ(p.temPrefixo(c.prefixo), c.soma != 0);
            }
        }
    }
    // One entry for both cases of a code, under the first spelling given; in
    // the order the database sorts the codes.
    QStringList ordem;
    for (const auto& e : a.entradas())
        ordem << e.codigo;
    EXPECT_EQ(ordem, (QStringList{"01", "01.01", "01.01.01.010101", "01.01.01.010101.A", "010", "02.01", "03.10",
                                  QStringLiteral("03") + QChar(0xFFFD),
                                  QStringLiteral("03") + QString::fromUcs4(U"\U0001F600", 1)}));
}
