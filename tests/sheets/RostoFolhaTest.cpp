/*
 * Checks the figures behind the sheet's cover, without printing: the sorting of the heading rows,
 * the reading of rows, expense title and withholdings from the database, the amount in words and
 * the level texts of a code. The database tests insert lines into movfolha through one fixture,
 * read the sheet with RostoFolha::le and compare whole vectors, so both content and order count.
 * The other tests need no database, but they set or read global variables such as
 * LinhasJustificadas and the level labels, and therefore assign them before each use.
 */
#include "FolhasTeste.h"
#include "QtGTest.h"

#include "core/MainMod.h"
#include "sheets/RostoFolha.h"

#include <initializer_list>
#include <vector>

namespace {

using Rubrica = RostoFolha::Rubrica;
using Desconto = RostoFolha::Desconto;

// Takes cents, while linhaRosto takes ten-thousandths: a line of 500000 is compared with
// euros(5000), both 50.00.
Montante euros(int64_t centimos) { return Montante::deCentimos(centimos); }

// A sheet's lines with their withholdings, amounts in ten-thousandths.
class RostoFolhaLe : public FolhasTeste {
protected:
    // Without a descc the empty QVariant is bound, which leaves the kind Null, whereas descv is
    // written as the number 0.
    void linhaRosto(const QString& folha, const QString& conta, const QString& afecta, int64_t valor,
                    int64_t descv = 0, QVariant descc = {})
    {
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, conta, fornecedor, afecta, valor, descv, descc, natureza) "
                     "VALUES (?, ?, '00000001', ?, ?, ?, ?, 'F')",
                     {folha, conta, afecta, Montante::deBruto(valor).paraBD(), Montante::deBruto(descv).paraBD(),
                      descc});
    }
};

} // namespace

// How a failed comparison shows the rows.
void PrintTo(const RostoFolha::Rubrica& r, std::ostream* os)
{
    *os << r.conta.toStdString() << " " << r.valor.paraDouble();
}
// Both overloads stand outside the unnamed namespace because GoogleTest finds PrintTo by
// argument-dependent lookup, which searches the namespace of the type and does not follow the
// unnamed one. The conversion to double serves only the failure message.
void PrintTo(const RostoFolha::Desconto& d, std::ostream* os)
{
    *os << "tipo " << d.tipo << " " << d.valor.paraDouble();
}

// Exchange-sort order: by character code, equal codes never exchanged.
TEST(OrdenaARub, OrdemDosCodigos)
{
    struct Caso {
        const char* nome;
        std::vector<Rubrica> entrada;
        std::vector<Rubrica> esperado;
    };
    // The amounts act as marks that tell equal codes apart: in the third case 02 with 1 must still
    // precede 02 with 3. Character codes put "." before digits, digits before capitals and
    // capitals before small letters, and a code that is a prefix of another, or empty, comes
    // first.
    const std::vector<Caso> casos = {
        {"vazia", {}, {}},
        {"exemplo",
         {{"01.02.01.020101.A", euros(1)}, {"01.01.01.010101.B", euros(2)}, {"01.01.01.010101.A", euros(3)}},
         {{"01.01.01.010101.A", euros(3)}, {"01.01.01.010101.B", euros(2)}, {"01.02.01.020101.A", euros(1)}}},
        {"iguais mantêm a ordem",
         {{"02", euros(1)}, {"01", euros(2)}, {"02", euros(3)}, {"01", euros(4)}},
         {{"01", euros(2)}, {"01", euros(4)}, {"02", euros(1)}, {"02", euros(3)}}},
        {"ponto, algarismos, maiúsculas, minúsculas",
         {{"a", euros(1)}, {"B", euros(2)}, {"1", euros(3)}, {".", euros(4)}, {"A", euros(5)}},
         {{".", euros(4)}, {"1", euros(3)}, {"A", euros(5)}, {"B", euros(2)}, {"a", euros(1)}}},
        {"prefixo antes do código mais comprido",
         {{"01.01.01.010101.A", euros(1)}, {"01.01.01.010101", euros(2)}, {"", euros(3)}},
         {{"", euros(3)}, {"01.01.01.010101", euros(2)}, {"01.01.01.010101.A", euros(1)}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A copy, because OrdenaARub sorts the vector it is given in place and the table is const.
        std::vector<Rubrica> r = c.entrada;
        RostoFolha::OrdenaARub(r);
        EXPECT_EQ(r, c.esperado);
    }
}

// The rows group exact codes, sign each line by its afecta and come out
// sorted; the expense title follows the first line's heading.
TEST_F(RostoFolhaLe, LinhasPorRubricaETituloDaDespesa)
{
    // Only this heading is put in the chart by the test. The other codes still get their rows; the
    // chart matters for the title alone.
    rubrica("01.02.01.020101.A", "Primeira");
    linhaRosto("0000000001", "01.02.01.020101.A", "+", 1000000);
    linhaRosto("0000000001", "01.01.01.010101.B", "+", 500000);
    // Subtracts from the row of the first line: 100.00 - 30.00 = 70.00, the euros(7000) expected
    // below.
    linhaRosto("0000000001", "01.02.01.020101.A", "-", 300000);
    // Adds nothing, but its code still gets a row, with an amount of zero.
    linhaRosto("0000000001", "01.01.01.010101.A", "N", 200000);
    linhaRosto("0000000001", "01.01.01.010101.a", "+", 50000);
    linhaRosto("0000000001", "01.01.01.010101.B", " +", 70000); // not exactly "+": counts nothing
    // Belongs to another sheet and must not reach the 50.00 of the same code in sheet 1.
    linhaRosto("0000000002", "01.01.01.010101.B", "+", 990000);

    // The codes ending in A and a are separate rows, as grouping is case-sensitive, and the small
    // letter sorts after B.
    const std::vector<Rubrica> esperado = {{"01.01.01.010101.A", {}},
                                           {"01.01.01.010101.B", euros(5000)},
                                           {"01.01.01.010101.a", euros(500)},
                                           {"01.02.01.020101.A", euros(7000)}};
    struct Caso {
        QVariant despesa;
        const char* titulo;
    };
    // The expense type is matched exactly: "co" in small letters, an unknown type and Null all
    // give an empty title.
    const std::vector<Caso> casos = {{"CO", "DESPESAS CORRENTES"}, {"CA", "DESPESAS DE CAPITAL"},
                                     {"PL", "DESPESAS DO PLANO"},  {"co", ""},
                                     {"XX", ""},                   {QVariant(), ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.despesa.toString().toStdString());
        Sql::executa(*db, "UPDATE plano SET DESPESA = ?", {c.despesa});
        const RostoFolha r = RostoFolha::le(*db, "0000000001");
        EXPECT_EQ(r.rubricas, esperado);
        EXPECT_EQ(r.tituloDespesa, c.titulo);
        EXPECT_TRUE(r.descontos.empty());
        EXPECT_EQ(r.totalDescontos, Montante());
    }

    // The first line's heading missing from the chart: no title at all.
    Sql::executa(*db, "UPDATE plano SET DESPESA = 'CO'");
    // The type was first set back to a valid one, so the empty title can only come from the
    // missing chart row.
    Sql::executa(*db, "DELETE FROM plano");
    EXPECT_EQ(RostoFolha::le(*db, "0000000001").tituloDespesa, "");
    // A sheet without lines.
    const RostoFolha vazia = RostoFolha::le(*db, "0000000009");
    EXPECT_TRUE(vazia.rubricas.empty());
    EXPECT_EQ(vazia.tituloDespesa, "");
}

// Withholdings summed per kind with the line's sign, kinds in order 1 to 4,
// each rounded to the cent before it is added to the total.
TEST_F(RostoFolhaLe, DescontosPorTipo)
{
    struct LinhaDesconto {
        const char* afecta;
        int64_t descv;
        QVariant descc;
    };
    struct Caso {
        const char* nome;
        std::vector<LinhaDesconto> linhas;
        std::vector<Desconto> descontos;
        Montante total;
    };
    // Lines of one kind are added before rounding: 101200 + 50 = 101250, which is 10.125 and
    // becomes 10.13, the half cent going up. For kind 1, 1049 is 0.1049 and becomes 0.10, so the
    // total is 10.23. A kind that sums to zero gets no entry, and kinds 5, 0 and Null count in
    // neither the list nor the total.
    const std::vector<Caso> casos = {
        {"um tipo", {{"+", 12300, 4}}, {{4, euros(123)}}, euros(123)},
        {"quatro tipos, por ordem",
         {{"+", 30000, 3}, {"+", 10000, 1}, {"+", 40000, 4}, {"+", 20000, 2}, {"+", 5000, 1}},
         {{1, euros(150)}, {2, euros(200)}, {3, euros(300)}, {4, euros(400)}},
         euros(1050)},
        {"anulam-se", {{"+", 50000, 2}, {"-", 50000, 2}}, {}, {}},
        {"sem sinal", {{"N", 50000, 1}}, {}, {}},
        {"fora dos tipos", {{"+", 50000, 5}, {"+", 50000, 0}, {"+", 50000, QVariant()}}, {}, {}},
        {"negativo", {{"-", 30000, 1}, {"+", 10000, 2}}, {{1, euros(-300)}, {2, euros(100)}}, euros(-200)},
        {"arredonda cada tipo",
         {{"+", 101200, 3}, {"+", 50, 3}, {"+", 1049, 1}},
         {{1, euros(10)}, {3, euros(1013)}},
         euros(1023)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM movfolha");
        // A first line without a withholding, so the sheet does not consist of withholding lines
        // alone.
        linhaRosto("0000000001", "01.01.01.010101.A", "+", 1000000);
        for (const LinhaDesconto& l : c.linhas)
            linhaRosto("0000000001", "01.01.01.010101.A", l.afecta, 10000, l.descv, l.descc);
        const RostoFolha r = RostoFolha::le(*db, "0000000001");
        EXPECT_EQ(r.descontos, c.descontos);
        EXPECT_EQ(r.totalDescontos, c.total);
        // True in every case, even where the list is empty: the test is whether some line has a
        // withholding, not whether their sum or kind leaves anything to show. Such a sheet gets
        // the cover with withholdings and a total of 0.
        EXPECT_TRUE(RostoFolha::temDescontos(*db, "0000000001"));
    }
}

// Any line with a withholding other than 0 gives the sheet the withholdings
// cover; Null and 0 are none.
TEST_F(RostoFolhaLe, TemDescontos)
{
    linhaRosto("0000000001", "01.01.01.010101.A", "+", 10000);
    Sql::executa(*db, "INSERT INTO movfolha (numfolha, conta, afecta, valor, descv) VALUES ('0000000001', 'x', '+', "
                      "10000, NULL)");
    // A withholding on another sheet, which must not change the answer for the first one.
    linhaRosto("0000000002", "01.01.01.010101.A", "+", 10000, 100, 1);
    EXPECT_FALSE(RostoFolha::temDescontos(*db, "0000000001"));
    // Kind 9 is outside 1 to 4, yet the line counts, because only descv decides.
    linhaRosto("0000000001", "01.01.01.010101.A", "+", 10000, 100, 9);
    EXPECT_TRUE(RostoFolha::temDescontos(*db, "0000000001"));
}

// The words lines: line 1 as it is, lines 2 and 3 filled with "*" to 53
// characters, nothing beyond; nothing at all when the amount cannot be
// spelled, whatever an earlier text left behind.
TEST(RostoFolhaExtenso, LinhasEAsteriscos)
{
    struct Caso {
        int64_t centimos;
        std::array<QString, 3> linhas;
    };
    // 373,21 takes 54 characters and stays on one line with single blanks and no asterisks. When
    // the words go on, the full lines are spread with blanks to 55 characters, and the last is
    // filled to 53: 36 characters and 17 asterisks for 23.456,78. One thousand million, positive
    // or negative, cannot be spelled and gives three empty lines.
    const std::vector<Caso> casos = {
        {100, {"Um Euro", "", ""}},
        {37321, {"Trezentos e Setenta e Tres Euros e Vinte e Um Centimos", "", ""}},
        {2345678,
         {"Vinte    e    Tres   Mil  Quatrocentos  e  Cinquenta  e",
          "Seis Euros e Setenta e Oito Centimos" + QString(17, u'*'), ""}},
        {12345678901,
         {"Cento    e    Vinte   e  Tres  Milhões  Quatrocentos  e",
          "Cinquenta    e    Seis   Mil  Setecentos  e  Oitenta  e", "Nove Euros e Um Centimo" + QString(30, u'*')}},
        {100000000000, {"", "", ""}},
        {-100000000000, {"", "", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.centimos);
        // Leftovers are put in the shared list before each call, so a result that took them over
        // would show "linha velha" in an amount that cannot be spelled.
        LinhasJustificadas = QStringList{"", "linha velha", "outra"};
        EXPECT_EQ(RostoFolha::linhasExtenso(euros(c.centimos)), c.linhas);
    }
    // The last case cannot be spelled, so this shows that the call also empties the shared list
    // and leaves nothing for the next reader.
    EXPECT_TRUE(LinhasJustificadas.isEmpty());
}

// A code's row texts, full and shortened, with the default labels; a short
// code keeps every label.
TEST(RostoFolhaConta, TextosDosNiveis)
{
    // The labels are global variables and this test has no fixture to set them, so it assigns them
    // itself.
    ConfDescCap = "Cap";
    ConfDescDiv = "Div";
    ConfDescSubdiv = "Subdiv";
    ConfDescCodigo = "Código";
    ConfDescAlinea = "Ali";
    using T = std::array<QString, 5>;
    // The parentheses around the expected array are needed: without them the preprocessor would
    // take the commas inside the braces as separators of macro arguments.
    EXPECT_EQ(RostoFolha::textosConta("01.02.03.010101.A", true),
              (T{"Cap 01", "Div 02", "Subdiv 03", "Código 010101", "Ali A"}));
    // Only the first three levels move: "Cap" takes the second part, "Div" the third and "Subdiv"
    // is left empty, while the last two labels keep their own parts.
    EXPECT_EQ(RostoFolha::textosConta("01.02.03.010101.A", false),
              (T{"Cap 02", "Div 03", "Subdiv ", "Código 010101", "Ali A"}));
    // Parts the code does not have leave the label with its trailing blank, so the result has five
    // texts in either form.
    EXPECT_EQ(RostoFolha::textosConta("01.02", true), (T{"Cap 01", "Div 02", "Subdiv ", "Código ", "Ali "}));
    EXPECT_EQ(RostoFolha::textosConta("01.02", false), (T{"Cap 02", "Div ", "Subdiv ", "Código ", "Ali "}));
}
