#include "SalariosTeste.h"

#include "core/ErroBD.h"
#include "salaries/FolhaSalarios.h"
#include "salaries/PesquisaFolhasSalarios.h"

using namespace FolhaSalarios;

namespace {

class FolhaSalariosTeste : public SalariosTeste {};

} // namespace

TEST_F(FolhaSalariosTeste, PropostaDeNumero)
{
    EXPECT_EQ(propostaNumero(*db), "0000000001");
    // Supplier-sheet lines carry no salary-sheet number.
    Sql::executa(*db, "INSERT INTO movfolha (numfolha, natureza) VALUES ('0000000090', 'F')");
    EXPECT_EQ(propostaNumero(*db), "0000000001");
    linhaFolha("0000000041", euros("1"));
    linhaFolha("0000000007", euros("1"));
    EXPECT_EQ(propostaNumero(*db), "0000000042");
    linhaFolha("9999999999", euros("1"));
    EXPECT_THROW(propostaNumero(*db), ErroBD);

    EXPECT_EQ(preencheNumero(" 7 "), "0000000007");
    EXPECT_EQ(preencheNumero(""), "0000000000");
    EXPECT_EQ(preencheNumero("123456789012"), "123456789012");
    EXPECT_EQ(numeroApos("0000000041"), "0000000042");
}

// The sheet's list line and the pick list's line, each of its exact width.
TEST_F(FolhaSalariosTeste, TextosDasListas)
{
    const QString l = textoLinha({1, "2026-03-05", euros("1234.5"), "", ""});
    EXPECT_EQ(l, "05-03-2026" + QString(8, ' ') + QString(10, ' ') + "1.234,50");
    EXPECT_EQ(l.size(), 36);
    const QString p = PesquisaFolhasSalarios::texto({"0000000003", "2026-03-31", euros("-70")});
    EXPECT_EQ(p, "0000000003" + QString(12, ' ') + "31-03-2026" + QString(5, ' ') + QString(12, ' ') + "-70,00");
    EXPECT_EQ(p.size(), 55);
}

// The budget is asked for the new posting plus the lines on its own heading
// and cost centre, codes compared trimmed and without case.
TEST_F(FolhaSalariosTeste, MontanteDoOrcamento)
{
    const std::vector<Linha> linhas{{1, "", euros("1000"), "01.01.01.010102.A", "CC1"},
                                    {2, "", euros("300"), "01.01.01.010101.a ", "cc1"},
                                    {3, "", euros("40"), "01.01.01.010101.A", "CC2"}};
    const struct {
        const char* rubrica;
        const char* centro;
        const char* esperado;
    } casos[] = {{"01.01.01.010101.A", "CC1", "550"},
                 {"01.01.01.010101.A", "CC2", "290"},
                 {"01.01.01.010102.A", "CC1", "1250"},
                 {"01.01.01.010103.A", "CC1", "250"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rubrica + std::string(" ") + c.centro);
        EXPECT_EQ(montanteOrcamento(linhas, {9, "", euros("250"), c.rubrica, c.centro}), euros(c.esperado));
    }
    EXPECT_EQ(total(linhas), euros("1340"));
    EXPECT_TRUE(contemplado(linhas, 2));
    EXPECT_FALSE(contemplado(linhas, 9));
}

// A closed sheet is found by its number, dated by the line found and listed
// from its postings by date.
TEST_F(FolhaSalariosTeste, ProcuraFolhaFechada)
{
    EXPECT_FALSE(procura(*db, "0000000005"));
    linhaFolha("0000000005", euros("10"), "2026-04-30");
    const qint64 b = lancamento("2026-04-03", euros("7"), "01.01.01.010102.A", "CC2", "P");
    const qint64 a = lancamento("2026-04-01", euros("3"), "01.01.01.010101.A", "CC1", "P");
    lancamento("2026-04-02", euros("5"), "01.01.01.010101.A", "CC1", "A");
    Sql::executa(*db, "UPDATE movfor SET folhanum = '0000000005' WHERE situacao = 'P'");
    const auto f = procura(*db, " 0000000005");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->data, "2026-04-30");
    ASSERT_EQ(f->linhas.size(), 2u);
    EXPECT_EQ(f->linhas[0].record, a);
    EXPECT_EQ(f->linhas[1].record, b);
    EXPECT_EQ(f->linhas[1].valor, euros("7"));
    EXPECT_EQ(f->linhas[1].rubrica, "01.01.01.010102.A");
    EXPECT_EQ(f->linhas[1].centroCusto, "CC2");
}

// One entry per salary sheet in number order, dated by its first line, with
// its total; a zero sheet and supplier sheets are not offered.
TEST_F(FolhaSalariosTeste, FolhasDaPesquisa)
{
    linhaFolha("0000000009", euros("5"), "2026-05-31");
    linhaFolha("0000000002", euros("10"), "2026-02-28");
    linhaFolha("0000000002", euros("2.5"), "2026-03-01");
    linhaFolha("0000000004", euros("10"));
    linhaFolha("0000000004", euros("-10"));
    Sql::executa(*db, "INSERT INTO movfolha (numfolha, natureza, valor) VALUES ('0000000001', 'F', 10000)");
    const auto f = PesquisaFolhasSalarios::folhas(*db);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].numero, "0000000002");
    EXPECT_EQ(f[0].data, "2026-02-28");
    EXPECT_EQ(f[0].total, euros("12.5"));
    EXPECT_EQ(f[1].numero, "0000000009");
}
