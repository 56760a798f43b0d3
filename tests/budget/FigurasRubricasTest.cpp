// The whole plan in two reads equals the per-heading sums on every heading.
#include "BaseTeste.h"
#include "MovimentosTeste.h"

#include "budget/FigurasRubricas.h"
#include "budget/SomasExecucao.h"
#include "budget/SomasOrcamento.h"
#include "core/Transacao.h"

#include <QRandomGenerator>

namespace {

class FigurasTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db_ = &criaBaseAno(2026);
    }
    QSqlDatabase& db() { return *db_; }

    // Headings in both cases and with every shape of code; rows of every
    // situation, type, sign and cost centre, some linked, some undated.
    void gera()
    {
        QRandomGenerator g(23);
        auto escolhe = [&g](const QVariantList& l) { return l.at(int(g.bounded(int(l.size())))); };
        QStringList rubricas;
        for (int i = 0; i < 40; ++i)
            rubricas << QStringLiteral("01.%1.01.0101%2.%3")
                            .arg(i % 3 + 1, 2, 10, QChar(u'0'))
                            .arg(i, 2, 10, QChar(u'0'))
                            .arg(i % 4 == 0 ? QStringLiteral("a") : QStringLiteral("A"));
        rubricas << "01" << "01.02.01.010101" << "01.02.01.019999.AB";
        Transacao t(db());
        for (int i = 0; i < 200; ++i) {
            QString rubrica = rubricas.at(int(g.bounded(int(rubricas.size()))));
            if (i % 7 == 0)
                rubrica = rubrica.toUpper();
            dotacao(db(), rubrica, escolhe({"I", "R", "A", "r", "X"}).toString(),
                    Montante::deBruto(g.bounded(1, 10'000'000)), escolhe({QVariant(), "CC1", ""}));
        }
        for (int i = 0; i < 1500; ++i) {
            Mov m;
            m.rubrica = rubricas.at(int(g.bounded(int(rubricas.size()))));
            m.situacao = escolhe({"A", "T", "P", "P", "C", "C", "p"}).toString();
            m.tipo = escolhe({"FT", "NC", "RE", "RE", "OR", "or"}).toString();
            m.afecta = escolhe({"+", "-", "N", ""}).toString();
            m.valor = Montante::deBruto(g.bounded(-100'000, 10'000'000));
            const int mes = int(g.bounded(1, 13));
            m.data = i % 97 == 0 ? QString() : QStringLiteral("2026-%1-%2").arg(mes, 2, 10, QChar(u'0')).arg(int(g.bounded(1, 29)), 2, 10, QChar(u'0'));
            m.centro = escolhe({QVariant(), "CC1", "cc2", " "});
            m.numero = QStringLiteral("N%1").arg(g.bounded(300));
            m.cativoAutomatico = g.bounded(4) == 0 ? 1 : 0;
            m.avnum = escolhe({QVariant(), "", "  ", "00001"});
            poe(db(), m);
        }
        for (int i = 0; i < 60; ++i)
            liga(db(), QStringLiteral("N%1").arg(g.bounded(300)));
        t.commit();
        rubricas_ = rubricas;
    }

    QStringList rubricas_;

private:
    QSqlDatabase* db_ = nullptr;
};

} // namespace

TEST_F(FigurasTeste, IguaisAsSomasPorRubrica)
{
    gera();
    const QString de = "2026-03-01", ate = "2026-10-31";
    const QMap<QString, FigurasRubrica> figuras = FigurasRubricas(db(), de, ate);
    ASSERT_EQ(figuras.size(), 43);
    int comMovimentos = 0;
    for (const FigurasRubrica& f : figuras) {
        EXPECT_EQ(f.inicial, OrcamentoConta(db(), f.rubrica, "I", "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.reforcos, OrcamentoConta(db(), f.rubrica, "R", "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.abates, OrcamentoConta(db(), f.rubrica, "A", "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.dotacao(), OrcamentoRubrica(db(), f.rubrica, std::nullopt, "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.cativos, CativosRubrica(db(), f.rubrica, de, ate, "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.executado, DespesaRubrica(db(), f.rubrica, de, ate, "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.pago, PagoRubrica(db(), f.rubrica, de, ate, "")) << f.rubrica.toStdString();
        if (!f.cativos.zero() && !f.executado.zero() && !f.pago.zero())
            ++comMovimentos;
    }
    EXPECT_GE(comMovimentos, 25); // the fixture leaves few headings without figures
    // A heading with neither movement nor row in the window is not there.
    EXPECT_FALSE(figuras.contains(chaveRubrica("99")));
    EXPECT_TRUE(figuras.contains(chaveRubrica("01.01.01.010100.A")));
}
