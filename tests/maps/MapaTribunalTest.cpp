#include "AjudaMapaTribunal.h"

#include "core/ErroBD.h"
#include "core/TamanhoCampo.h"
#include "maps/MapaTribunal.h"

namespace {

using MapaTribunal::Recusa;

class MapaTribunalRegra : public MapaTribunalTeste {
protected:
    QStringList codigos(const QString& inicial, const QString& final)
    {
        QStringList r;
        for (const MapaTribunal::Linha& l : MapaTribunal::calcula(*db, inicial, final, "2026").linhas)
            r << l.codigo;
        return r;
    }
};

} // namespace

// The refusals, in the order they are tested: the last heading blank, the
// last before the first by character codes (both trimmed), no date of issue,
// the first two characters as typed differing.
TEST(MapaTribunalVerifica, RecusasPorOrdem)
{
    struct Caso {
        const char* inicial;
        const char* final;
        const char* data;
        Recusa recusa;
    };
    const Caso casos[] = {
        {"01", "", "2026-03-05", Recusa::FinalVazia},
        {"01", "   ", "", Recusa::FinalVazia},
        {"", "", "", Recusa::FinalVazia},
        {"01.05", "01.02", "", Recusa::FinalMenor},
        {"a", "B", "2026-03-05", Recusa::FinalMenor},
        {"01", "01", "", Recusa::SemDataEmissao},
        {"01", "02", "", Recusa::SemDataEmissao},
        {"01", "02", "2026-03-05", Recusa::CapitulosDiferentes},
        {" 01", "01", "2026-03-05", Recusa::CapitulosDiferentes},
        {"", "01", "2026-03-05", Recusa::CapitulosDiferentes},
        {"01.02", "01.05", "2026-03-05", Recusa::Nenhuma},
        {"01", "01 ", "2026-03-05", Recusa::Nenhuma},
        {"B", "a", "2026-03-05", Recusa::CapitulosDiferentes},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MapaTribunal::verifica(c.inicial, c.final, c.data), c.recusa)
            << '"' << c.inicial << "\" \"" << c.final << "\" \"" << c.data << '"';
}

// Movement headings only (kind "M" exactly), each bound compared with the
// code cut to its length as typed, letter case aside, in code order.
TEST_F(MapaTribunalRegra, FaixaDeRubricas)
{
    const QStringList capitulo1 = {"01.01.01.010101.A", "01.01.02.020101.A", "01.01.02.020102.B", "01.02.01.010101.A",
                                   "01.05.01.010101.A"};
    struct Caso {
        const char* inicial;
        const char* final;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"01", "01", capitulo1},
        {"01.02", "01.05", {"01.02.01.010101.A", "01.05.01.010101.A"}},
        {"01.01.02", "01.01.02.020101.a", {"01.01.02.020101.A"}},
        {"01.01.02.020102.B", "01.01.02.020102.B", {"01.01.02.020102.B"}},
        {"01.03", "01.04", {}},
        {"01.02 ", "01.02 ", {}}, // the blank is part of the bound
        {"0", "01", capitulo1},
        {"0", "0", capitulo1 + QStringList{"02.01.01.010101.A"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(codigos(c.inicial, c.final), c.codigos) << c.inicial << " a " << c.final;
}

// (a): initial plus reinforcements less cuts, of every date and cost
// centre, on the heading's own code; (b), (e) and (f): what posting notices
// paid on processed documents dated in the open year, signed; (c) and (d)
// nothing. The totals add the columns.
TEST_F(MapaTribunalRegra, Figuras)
{
    const QString h = "01.01.02.020101.A";
    orcamento(h, "I", 1000, "2025-12-31", "CC1");
    orcamento(h, "R", 200, "2026-06-01", "CC2");
    orcamento(h, "A", 50);
    orcamento(h.toLower(), "R", 7); // the same heading, letter case aside
    orcamento(h + "1", "I", 999);   // a longer code is another heading
    orcamento("01.01.02", "I", 888);

    struct Caso {
        const char* porque;
        Documento documento;
        int pago; // euros it adds to (b)
    };
    const Caso casos[] = {
        {"pago", {h, 300}, 300},
        {"a abater", {h, 40, "2026-04-01", "P", "-"}, -40},
        {"ordenado", {h, 25, "2026-05-01", "P", "-", "00002", "OR"}, 25},
        {"neutro", {h, 11, "2026-05-01", "P", "N"}, 0},
        {"sem aviso", {h, 13, "2026-05-01", "P", "+", QVariant()}, 0},
        {"aviso em branco", {h, 17, "2026-05-01", "P", "+", "   "}, 0},
        {"ano anterior", {h, 19, "2025-12-31"}, 0},
        {"ano seguinte", {h, 23, "2027-01-01"}, 0},
        {"em folha", {h, 29, "2026-05-01", "T"}, 0},
        {"último dia", {h, 31, "2026-12-31"}, 31},
        {"outra rubrica", {"01.01.02.020102.B", 5}, 0},
    };
    int esperado = 0;
    for (const Caso& c : casos) {
        documento(c.documento);
        esperado += c.pago;
        const MapaTribunal::Mapa m = MapaTribunal::calcula(*db, h, h, "2026");
        ASSERT_EQ(m.linhas.size(), 1u);
        const MapaTribunal::Linha& l = m.linhas.front();
        EXPECT_EQ(l.figuras[MapaTribunal::Orcamento], Montante::deUnidades(1157)) << c.porque;
        for (int col : {MapaTribunal::Autorizado, MapaTribunal::Processado, MapaTribunal::Pago})
            EXPECT_EQ(l.figuras[std::size_t(col)], Montante::deUnidades(esperado)) << c.porque << " coluna " << col;
        for (int col : {MapaTribunal::Anulacoes, MapaTribunal::Reposicoes})
            EXPECT_EQ(l.figuras[std::size_t(col)], Montante()) << c.porque;
        EXPECT_EQ(l.programa, "01");
        EXPECT_EQ(l.divisao, "02");
        EXPECT_EQ(l.economico, "020101.A");
    }

    const MapaTribunal::Mapa m = MapaTribunal::calcula(*db, "01.01", "01.01", "2026");
    ASSERT_EQ(m.linhas.size(), 3u);
    EXPECT_EQ(m.linhas[2].figuras[MapaTribunal::Pago], Montante::deUnidades(5));
    EXPECT_EQ(m.linhas[0].figuras, MapaTribunal::Figuras{});
    const Montante pago = Montante::deUnidades(esperado + 5);
    EXPECT_EQ(m.totais, (MapaTribunal::Figuras{Montante::deUnidades(1157), pago, {}, {}, pago, pago}));
}

// The responsible person goes alone onto the settings record, without an
// audit row; an empty table gets its first record; a name longer than the
// field stores nothing.
TEST_F(MapaTribunalRegra, GravaResponsavel)
{
    const auto historico = [&] { return Sql::valor(*db, "SELECT COUNT(*) FROM History").toInt(); };
    const int antes = historico();
    Sql::executa(*db, "DELETE FROM configura");
    MapaTribunal::gravaResponsavel(*db, "Maria Silva");
    EXPECT_EQ(Sql::valor(*db, "SELECT COUNT(*) FROM configura").toInt(), 1);
    EXPECT_EQ(Sql::valor(*db, "SELECT responsavel FROM configura").toString(), "Maria Silva");
    EXPECT_EQ(Sql::valor(*db, "SELECT controlo FROM configura").toString(), "A");

    Sql::executa(*db, "UPDATE configura SET CAB1 = 'Região'");
    MapaTribunal::gravaResponsavel(*db, "");
    EXPECT_EQ(Sql::valor(*db, "SELECT COUNT(*) FROM configura").toInt(), 1);
    EXPECT_EQ(Sql::valor(*db, "SELECT responsavel FROM configura").toString(), "");
    EXPECT_EQ(Sql::valor(*db, "SELECT CAB1 FROM configura").toString(), "Região");

    try {
        MapaTribunal::gravaResponsavel(*db, QString(51, u'x'));
        FAIL() << "sem erro";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), TamanhoCampo::ErroCampoPequeno);
    }
    EXPECT_EQ(Sql::valor(*db, "SELECT responsavel FROM configura").toString(), "");
    EXPECT_EQ(historico(), antes);
}
