// Budget movements and open commitments by alínea, by group and alínea, and
// by heading.
#include "BaseTeste.h"
#include "MovimentosTeste.h"

#include "budget/SomasOrcamento.h"
#include "core/ErroBD.h"

#include <optional>

namespace {

// Test fixture that opens one year database in SetUp and hands it out through db(), so the tests
// below insert rows and call the sums on the same connection.
class SomasOrcamentoTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // criaBaseAno returns a reference, so its address is kept and the database stays owned
        // elsewhere.
        db_ = &criaBaseAno(2026);
    }
    QSqlDatabase& db() { return *db_; }

private:
    // Null until SetUp has run; db() dereferences it without a check, so it cannot be used before
    // then.
    QSqlDatabase* db_ = nullptr;
};

// Each code's amount is its own power of ten, so a sum tells which codes it took.
struct Codigo {
    const char* codigo;
    const char* valor;
};
// The codes differ in what the sums look at: letter case, a two-letter alínea, length (13 and 5
// characters against 17), another group and a blank alínea. A total of 100011, for example, is 1 +
// 10 + 100000, the codes ending in ".A" or ".a" in both groups.
const Codigo Codigos[] = {
    {"01.01.01.010101.A", "1"},        {"01.01.01.010101.a", "10"},
    {"01.01.01.010101.AB", "100"},     {"01.01.01.0101", "1000"},
    {"01.01", "10000"},                {"01.01.02.010101.A", "100000"},
    {"01.01.01.010102. ", "1000000"},  {"01.01.01.010102.B", "10000000"},
};

} // namespace

TEST_F(SomasOrcamentoTeste, OrcamentoPorAlineaGrupoERubrica)
{
    // The three kinds carry one, two and three times the amount, so the total also tells which
    // kind was read: 22 for 01.01.01.010101.A is (1 + 10) * 2, its "R" rows in either case.
    for (const Codigo& c : Codigos) {
        dotacao(db(), c.codigo, "I", M(c.valor));
        dotacao(db(), c.codigo, "r", M(c.valor) * 2); // read as "R"
        dotacao(db(), c.codigo, "A", M(c.valor) * 3);
    }
    struct Caso {
        const char* rotina;
        Montante obtido;
        const char* esperado;
    };
    // The sums run while this array is built, so all of them see the rows above and none is
    // affected by the DELETE further down. Codes and alíneas match whatever their case, but the
    // kind asked for must be exactly one of the stored letters: "i", "IR" and "" give zero.
    const Caso casos[] = {
        {"alínea A", OrcamentoAlinea(db(), "A", "I"), "100011"},
        {"alínea a", OrcamentoAlinea(db(), " a ", "I"), "100011"},
        {"alínea vazia", OrcamentoAlinea(db(), "", "I"), "1011000"}, // short codes and a blank alínea
        {"alínea AB", OrcamentoAlinea(db(), "AB", "R"), "200"},
        {"grupo", OrcamentoAlineaConta(db(), "01.01.01", "", "I"), "11000111"}, // 17 characters or more
        {"grupo minúsculas", OrcamentoAlineaConta(db(), "01.01.01 ", "a", "A"), "33"},
        {"grupo longo", OrcamentoAlineaConta(db(), "01.01.01.0101", "", "I"), "0"},
        {"rubrica", OrcamentoRubrica(db(), "01.01", std::nullopt, ""), "0"}, // 1 + 2 - 3
        {"rubrica I", OrcamentoRubrica(db(), "01.01", QString("I"), ""), "10000"},
        {"rubrica exacta", OrcamentoConta(db(), "01.01.01.010101.A", "R", ""), "22"},
        {"tipo minúsculo", OrcamentoConta(db(), "01.01", "i", ""), "0"},
        {"tipo de duas letras", OrcamentoConta(db(), "01.01", "IR", ""), "0"},
        {"tipo vazio", OrcamentoConta(db(), "01.01", "", ""), "0"},
        {"tipo vazio na alínea", OrcamentoAlinea(db(), "A", ""), "0"},
        {"rubrica desconhecida", OrcamentoRubrica(db(), "99", std::nullopt, ""), "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, M(c.esperado)) << c.rotina;

    // With amounts in the ratio 1, 2 and 3 the net is zero, which an empty result would also give.
    // Fresh amounts settle it: 5 + 7 - 1 = 11, and the 1000 of the unknown kind "X" stays out.
    Sql::executa(db(), "DELETE FROM movplano");
    dotacao(db(), "01.01", "I", M("5"));
    dotacao(db(), "01.01", "R", M("7"));
    dotacao(db(), "01.01", "A", M("1"));
    dotacao(db(), "01.01", "X", M("1000"));
    EXPECT_EQ(OrcamentoRubrica(db(), "01.01", std::nullopt, ""), M("11"));
}

TEST_F(SomasOrcamentoTeste, OrcamentoPorCentroDeCusto)
{
    // The row written without a cost centre counts under whichever centre is asked for: "cc1"
    // gives 1 + 10 and "CC2 " gives 1 + 1000. The row whose centre is an empty string, 100,
    // appears only when no centre is asked for.
    dotacao(db(), Rubrica, "I", M("1"));
    dotacao(db(), Rubrica, "I", M("10"), "CC1");
    dotacao(db(), Rubrica, "I", M("100"), "");
    dotacao(db(), Rubrica, "I", M("1000"), "CC2");
    EXPECT_EQ(OrcamentoConta(db(), Rubrica, "I", ""), M("1111"));
    EXPECT_EQ(OrcamentoConta(db(), Rubrica, "I", "  "), M("1111"));
    EXPECT_EQ(OrcamentoConta(db(), Rubrica, "I", "cc1"), M("11"));
    EXPECT_EQ(OrcamentoRubrica(db(), Rubrica, std::nullopt, "CC2 "), M("1001"));
}

TEST_F(SomasOrcamentoTeste, CativosPorAlineaGrupoERubrica)
{
    for (const Codigo& c : Codigos) {
        // The amount is part of the number, so no two commitments share one.
        Mov m = requisicao(5, M(c.valor), QStringLiteral("R") + c.valor);
        m.rubrica = c.codigo;
        poe(db(), m);
    }
    struct Caso {
        const char* rotina;
        Montante obtido;
        const char* esperado;
    };
    // A window of a single day: the rows are found with both ends on that day, so both bounds are
    // inclusive.
    const QString de = "2026-05-10", ate = "2026-05-10";
    // The alínea alone ignores case, while the group with an alínea tells "A" (1) from "a" (10).
    // An empty final date is not an open end: it gives zero.
    const Caso casos[] = {
        {"alínea A", CativosAlinea(db(), "A", de, ate), "100011"},
        {"alínea a", CativosAlinea(db(), "a", de, ate), "100011"},
        {"alínea vazia", CativosAlinea(db(), " ", de, ate), "1011000"},
        {"grupo", CativosAlineaConta(db(), "01.01.01", "", de, ate), "11000111"},
        {"grupo alínea A", CativosAlineaConta(db(), "01.01.01", "A ", de, ate), "1"}, // case matters here
        {"grupo alínea a", CativosAlineaConta(db(), "01.01.01", "a", de, ate), "10"},
        {"rubrica", CativosRubrica(db(), "01.01.01.010101.A", de, ate, ""), "11"},
        {"antes da janela", CativosRubrica(db(), "01.01", "2026-01-01", "2026-05-09", ""), "0"},
        {"depois da janela", CativosRubrica(db(), "01.01", "2026-05-11", "2026-12-31", ""), "0"},
        {"sem data final", CativosRubrica(db(), "01.01", de, "", ""), "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, M(c.esperado)) << c.rotina;

    // With the stored codes in capitals, the row that held "a" now answers to "A", giving 1 + 10 =
    // 11, and nothing is left for "a".
    Sql::executa(db(), "UPDATE movfor SET rubrica = upper(rubrica)");
    EXPECT_EQ(CativosAlineaConta(db(), "01.01.01", "a", de, ate), M("0"));
    EXPECT_EQ(CativosAlineaConta(db(), "01.01.01", "A", de, ate), M("11"));
}

TEST_F(SomasOrcamentoTeste, SoContamCativosAbertosSemLigacao)
{
    struct Linha {
        const char* situacao;
        const char* tipo;
        int automatico;
        const char* numero;
        // A QVariant so that a row can hold either a null centre or an empty string, which the
        // filter treats differently.
        QVariant centro;
        const char* valor;
    };
    // What counts is situation "C" with either type "RE" or the automatic mark, provided a
    // requisition is not linked. That leaves 1 + 10 + 1000000 - 0.5 = 1000010.5; a negative amount
    // lowers the sum.
    const Linha linhas[] = {
        {"C", "RE", 0, "R1", QVariant(), "1"},
        {"C", "FT", 1, "M1", "CC1", "10"},
        {"C", "FT", 0, "F1", QVariant(), "100"},  // not a commitment
        {"T", "RE", 0, "R2", QVariant(), "1000"}, // in a sheet
        {"P", "FT", 1, "M2", QVariant(), "10000"},
        {"C", "RE", 0, "R3", QVariant(), "100000"},
        {"C", "FT", 1, "R3", "", "1000000"}, // a manual commitment sharing a linked requisition's number
        {"C", "RE", 0, "R4", "CC2", "-0.5"},
    };
    for (const Linha& l : linhas) {
        Mov m = requisicao(3, M(l.valor), l.numero);
        m.situacao = l.situacao;
        m.tipo = l.tipo;
        m.cativoAutomatico = l.automatico;
        m.centro = l.centro;
        poe(db(), m);
    }
    // Linking R3 takes out the requisition's 100000 but not the 1000000 of the "FT" row with the
    // same number.
    liga(db(), "R3");
    const QString de = "2026-03-10", ate = "2026-12-31";
    EXPECT_EQ(CativosRubrica(db(), Rubrica, de, ate, ""), M("1000010.5"));
    // The rows with a null centre join the centre asked for, 1 + 10 here and 1 - 0.5 for CC2. The
    // 1000000 has an empty centre and is in neither.
    EXPECT_EQ(CativosRubrica(db(), Rubrica, de, ate, "cc1"), M("11"));
    EXPECT_EQ(CativosRubrica(db(), Rubrica, de, ate, "CC2"), M("0.5"));
    EXPECT_EQ(CativosAlinea(db(), "A", de, ate), M("1000010.5"));
    EXPECT_EQ(CativosAlineaConta(db(), "01.01.01", "", de, ate), M("1000010.5"));
}

TEST_F(SomasOrcamentoTeste, RecordsetVazio)
{
    poe(db(), Mov{});
    QSqlQuery vazio = Sql::executa(db(), "SELECT valor FROM movfor WHERE 1 = 0");
    EXPECT_TRUE(RecordsetVazio(vazio));
    // The emptiness test must not consume a row: callers go on to read with next(), which has to
    // land on the first one.
    QSqlQuery cheio = Sql::executa(db(), "SELECT valor FROM movfor");
    EXPECT_FALSE(RecordsetVazio(cheio));
    ASSERT_TRUE(cheio.next()); // still on its first row
    EXPECT_EQ(Sql::montante(cheio.value(0)), M("1"));
    // A query that was never executed is an error and not an empty result, so it throws.
    QSqlQuery nenhuma(db());
    EXPECT_THROW(RecordsetVazio(nenhuma), ErroBD);
}
