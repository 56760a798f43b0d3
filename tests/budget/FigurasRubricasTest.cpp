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

// By period and cost centre: each entry equals the sums of its rows counted
// one by one (cost centres trimmed and without case, none under ""), the
// bounds included; the movfor figures of a heading's cost centres add up to
// its figures ungrouped.
TEST_F(FigurasTeste, PorPeriodoECentroIguaisAsSomasDirectas)
{
    gera();
    QRandomGenerator g(57);
    {
        Transacao t(db());
        const QVariantList centros = {QVariant(), "CC1", "cc1  ", "", " ", "C2"};
        for (int i = 0; i < 300; ++i) {
            const QString data = i % 50 == 0 ? QString()
                                             : QStringLiteral("2026-%1-%2")
                                                   .arg(int(g.bounded(1, 13)), 2, 10, QChar(u'0'))
                                                   .arg(int(g.bounded(1, 29)), 2, 10, QChar(u'0'));
            Sql::executa(db(), "INSERT INTO movplano (conta, tipo, valor, centrocusto, data) VALUES (?, ?, ?, ?, ?)",
                         {rubricas_.at(int(g.bounded(int(rubricas_.size())))),
                          QVariantList{"I", "R", "A", "a"}.at(int(g.bounded(4))),
                          Montante::deBruto(g.bounded(1, 10'000'000)).paraBD(),
                          centros.at(int(g.bounded(int(centros.size())))), data});
        }
        // The bounds themselves.
        Sql::executa(db(), "INSERT INTO movplano (conta, tipo, valor, centrocusto, data) VALUES "
                           "('01', 'I', 10000, 'C2', '2026-03-01'), ('01', 'R', 20000, 'C2', '2026-10-31'), "
                           "('01', 'R', 40000, 'C2', '2026-11-01')");
        t.commit();
    }
    const QString de = "2026-03-01", ate = "2026-10-31";
    struct Soma {
        Montante inicial, reforcos, abates;
    };
    QMap<QString, Soma> esperado;
    Sql::percorre(db(), "SELECT conta, centrocusto, data, tipo, valor FROM movplano WHERE conta IS NOT NULL", {},
                  [&](const QSqlQuery& q) {
                      const QString data = Sql::texto(q.value(2));
                      if (data < de || data > ate)
                          return;
                      Soma& s = esperado[chaveRubrica(q.value(0).toString(),
                                                      Sql::texto(q.value(1)).trimmed().toUpper())];
                      const QString tipo = q.value(3).toString().toUpper();
                      const Montante v = Sql::montante(q.value(4));
                      if (tipo == "I")
                          s.inicial += v;
                      else if (tipo == "R")
                          s.reforcos += v;
                      else if (tipo == "A")
                          s.abates += v;
                  });

    OpcoesFiguras opcoes;
    opcoes.periodoOrcamento = std::make_pair(de, ate);
    opcoes.porCentroCusto = true;
    const QMap<QString, FigurasRubrica> figuras = FigurasRubricas(db(), de, ate, opcoes);
    int orcamento = 0;
    for (auto i = figuras.begin(); i != figuras.end(); ++i) {
        const FigurasRubrica& f = *i;
        EXPECT_EQ(i.key(), chaveRubrica(f.rubrica, f.centroCusto));
        const Soma s = esperado.value(i.key());
        EXPECT_EQ(f.inicial, s.inicial) << f.rubrica.toStdString() << " " << f.centroCusto.toStdString();
        EXPECT_EQ(f.reforcos, s.reforcos) << f.rubrica.toStdString() << " " << f.centroCusto.toStdString();
        EXPECT_EQ(f.abates, s.abates) << f.rubrica.toStdString() << " " << f.centroCusto.toStdString();
        if (esperado.contains(i.key()))
            ++orcamento;
    }
    EXPECT_EQ(orcamento, esperado.size());
    EXPECT_EQ(figuras.value(chaveRubrica("01", "c2")).inicial, Montante::deBruto(10000));
    EXPECT_EQ(figuras.value(chaveRubrica("01", "C2")).reforcos, Montante::deBruto(20000));
    EXPECT_TRUE(figuras.contains(chaveRubrica("01.01.01.010100.A", "")));
    EXPECT_TRUE(figuras.contains(chaveRubrica("01.01.01.010100.A", "CC1")));

    std::map<QString, FigurasRubrica> somadas;
    for (const FigurasRubrica& f : figuras)
        somadas[chaveRubrica(f.rubrica)] += f;
    for (const FigurasRubrica& f : FigurasRubricas(db(), de, ate)) {
        const FigurasRubrica& s = somadas[chaveRubrica(f.rubrica)];
        EXPECT_EQ(s.cativos, f.cativos) << f.rubrica.toStdString();
        EXPECT_EQ(s.executado, f.executado) << f.rubrica.toStdString();
        EXPECT_EQ(s.pago, f.pago) << f.rubrica.toStdString();
    }
    // Without the movfor read, the budget alone.
    opcoes.execucao = false;
    for (const FigurasRubrica& f : FigurasRubricas(db(), de, ate, opcoes))
        EXPECT_TRUE(f.cativos.zero() && f.executado.zero() && f.pago.zero());
}
