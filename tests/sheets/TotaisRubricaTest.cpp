/*
 * Checks the totals per heading that TotaisRubrica gives for one payment sheet. The fixture writes
 * sheet lines into a year base made in SetUp and flattens the result into "[heading] raw total"
 * texts, so that order, trailing blanks and amounts are compared in one go.
 */
#include "BaseTeste.h"
#include "Dados.h"

#include "sheets/TotaisRubrica.h"

namespace {

class Totais : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
    }

    void linha(const QString& folha, const QString& conta, const QString& afecta, qint64 centimos)
    {
        // The counter gives each line its own numfact, so lines alike in the rest still differ.
        Dados::linhaFolha(*db, {.numfolha = folha, .fornecedor = "00000001", .numfact = QString::number(++n),
                                .afecta = afecta, .centimos = centimos, .conta = conta});
    }

    QStringList totais(const QString& folha)
    {
        QStringList r;
        for (const TotalRubrica& t : TotaisRubrica(*db, folha))
            r << "[" + t.conta + "] " + QString::number(t.total.bruto());
        return r;
    }

    QSqlDatabase* db = nullptr;
    int n = 0;
};

} // namespace

TEST_F(Totais, SomasPorRubricaNaOrdemEmQueAparecem)
{
    linha("0000000001", "B", "+", 10000);
    linha("0000000001", "A", "-", 2000);
    linha("0000000001", "B", "N", 5000);
    linha("0000000001", "A", "+", 10000);
    linha("0000000001", "C", "N", 5000);
    // The same code in another case, or with trailing blanks, is another heading.
    linha("0000000001", "b", "+", 100);
    linha("0000000001", "B  ", "+", 1);
    linha("0000000002", "B", "+", 99900);
    // B counts 10000 cents, its "N" line adding nothing; A is 10000 - 2000 = 8000. Raw totals are
    // a hundred times the cents. C has only an "N" line and is still listed, with 0.
    EXPECT_EQ(totais("0000000001"), QStringList({"[B] 1000000", "[A] 800000", "[C] 0", "[b] 10000", "[B  ] 100"}));
    EXPECT_TRUE(totais("0000000009").isEmpty());
    EXPECT_TRUE(totais("").isEmpty());
}

TEST_F(Totais, MaisDeDezRubricasTodasListadas)
{
    for (int i = 1; i <= 12; ++i)
        linha("0000000001", QString("R%1").arg(i, 2, 10, QChar('0')), "+", i);
    const QStringList t = totais("0000000001");
    ASSERT_EQ(t.size(), 12);
    EXPECT_EQ(t.back(), "[R12] 1200");
}
