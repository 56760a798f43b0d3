// Executed and paid sums over a window of document dates.
#include "BaseTeste.h"
#include "MovimentosTeste.h"

#include "budget/SomasExecucao.h"

namespace {

// Checks the executed and paid sums over movfor by heading, by final letter and by group. Each
// test stores rows whose amounts are powers of ten or multiples of them, so the digits of a total
// tell which rows were counted. The database is created anew in SetUp and the fixture keeps just
// its address, so db() is valid only after that. The two families differ in places: paid sums need
// a filled avnum and ignore the case of heading codes, while the executed sums by letter respect
// it.
class SomasExecucaoTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db_ = &criaBaseAno(2026);
    }
    QSqlDatabase& db() { return *db_; }

private:
    QSqlDatabase* db_ = nullptr;
};

} // namespace

TEST_F(SomasExecucaoTeste, SinalSituacaoAvisoELigacao)
{
    struct Linha {
        const char* situacao;
        const char* tipo;
        const char* afecta;
        QVariant avnum;
        const char* numero;
        const char* valor;
    };
    const Linha linhas[] = {
        {"P", "FT", "+", "00001", "1", "1"},
        {"P", "FT", "-", QVariant(), "2", "10"},
        {"P", "FT", "N", "00002", "3", "100"},
        {"P", "OR", "N", "00003", "4", "1000"},
        {"P", "or", "N", "00003", "5", "2000"},    // type compared exactly
        {"p", "FT", "+", "00004", "6", "3000"},    // situation compared exactly
        {"A", "FT", "+", "00005", "7", "4000"},
        {"T", "OR", "+", "00005", "8", "5000"},
        {"C", "RE", "+", "00005", "9", "6000"},
        {"P", "FT", "+", "   ", "10", "10000"},    // blanks: not paid
        {"P", "RE", "+", "00006", "R1 ", "100000"}, // linked: not executed, still paid
        {"P", "FT", "+", QVariant(), "R1", "1000000"}, // only a requisition is left out by its link
    };
    for (const Linha& l : linhas) {
        Mov m = processado(4, M(l.valor), l.afecta);
        m.situacao = l.situacao;
        m.tipo = l.tipo;
        m.avnum = l.avnum;
        m.numero = l.numero;
        poe(db(), m);
    }
    liga(db(), "R1");
    const QString de = "2026-04-05", ate = "2026-04-05";
    // Executed is 1 - 10 + 1000 + 10000 + 1000000 = 1010991. The linked requisition is left out
    // although its number is stored with a trailing blank.
    EXPECT_EQ(DespesaRubrica(db(), Rubrica, de, ate, ""), M("1010991"));
    // Paid is 1 + 1000 + 100000 = 101001: the rows need a non-blank avnum, and the link does not
    // matter here.
    EXPECT_EQ(PagoRubrica(db(), Rubrica, de, ate, ""), M("101001"));
    EXPECT_EQ(DespesaAlinea(db(), "A", de, ate), M("1010991"));
    EXPECT_EQ(PagoAlinea(db(), "a", de, ate), M("101001"));
    EXPECT_EQ(DespesaAlineaConta(db(), "01.01.01", "", de, ate), M("1010991"));
    EXPECT_EQ(PagoAlineaConta(db(), "01.01.01", "a", de, ate), M("101001"));
    // The window above is a single day and includes both ends. These two stop one day short on
    // either side, and the first still covers the sheet date of the 20th, which shows that the
    // document date decides.
    EXPECT_EQ(DespesaRubrica(db(), Rubrica, "2026-04-06", "2026-12-31", ""), M("0"));
    EXPECT_EQ(DespesaRubrica(db(), Rubrica, "2026-01-01", "2026-04-04", ""), M("0"));
}

TEST_F(SomasExecucaoTeste, FormasDasSelecoesEMaiusculas)
{
    struct Codigo {
        const char* codigo;
        const char* valor;
    };
    const Codigo codigos[] = {
        {"01.01.01.010101.A", "1"},    {"01.01.01.010101.a", "10"},   {"01.01.01.0101", "100"},
        {"01.01", "1000"},             {"01.01.02.010101.A", "10000"}, {"01.01.01.010102.B", "100000"},
        {"01.01.01.010101.AB", "1000000"},
    };
    for (const Codigo& c : codigos) {
        Mov m = processado(6, M(c.valor));
        m.rubrica = c.codigo;
        m.avnum = "00001";
        poe(db(), m);
    }
    struct Caso {
        const char* rotina;
        Montante obtido;
        const char* esperado;
    };
    const QString de = "2026-01-01", ate = "2026-12-31";
    // The sums run while this array is built, so they see the codes as stored above. A letter must
    // match whole: A gives 1 + 10000 and leaves out AB. A blank letter alone picks the codes that
    // have none, 100 + 1000, but with a group it takes the group's headings of any letter, 1 + 10
    // + 100000 + 1000000, without the intermediate 01.01.01.0101.
    const Caso casos[] = {
        {"despesa alínea A", DespesaAlinea(db(), " A", de, ate), "10001"},
        {"despesa alínea a", DespesaAlinea(db(), "a", de, ate), "10"},
        {"pago alínea a", PagoAlinea(db(), "a", de, ate), "10011"},
        {"despesa alínea vazia", DespesaAlinea(db(), "", de, ate), "1100"},
        {"pago alínea vazia", PagoAlinea(db(), " ", de, ate), "1100"},
        {"despesa grupo", DespesaAlineaConta(db(), "01.01.01", "", de, ate), "1100011"},
        {"pago grupo", PagoAlineaConta(db(), "01.01.01", " ", de, ate), "1100011"},
        {"despesa grupo alínea a", DespesaAlineaConta(db(), "01.01.01", "a", de, ate), "10"},
        {"pago grupo alínea a", PagoAlineaConta(db(), "01.01.01", "a", de, ate), "11"},
        {"rubrica intermédia", DespesaRubrica(db(), "01.01.01", de, ate, ""), "0"},
        {"rubrica exacta", DespesaRubrica(db(), "01.01", de, ate, ""), "1000"},
        {"pago rubrica", PagoRubrica(db(), "01.01.01.010101.a", de, ate, ""), "11"},
        {"fim vazio", DespesaRubrica(db(), "01.01", de, "", ""), "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, M(c.esperado)) << c.rotina;

    Sql::executa(db(), "UPDATE movfor SET rubrica = lower(rubrica)");
    // With all codes now in small letters, the executed sum finds no A, while the paid sum still
    // finds 1 + 10.
    EXPECT_EQ(DespesaAlineaConta(db(), "01.01.01", "A", de, ate), M("0"));
    EXPECT_EQ(PagoAlineaConta(db(), "01.01.01", "A", de, ate), M("11"));
}

TEST_F(SomasExecucaoTeste, CentroDeCusto)
{
    // The amounts grow tenfold in this order, from 1 for the null centre to 100000 for CC2.
    const QVariant centros[] = {QVariant(), "CC1", "cc1", "", " ", "CC2"};
    Montante valor = M("1");
    for (const QVariant& c : centros) {
        Mov m = processado(2, valor);
        m.centro = c;
        m.avnum = "1";
        poe(db(), m);
        valor = valor * 10;
    }
    struct Caso {
        const char* centro;
        const char* soma;
    };
    // A blank centre means no filter. A named one also takes the rows whose centre is null, but
    // not those with an empty or blank text: Cc1 gives 1 + 10 + 100 = 111 and CC2 gives 1 +
    // 100000.
    for (const Caso& c : {Caso{"", "111111"}, Caso{" ", "111111"}, Caso{"Cc1 ", "111"}, Caso{"CC2", "100001"}}) {
        EXPECT_EQ(DespesaRubrica(db(), Rubrica, "2026-01-01", "2026-12-31", c.centro), M(c.soma)) << c.centro;
        EXPECT_EQ(PagoRubrica(db(), Rubrica, "2026-01-01", "2026-12-31", c.centro), M(c.soma)) << c.centro;
    }
}
