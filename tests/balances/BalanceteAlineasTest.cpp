#include "AjudaFornecedores.h"

#include "../budget/MovimentosTeste.h"

#include "budget/SomasExecucao.h"
#include "budget/SomasOrcamento.h"
#include "core/Transacao.h"
#include "balances/BalanceteAlineas.h"

#include <QRandomGenerator>

#include <set>

namespace {

using BalanceteAlineas::Agrupamento;
using BalanceteAlineas::Bloco;
using BalanceteAlineas::Criterios;
using BalanceteAlineas::Figuras;

class BalanceteAlineasTeste : public FornecedoresTeste {
protected:
    // Headings of every shape: alíneas in both cases and of two letters,
    // groups that differ only in case, codes too short to have an alínea,
    // blanks around the alínea; budget movements and movfor rows of every
    // situation, type, sign and date, some linked, some paid. Half the
    // codes are in the chart, and some rows carry a code in other case.
    void gera()
    {
        QRandomGenerator g(41);
        auto escolhe = [&g](const QVariantList& l) { return l.at(int(g.bounded(int(l.size())))); };
        QStringList rubricas;
        const QStringList alineas = {"A", "a", "B", "AB", " C", "b "};
        for (int i = 0; i < 36; ++i)
            rubricas << QStringLiteral("01.%1.01.0101%2.%3")
                            .arg(i % 4 + 1, 2, 10, QChar(u'0'))
                            .arg(i, 2, 10, QChar(u'0'))
                            .arg(alineas.at(i % alineas.size()));
        rubricas << "0X.01.01.010101.A" << "0x.01.01.010102.A" << "01" << "01.02.01.010101" << "01.02.01.019999.";
        Transacao t(*db);
        for (int i = 0; i < rubricas.size(); i += 2)
            Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, 'M') "
                         "ON CONFLICT (CODIGO) DO NOTHING",
                         {rubricas.at(i), QStringLiteral("Rúbrica %1").arg(i)});
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01', 'Grupo um', 'I')");
        auto conta = [&]() {
            QString r = rubricas.at(int(g.bounded(int(rubricas.size()))));
            return g.bounded(8) == 0 ? r.toUpper() : g.bounded(8) == 0 ? r.toLower() : r;
        };
        for (int i = 0; i < 300; ++i)
            dotacao(*db, conta(), escolhe({"I", "R", "A", "r", "X"}).toString(),
                    Montante::deBruto(g.bounded(1, 10'000'000)), escolhe({QVariant(), "CC1", ""}));
        for (int i = 0; i < 1500; ++i) {
            ::Mov m;
            m.rubrica = conta();
            m.situacao = escolhe({"A", "T", "P", "P", "C", "C", "p"}).toString();
            m.tipo = escolhe({"FT", "NC", "RE", "RE", "OR"}).toString();
            m.afecta = escolhe({"+", "-", "N", ""}).toString();
            m.valor = Montante::deBruto(g.bounded(-100'000, 10'000'000));
            m.data = QStringLiteral("2026-%1-%2")
                         .arg(int(g.bounded(1, 13)), 2, 10, QChar(u'0'))
                         .arg(int(g.bounded(1, 29)), 2, 10, QChar(u'0'));
            m.centro = escolhe({QVariant(), "CC1", "cc2"});
            m.numero = QStringLiteral("N%1").arg(g.bounded(300));
            m.cativoAutomatico = g.bounded(4) == 0 ? 1 : 0;
            m.avnum = escolhe({QVariant(), "", "  ", "00001"});
            poe(*db, m);
        }
        for (int i = 0; i < 60; ++i)
            liga(*db, QStringLiteral("N%1").arg(g.bounded(300)));
        t.commit();
    }

    std::vector<Bloco> blocos(Agrupamento agrupamento, const QString& alinea, bool todas = false,
                              const QString& de = De, const QString& ate = Ate)
    {
        return BalanceteAlineas::blocos(*db, Criterios{alinea, todas, agrupamento, de, ate});
    }

    // A heading's line against the engine's sums of one heading.
    void verificaRubrica(const BalanceteAlineas::Linha& l, const QString& de = De, const QString& ate = Ate)
    {
        SCOPED_TRACE(l.codigo.toStdString());
        const Montante i = OrcamentoRubrica(*db, l.codigo, QStringLiteral("I"), {});
        EXPECT_EQ(l.figuras.inicial, i);
        EXPECT_EQ(l.figuras.revista, OrcamentoRubrica(*db, l.codigo, QStringLiteral("R"), {}) + i -
                                         OrcamentoRubrica(*db, l.codigo, QStringLiteral("A"), {}));
        EXPECT_EQ(l.figuras.cativos, CativosRubrica(*db, l.codigo, de, ate, {}));
        EXPECT_EQ(l.figuras.executado, DespesaRubrica(*db, l.codigo, de, ate, {}));
        EXPECT_EQ(l.figuras.pago, PagoRubrica(*db, l.codigo, de, ate, {}));
    }
    void verificaAlinea(const Figuras& f, const QString& a)
    {
        SCOPED_TRACE(("alínea \"" + a + "\"").toStdString());
        const Montante i = OrcamentoAlinea(*db, a, QStringLiteral("I"));
        EXPECT_EQ(f.inicial, i);
        EXPECT_EQ(f.revista, OrcamentoAlinea(*db, a, QStringLiteral("R")) + i - OrcamentoAlinea(*db, a, QStringLiteral("A")));
        EXPECT_EQ(f.cativos, CativosAlinea(*db, a, De, Ate));
        EXPECT_EQ(f.executado, DespesaAlinea(*db, a, De, Ate));
        EXPECT_EQ(f.pago, PagoAlinea(*db, a, De, Ate));
    }
    void verificaGrupo(const Figuras& f, const QString& grupo, const QString& a)
    {
        SCOPED_TRACE(("grupo \"" + grupo + "\" alínea \"" + a + "\"").toStdString());
        const Montante i = OrcamentoAlineaConta(*db, grupo, a, QStringLiteral("I"));
        EXPECT_EQ(f.inicial, i);
        EXPECT_EQ(f.revista, OrcamentoAlineaConta(*db, grupo, a, QStringLiteral("R")) + i -
                                 OrcamentoAlineaConta(*db, grupo, a, QStringLiteral("A")));
        EXPECT_EQ(f.cativos, CativosAlineaConta(*db, grupo, a, De, Ate));
        EXPECT_EQ(f.executado, DespesaAlineaConta(*db, grupo, a, De, Ate));
        EXPECT_EQ(f.pago, PagoAlineaConta(*db, grupo, a, De, Ate));
    }

    static inline const QString De = QStringLiteral("2026-03-01");
    static inline const QString Ate = QStringLiteral("2026-10-31");
};

QStringList codigos(const std::vector<BalanceteAlineas::Linha>& linhas)
{
    QStringList r;
    for (const auto& l : linhas)
        r << l.codigo;
    return r;
}

} // namespace

// On a generated year, every alínea's and every group's figures equal the
// engine's own sum for it, letter case and blanks as each sum compares
// them, and every heading's line the engine's sums of that heading; the
// balance is revised less executed less committed.
TEST_F(BalanceteAlineasTeste, IguaisAsSomasDoMotor)
{
    gera();
    const std::vector<Bloco> todas = blocos(Agrupamento::Alineas, {}, true);
    QStringList alineas;
    int rubricas = 0;
    for (const Bloco& b : todas) {
        alineas << b.grupo.codigo;
        verificaAlinea(b.grupo.figuras, b.grupo.codigo);
        for (const auto& l : b.rubricas) {
            EXPECT_EQ(l.codigo.mid(16, 2).trimmed(), b.grupo.codigo);
            verificaRubrica(l);
            ++rubricas;
        }
    }
    // Gathered trimmed, once each, by character code, both cases apart.
    for (qsizetype i = 0; i < alineas.size(); ++i) {
        EXPECT_TRUE(!alineas[i].isEmpty() && alineas[i] == alineas[i].trimmed()) << alineas[i].toStdString();
        if (i > 0) {
            EXPECT_LT(QString::compare(alineas[i - 1], alineas[i], Qt::CaseSensitive), 0);
        }
    }
    for (const char* a : {"A", "B", "C", "a"})
        EXPECT_TRUE(alineas.contains(a)) << a;
    EXPECT_GE(rubricas, 18);
    for (const QString a : {"a", " A", "AB", "Z"}) {
        const auto um = blocos(Agrupamento::Alineas, a);
        ASSERT_EQ(um.size(), 1u);
        EXPECT_EQ(um[0].grupo.codigo, a);
        verificaAlinea(um[0].grupo.figuras, a);
    }

    int grupos = 0;
    for (const QString& a : {QString(), QString("A"), QString("a"), QString("b ")}) {
        for (const Bloco& b : blocos(Agrupamento::Plano, a, a.isEmpty())) {
            verificaGrupo(b.grupo.figuras, b.grupo.codigo, a);
            for (const auto& l : b.rubricas)
                verificaRubrica(l);
            ++grupos;
        }
    }
    EXPECT_GE(grupos, 12);
    const Figuras& f = todas.front().grupo.figuras;
    EXPECT_EQ(f.saldo(), f.revista - f.executado - f.cativos);
}

// By alínea: the headings with a budget movement that are in the chart, in
// code order, under their own alínea compared with regard to case; an alínea
// no heading has is its line alone; a code without an alínea is in no block;
// nothing gathered, nothing listed. A reversed window leaves the budget alone.
TEST_F(BalanceteAlineasTeste, PorAlineas)
{
    for (const char* c : {"01.01.01.010102.A", "01.01.01.010101.A", "01.01.01.010103.B", "01.01.01.010104.A",
                          "01.01.01.010101"})
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, 'M')",
                     {c, QStringLiteral("T ") + c});
    EXPECT_TRUE(blocos(Agrupamento::Alineas, {}, true).empty());
    dotacao(*db, "01.01.01.010102.A", "I", M("10"));
    dotacao(*db, "01.01.01.010101.a", "R", M("5"));
    dotacao(*db, "01.01.01.010103.B", "A", M("1"));
    dotacao(*db, "01.01.01.010101", "I", M("7"));
    dotacao(*db, "09.01.01.010101.A", "I", M("100")); // not in the chart
    ::Mov m = requisicao(4, M("2"));
    m.rubrica = "01.01.01.010102.A";
    poe(*db, m);

    const auto todas = blocos(Agrupamento::Alineas, {}, true);
    ASSERT_EQ(todas.size(), 3u);
    EXPECT_EQ(todas[0].grupo.codigo, "A");
    EXPECT_EQ(codigos(todas[0].rubricas), QStringList({"01.01.01.010102.A"}));
    EXPECT_EQ(todas[0].grupo.figuras.inicial, M("110"));
    EXPECT_EQ(todas[0].grupo.figuras.revista, M("115"));
    EXPECT_EQ(todas[0].grupo.figuras.cativos, M("2"));
    EXPECT_EQ(todas[1].grupo.codigo, "B");
    EXPECT_EQ(todas[1].grupo.figuras.revista, M("-1"));
    EXPECT_EQ(todas[1].grupo.figuras.saldo(), M("-1"));
    EXPECT_EQ(todas[2].grupo.codigo, "a");
    EXPECT_EQ(codigos(todas[2].rubricas), QStringList({"01.01.01.010101.a"}));
    EXPECT_EQ(todas[2].rubricas[0].titulo, "T 01.01.01.010101.A");
    EXPECT_EQ(todas[2].rubricas[0].figuras.revista, M("5"));

    const auto minuscula = blocos(Agrupamento::Alineas, "b");
    ASSERT_EQ(minuscula.size(), 1u);
    EXPECT_TRUE(minuscula[0].rubricas.empty());
    EXPECT_EQ(minuscula[0].grupo.figuras.revista, M("-1"));
    const auto nenhuma = blocos(Agrupamento::Alineas, "Z");
    ASSERT_EQ(nenhuma.size(), 1u);
    EXPECT_TRUE(nenhuma[0].rubricas.empty());
    EXPECT_EQ(nenhuma[0].grupo.figuras.revista, Montante());

    const auto invertido = blocos(Agrupamento::Alineas, "A", false, "2026-12-31", "2026-01-01");
    EXPECT_EQ(invertido[0].grupo.figuras.inicial, M("110"));
    EXPECT_EQ(invertido[0].grupo.figuras.cativos, Montante());
    EXPECT_EQ(invertido[0].rubricas[0].figuras.cativos, Montante());
    EXPECT_TRUE(blocos(Agrupamento::Alineas, " ").empty());
}

// By group: the groups of the budget movements (of the alínea typed, case
// aside) in code order with their chart titles, empty when the chart has
// none; under each every heading of the chart of 17 or more characters,
// with or without movements, of the typed alínea compared with regard to
// case.
TEST_F(BalanceteAlineasTeste, PorPlano)
{
    for (const char* c : {"01.01.01.010101.A", "01.01.01.010102.B", "01.01.01.010103.A", "01.01.01.0101",
                          "01.02.01.010101.A"})
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'x', 'M')", {c});
    Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01', 'Grupo um', 'I')");
    EXPECT_TRUE(blocos(Agrupamento::Plano, {}, true).empty());
    dotacao(*db, "01.01.01.010102.B", "I", M("10"));
    dotacao(*db, "01.02.01.010101.A", "I", M("3"));
    dotacao(*db, "01.01.01.0101", "I", M("100")); // no alínea: its group, no figures

    const auto todas = blocos(Agrupamento::Plano, {}, true);
    ASSERT_EQ(todas.size(), 2u);
    EXPECT_EQ(todas[0].grupo.codigo, "01.01.01");
    EXPECT_EQ(todas[0].grupo.titulo, "Grupo um");
    EXPECT_EQ(todas[0].grupo.figuras.inicial, M("10"));
    EXPECT_EQ(codigos(todas[0].rubricas),
              QStringList({"01.01.01.010101.A", "01.01.01.010102.B", "01.01.01.010103.A"}));
    EXPECT_EQ(todas[0].rubricas[0].figuras.inicial, Montante());
    EXPECT_EQ(todas[1].grupo.codigo, "01.02.01");
    EXPECT_EQ(todas[1].grupo.titulo, "");

    const auto a = blocos(Agrupamento::Plano, "a");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].grupo.codigo, "01.02.01");
    EXPECT_EQ(a[0].grupo.figuras.inicial, M("3"));
    EXPECT_TRUE(a[0].rubricas.empty());
    const auto b = blocos(Agrupamento::Plano, "B");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(codigos(b[0].rubricas), QStringList({"01.01.01.010102.B"}));
    EXPECT_TRUE(blocos(Agrupamento::Plano, "Z").empty());
}
