// The headings of the period history listing: those with budget movements
// that the chart holds, the range of whole codes, and each heading's history.
#include "BaseHistorico.h"

#include "planlistings/HistoricoRubricas.h"

namespace {

class HistoricoRubricasTeste : public BaseHistorico {
protected:
    void SetUp() override
    {
        BaseHistorico::SetUp();
        dotacao(*db, "01.02", "I", M("100"));
        dotacao(*db, Material, "I", M("1000"), "C1");
        dotacao(*db, "01.02.01.000001.a", "R", M("200"), "C2"); // the same heading, as the database compares codes
        dotacao(*db, Limpeza, "I", M("400"));
        dotacao(*db, "05.05", "I", M("50")); // not in the chart
    }
    QStringList contas(const HistoricoRubricas::Listagem& l) const
    {
        QStringList r;
        for (const HistoricoRubricas::Bloco& b : l.blocos)
            r << b.rubrica.conta.toUpper();
        return r;
    }
};

} // namespace

TEST_F(HistoricoRubricasTeste, OrcamentadasSoAsDoPlanoUmaPorCodigo)
{
    QStringList vistas;
    for (const HistoricoRubricas::Rubrica& r : HistoricoRubricas::orcamentadas(*db))
        vistas << r.conta.toUpper() + " " + r.titulo;
    EXPECT_EQ(vistas, (QStringList{"01.02 Despesas correntes", "01.02.01.000001.A Material de escritório",
                                   "01.03.01.000001.A Limpeza"}));

    EXPECT_EQ(HistoricoRubricas::procura(*db, " 01.02.01.000001.a ")->titulo, "Material de escritório");
    EXPECT_FALSE(HistoricoRubricas::procura(*db, Combustiveis)); // in the chart, no budget movement
    EXPECT_FALSE(HistoricoRubricas::procura(*db, "05.05"));     // budget movements, not in the chart
    EXPECT_FALSE(HistoricoRubricas::procura(*db, "01.02.01"));
}

TEST_F(HistoricoRubricasTeste, FaixaComparaCodigosInteiros)
{
    struct Caso {
        QString inicial;
        QString final;
        QStringList contas;
    };
    const Caso casos[] = {
        {"01.02", "01.02", {"01.02"}}, // 01.02.01... is after 01.02
        {"", "01.99", {"01.02", Material, Limpeza}},
        {"", "", {}},
        {" 01.02.01.000001.a", "01.03 ", {Material}}, // a code accepted in small letters selects its heading
        {"01.03", "01.02", {}},
        {Limpeza, "99", {Limpeza}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(contas(HistoricoRubricas::calcula(*db, c.inicial, c.final, "")), c.contas)
            << c.inicial.toStdString() << ".." << c.final.toStdString();
    EXPECT_LT(HistoricoRubricas::comparaCodigos("01.02", "01.02.01"), 0);
    EXPECT_EQ(HistoricoRubricas::comparaCodigos(" 01.02.a", "01.02.A"), 0);
}

TEST_F(HistoricoRubricasTeste, CadaBlocoEOHistoricoDaSuaRubrica)
{
    controlo(*db, "T");
    despesa(Material, 2, "150", "C1");
    despesa(Limpeza, 11, "30");
    for (const char* centro : {"", "c2"}) {
        const HistoricoRubricas::Listagem l = HistoricoRubricas::calcula(*db, "", "99", centro);
        EXPECT_EQ(l.controlo, "T");
        ASSERT_EQ(l.blocos.size(), 3u);
        for (const HistoricoRubricas::Bloco& b : l.blocos) {
            const HistoricoRubrica h = historicoRubrica(*db, b.rubrica.conta, centro);
            ASSERT_EQ(b.historico.periodos.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(b.historico.periodos[i].orcamentado, h.periodos[i].orcamentado);
                EXPECT_EQ(b.historico.periodos[i].saldo, h.periodos[i].saldo);
            }
        }
    }
    // All cost centres: 1200 a year for the material, 150 spent in February.
    const auto material = HistoricoRubricas::calcula(*db, Material, Material, "").blocos.at(0).historico;
    EXPECT_EQ(material.periodos[0].orcamentado, M("300"));
    EXPECT_EQ(material.periodos[0].saldo, M("150"));
    EXPECT_EQ(material.periodos[3].saldo, M("1050"));

    // No heading in the range: the control code still read, for the layout.
    controlo(*db, "x");
    const HistoricoRubricas::Listagem vazia = HistoricoRubricas::calcula(*db, "", "", "");
    EXPECT_TRUE(vazia.blocos.empty());
    EXPECT_EQ(vazia.controlo, "A");
}
