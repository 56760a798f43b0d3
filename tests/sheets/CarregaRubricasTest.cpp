/*
 * Writes sheet lines to the test database, loads one sheet with CarregaRubricas and checks the
 * resulting tree. The fixture supplies the chart of headings, a postal code and three suppliers,
 * and each test adds lines under its own sheet number before loading. Headings come out by code,
 * suppliers by their earliest document under that heading, and documents by date and then number.
 * Helpers flatten each level into a list of texts, so one comparison covers content and order.
 */
#include "FolhasTeste.h"

#include "sheets/CarregaRubricas.h"

namespace {

QStringList subContas(const CRubricas& r)
{
    QStringList s;
    for (const CSubConta& c : r.CCSubContas)
        s << c.Codigo + u' ' + c.Titulo;
    return s;
}

QStringList fornecedores(const CRubricas& r)
{
    QStringList s;
    for (const CFornecedores& f : r.CCFornecedores)
        s << f.Codigo;
    return s;
}

QStringList documentos(const CFornecedores& f)
{
    QStringList s;
    for (const CFacturas& d : f.CCFacturas)
        s << d.Data + u' ' + d.Numero;
    return s;
}

Montante m(int64_t centimos) { return Montante::deCentimos(centimos); }

// Calls the base SetUp before inserting the shared rows. The tests rely on what the chart holds:
// all the levels above 01.01.01.010101.A, but none above 02.01.01.020202.B.
class CarregaRubricasTeste : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        for (const auto& [codigo, titulo] : std::vector<std::pair<QString, QString>>{
                 {"01", "Capítulo"},
                 {"01.01", "Divisão"},
                 {"01.01.01", "Subdivisão"},
                 {"01.01.01.010101", "Económica 1"},
                 {"01.01.01.010101.A", "Alínea A"},
                 {"01.01.01.010102", "Económica 2"},
                 {"01.01.01.010102.A", "Alínea 2A"},
                 {"02.01.01.020202.B", "Outra"}})
            rubrica(codigo, titulo);
        Sql::executa(*db, "INSERT INTO tabpostal (codigo, descricao) VALUES ('9500-100', 'PONTA DELGADA')");
        // The three suppliers cover different cases: a known postal code and an account with outer
        // blanks, an unknown postal code with no account, and one with the helper's defaults.
        fornecedor("00000001", "Alfa", "9500-100", "  0035 0001  ", "CGD", true);
        fornecedor("00000002", "Beta", "9999-999", "", "BES");
        fornecedor("00000003", "Gama");
    }
};

} // namespace

TEST_F(CarregaRubricasTeste, PaisDeCadaRubricaSoAcimaDaPrimeiraQueOsCobre)
{
    // Inserted ahead of 010101.A, yet expected second, because the tree follows the heading codes
    // and not the order of the lines.
    linha({"0000000001", "01.01.01.010102.A", "00000001", "2026-03-01", "F2", 1000});
    linha({"0000000001", "01.01.01.010101.A", "00000001", "2026-03-02", "F1", 2000});
    linha({"0000000001", "02.01.01.020202.B", "00000001", "2026-03-03", "F3", 3000});
    const CCRubricas arvore = CarregaRubricas(*db, "0000000001");
    ASSERT_EQ(arvore.Count(), 3);
    EXPECT_EQ(arvore.Item(1).Conta, "01.01.01.010101.A");
    EXPECT_EQ(arvore.Item(1).Titulo, "Alínea A");
    EXPECT_EQ(subContas(arvore.Item(1)), (QStringList{"01 Capítulo", "01.01 Divisão", "01.01.01 Subdivisão",
                                                      "01.01.01.010101 Económica 1"}));
    // Its parents 01, 01.01 and 01.01.01 were already listed above the first heading, so just the
    // level that is new remains.
    EXPECT_EQ(subContas(arvore.Item(2)), (QStringList{"01.01.01.010102 Económica 2"}));
    // Leading parts the chart lacks add nothing.
    EXPECT_EQ(subContas(arvore.Item(3)), QStringList{});
    EXPECT_EQ(arvore.TotalRubrica(3), m(3000));
}

TEST_F(CarregaRubricasTeste, FornecedoresDocumentosSinaisEDadosDoFornecedor)
{
    // Beta's earliest document on the first heading is older than Alfa's;
    // Alfa also has a line on a second heading, with its own documents.
    linha({"0000000002", "01.01.01.010101.A", "00000001", "2026-03-10", "10", 10000, "+", 1000});
    // Amounts are stored positive and the sign is kept apart. "-" turns both the value and the
    // discount negative on loading, giving -5000 and -500.
    linha({"0000000002", "01.01.01.010101.A", "00000001", "2026-03-10", "9", 5000, "-", 500});
    // The final 1 makes the document appear as "Portaria" in place of its stored number, 99.
    linha({"0000000002", "01.01.01.010101.A", "00000001", "2026-03-10", "99", 700, "N", 0, 1});
    linha({"0000000002", "01.01.01.010101.A", "00000002", "2026-03-05", "B1", 2000});
    linha({"0000000002", "01.01.01.010102.A", "00000001", "2026-01-02", "A9", 300});
    // Other sheets stay out.
    linha({"0000000003", "01.01.01.010101.A", "00000003", "2026-01-01", "X", 99});

    const CCRubricas arvore = CarregaRubricas(*db, "0000000002");
    ASSERT_EQ(arvore.Count(), 2);
    const CRubricas& r1 = arvore.Item(1);
    // Beta leads with 2026-03-05 against Alfa's 2026-03-10. Alfa's document of 2026-01-02 belongs
    // to the other heading and must not move it up here.
    EXPECT_EQ(fornecedores(r1), (QStringList{"00000002", "00000001"}));
    const CFornecedores& alfa = r1.CCFornecedores.Item(2);
    EXPECT_EQ(documentos(alfa), (QStringList{"2026-03-10 10", "2026-03-10 9", "2026-03-10 Portaria"}));
    EXPECT_EQ(alfa.FacturaAntiga, "2026-03-10");
    EXPECT_EQ(alfa.Nome, "Alfa");
    EXPECT_EQ(alfa.Morada, "Rua de Alfa");
    EXPECT_EQ(alfa.Localidade, "Terra de Alfa");
    // The description is joined to the code when the postal table has it; otherwise the code
    // stands alone, as for Beta below.
    EXPECT_EQ(alfa.CodPost, "9500-100 PONTA DELGADA");
    // Outer blanks are trimmed and the inner one stays, then a slash and the bank follow. With no
    // account the slash is still there, hence "/BES".
    EXPECT_EQ(alfa.Nib, "0035 0001/CGD");
    EXPECT_EQ(alfa.Contrib, "500000001");
    EXPECT_TRUE(alfa.Interno);

    const CFacturas& menos = alfa.CCFacturas.Item(2);
    EXPECT_EQ(menos.Valor, m(-5000));
    EXPECT_EQ(menos.ValDesc, m(-500));
    EXPECT_TRUE(menos.TemDescontos);
    const CFacturas& neutro = alfa.CCFacturas.Item(3);
    EXPECT_EQ(neutro.Valor, m(700)); // "N" counts +1 here
    EXPECT_FALSE(neutro.TemDescontos);
    EXPECT_EQ(neutro.ValDesc, Montante());

    const CFornecedores& beta = r1.CCFornecedores.Item(1);
    EXPECT_EQ(beta.CodPost, "9999-999"); // not in the postal codes
    EXPECT_EQ(beta.Nib, "/BES");
    EXPECT_FALSE(beta.Interno);

    // The same supplier under the second heading, with that heading's document only.
    const CRubricas& r2 = arvore.Item(2);
    ASSERT_EQ(r2.CCFornecedores.Count(), 1);
    EXPECT_EQ(documentos(r2.CCFornecedores.Item(1)), (QStringList{"2026-01-02 A9"}));
    EXPECT_EQ(r2.CCFornecedores.Item(1).FacturaAntiga, "2026-01-02");

    // Alfa gives 9000, -4500 and 700, and Beta 2000, so the heading totals 7200 cents net of
    // discounts.
    EXPECT_EQ(arvore.TotalRubrica(1), m(10000 - 1000 - 5000 + 500 + 700 + 2000));
    EXPECT_EQ(arvore.TotalDescontos(), m(1000 - 500));
}

TEST_F(CarregaRubricasTeste, EmpateNaDataFicaPelaOrdemDasLinhasNaRubrica)
{
    // All three dates are equal and the lines go in as 3, 1, 2. Ordering ties by code, name or
    // document number would give 1, 2, 3 instead.
    linha({"0000000004", "01.01.01.010101.A", "00000003", "2026-03-01", "G", 100});
    linha({"0000000004", "01.01.01.010101.A", "00000001", "2026-03-01", "A", 100});
    linha({"0000000004", "01.01.01.010101.A", "00000002", "2026-03-01", "B", 100});
    const CCRubricas arvore = CarregaRubricas(*db, "0000000004");
    ASSERT_EQ(arvore.Count(), 1);
    EXPECT_EQ(fornecedores(arvore.Item(1)), (QStringList{"00000003", "00000001", "00000002"}));
}

TEST_F(CarregaRubricasTeste, LinhasSemRubricaNoPlanoOuSemFornecedorEntramNaArvore)
{
    // Inserted first but expected at position 2, since 09 sorts after 01.
    linha({"0000000005", "09.09.09.090909.Z", "00000001", "2026-03-01", "P1", 4000});
    linha({"0000000005", "01.01.01.010101.A", "00000077", "2026-03-02", "X1", 1500, "+", 100});
    const CCRubricas arvore = CarregaRubricas(*db, "0000000005");
    ASSERT_EQ(arvore.Count(), 2);

    // A heading the chart lacks: an empty title, and its line counts.
    EXPECT_EQ(arvore.Item(2).Conta, "09.09.09.090909.Z");
    EXPECT_EQ(arvore.Item(2).Titulo, "");
    EXPECT_EQ(arvore.TotalRubrica(2), m(4000));

    // A supplier the file lacks keeps the line's code, so its document is there.
    ASSERT_EQ(arvore.Item(1).CCFornecedores.Count(), 1);
    const CFornecedores& f = arvore.Item(1).CCFornecedores.Item(1);
    EXPECT_EQ(f.Codigo, "00000077");
    EXPECT_EQ(f.Nome, "");
    // Empty, without even the slash that a known supplier with no account gets.
    EXPECT_EQ(f.Nib, "");
    EXPECT_EQ(f.CodPost, "");
    EXPECT_FALSE(f.Interno);
    EXPECT_EQ(documentos(f), (QStringList{"2026-03-02 X1"}));
    // The unknown supplier's line still counts, net of its discount: 1500 - 100 = 1400.
    EXPECT_EQ(arvore.TotalRubrica(1), m(1400));
    EXPECT_EQ(arvore.TotalDescontos(), m(100));
}

TEST_F(CarregaRubricasTeste, FolhaSemLinhasDaArvoreVazia)
{
    // A sheet number that no line carries gives an empty tree and not an error.
    EXPECT_EQ(CarregaRubricas(*db, "0000000099").Count(), 0);
}
