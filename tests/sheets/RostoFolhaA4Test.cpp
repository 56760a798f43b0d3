/*
 * Checks the printed cover of a payment sheet by comparing the texts, rules and logo of the drawn
 * document, and in two tests the words of its exported PDF, with positions and fonts written out
 * by hand. The helpers build the expected lists in drawing order; the fixture stores the
 * configuration, opens the print window and draws the cover on that window's printer. A typical
 * test inserts lines into movfolha, calls imprime and reads the returned document, which the next
 * imprime call draws anew. The last test bypasses the window and the stored lines and fills a
 * RostoFolha by hand, to reach very large amounts.
 */
#include "FolhasTeste.h"
#include "Formulario.h"
#include "QtGTest.h"

#include "controls/EDiv.h"
#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"
#include "sheets/AssinaturasFolha.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/ui/ImpressaoFolhaA4.h"
#include "sheets/ui/ImpressaoRosto.h"
#include "sheets/ui/ModeloRosto.h"
#include "sheets/ui/WImpFolha.h"

#include <QCheckBox>
#include <QDir>
#include <QStandardPaths>

#include <limits>
#include <memory>
#include <variant>

using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

namespace {

const QString Arial = QStringLiteral("arial");
const QString Courier = QStringLiteral("courier new");
const FonteTexto A12N{Arial, 12, true};
const FonteTexto A10N{Arial, 10, true};
const FonteTexto A10{Arial, 10};
const FonteTexto A9{Arial, 9};
// Same size as A9 but with the face name capitalised. The signature part of the cover with
// withholdings is expected in this spelling, that of the plain cover in A9, so the two constants
// must not be merged.
const FonteTexto AA9{QStringLiteral("Arial"), 9};
const FonteTexto C10{Courier, 10};
const FonteTexto C10N{Courier, 10, true};
const FonteTexto C9{Courier, 9};
const FonteTexto C9N{Courier, 9, true};
const FonteTexto C6{Courier, 6};

const QString Assinatura = QStringLiteral("O _______________________");
const QString Interessados = QStringLiteral("aos interessados constantes desta folha .");
// The place is also the last text SetUp passes to AssinaturasFolha; change both together.
const QString LocalData = QStringLiteral("Ponta Delgada , em _____ de _______________ de 2026");
// Default sheet number of both linhaFolha and imprime, so that the lines a test inserts are the
// ones it prints. The expected "Folha n.º" line spells the same ten digits out.
const QString Folha = QStringLiteral("0000000007");

// Appends the parts one after the other without sorting, because the expected lists follow drawing
// order: a text drawn earlier stands earlier even when its y is lower on the page.
std::vector<Texto> junta(std::initializer_list<std::vector<Texto>> partes)
{
    std::vector<Texto> r;
    for (const auto& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// The header block and the control boxes, the same on both covers.
std::vector<Texto> cabecalhoECaixas()
{
    // The five centred lines are the CAB1 to CAB5 values SetUp stores, 5 mm apart from y 23, and
    // the number after "Contribuinte N.º" is its contribuinte value. For centred texts the x is
    // the middle of the text, here 98.5, and not its left edge.
    return {
        {"REGIÃO AUTÓNOMA DOS AÇORES", A12N, 98.5, 23, Alinha::Centro},
        {"Vice-Presidência do Governo", A12N, 98.5, 28, Alinha::Centro},
        {"Direcção Regional do Orçamento e Tesouro", A10N, 98.5, 33, Alinha::Centro},
        {"Delegação de Contabilidade Pública", A10N, 98.5, 38, Alinha::Centro},
        {"de Ponta Delgada", A10N, 98.5, 43, Alinha::Centro},
        {"Contribuinte N.º 600084779", A10N, 20, 53},
        {"Autorização nº", A10N, 130, 53},
        {"Folha nº ", A10N, 20, 63},
        {"Conferida e Verificada", A10, 20, 78},
        {"em ....../....../..........", A10, 22, 85},
    };
}

// The payment paragraph and the words of 1.234,56, in two lines. The
// paragraph's words are set one blank apart: the blank that ends the
// configured text and the one before the amount print as one.
std::vector<Texto> ordemDePagamento()
{
    // The asterisks fill the last words line to 53 characters: "e Seis Centimos" has 15, so 38
    // follow. The line before it is spread with extra blanks to 55. The payees line comes one 5 mm
    // step below the last words line, here at 92.
    return {
        {"Pague o tesoureiro em 1.234,56", C9, 80, 68},
        {"Mil  Duzentos  e  Trinta  e  Quatro  Euros  e Cinquenta", C9N, 80, 82},
        {"e Seis Centimos" + QString(38, u'*'), C9N, 80, 87},
        {Interessados, C9, 80, 92},
    };
}

std::vector<Texto> notasERodape()
{
    // "Processado por computador" is the DescRodapeRosto value from SetUp; the other texts are
    // expected even when that column is Null. These y positions are the same on both covers.
    return {
        {"(a) Código e designação (Presidência do Governo, Secretaria Regional)", C6, 0, 244},
        {"(b) Código e designação do Serviço processador", C6, 0, 247},
        {"(c) Designação da despesa que respeita a folha ;pagamento a fornecedores , material ou pagamento de "
         "serviços e diversos encargos",
         C6, 0, 250},
        {"Processado por computador", C9, 0, 255},
        {"MOD. F - 4", C9, 0, 258},
    };
}

// One heading row at y: its five level texts and its amount.
std::vector<Texto> linhaRubrica(double y, const std::array<QString, 5>& niveis, const QString& valor)
{
    // Left edges of the five level columns, shared by both covers and by the continuation page;
    // only y differs between them. The amount's 185 is a right edge, so longer amounts grow
    // towards the level texts.
    const double x[] = {0, 22, 39, 59, 93};
    std::vector<Texto> r;
    for (std::size_t i = 0; i < niveis.size(); ++i)
        r.push_back({niveis[i], C10, x[i], y});
    r.push_back({valor, C10N, 185, y, Alinha::Direita});
    return r;
}

std::vector<Regra> regras(std::initializer_list<std::array<double, 3>> xxy)
{
    // Takes {x1, x2, y} and uses y for both ends, so it can only describe horizontal rules: {157,
    // 177, 54} becomes a rule from (157, 54) to (177, 54), with 0.1 in the last field.
    std::vector<Regra> r;
    for (const auto& [x1, x2, y] : xxy)
        r.push_back({x1, y, x2, y, 0.1});
    return r;
}

// The cover drawn on the print window's job, opened as the A4 driver opens it.
class RostoFolhaA4 : public FolhasTeste {
protected:
    // The base fixture runs first because the statements below need its database. The symbols and
    // grouping give amounts the form 1.234,56 that the expected texts use. The final assertion is
    // fatal, so a window that does not open ends the test before its body runs.
    void SetUp() override
    {
        FolhasTeste::SetUp();
        entraComo("01", "SUPERVISOR");
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        ConfDescCap = "Cap";
        ConfDescDiv = "Div";
        ConfDescSubdiv = "Subdiv";
        ConfDescCodigo = "Código";
        ConfDescAlinea = "Ali";
        AssinaturasFolha{"Rui Responsável", "", "", "Ponta Delgada"}.grava(*db);
        // There is no WHERE, so every row of configura gets these texts. They are read when the
        // cover is printed and not when the window opens: a test can change them after SetUp and
        // find the change on its cover.
        Sql::executa(*db,
                     "UPDATE configura SET CAB1 = ?, CAB2 = ?, CAB3 = ?, CAB4 = ?, CAB5 = ?, contribuinte = ?, "
                     "DescPagRosto = ?, DescRodapeRosto = ?",
                     {"REGIÃO AUTÓNOMA DOS AÇORES", "Vice-Presidência do Governo",
                      "Direcção Regional do Orçamento e Tesouro", "Delegação de Contabilidade Pública",
                      "de Ponta Delgada", "600084779", "Pague o tesoureiro em ", "Processado por computador"});
        janela.reset(WImpFolha::abre());
        ASSERT_NE(janela, nullptr);
        // Full codes are the starting state for the tests; the one about the shortened code
        // unticks the box before it prints.
        janela->ImpContaC->setChecked(true);
    }

    void TearDown() override
    {
        // The window is destroyed before the base fixture takes down what it set up. GoogleTest
        // also calls TearDown after a fatal failure in SetUp, and then reset on an empty pointer
        // does nothing.
        janela.reset();
        FolhasTeste::TearDown();
    }

    // A line of the sheet; amounts in cents.
    void linhaFolha(const QString& conta, const QString& afecta, int64_t valor, int64_t descv = 0, int descc = 0,
                    const QString& folha = Folha)
    {
        // Both amounts go through Montante::deCentimos, so 100000 is stored as 1000.00. With the
        // defaults the line carries a withholding of 0, which does not count as one. A withholding
        // can be added without changing a heading's amount by passing 0 as valor.
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, conta, fornecedor, afecta, valor, descv, descc, natureza) "
                     "VALUES (?, ?, '00000001', ?, ?, ?, ?, 'F')",
                     {folha, conta, afecta, Montante::deCentimos(valor).paraBD(),
                      Montante::deCentimos(descv).paraBD(), descc});
    }

    // Three headings, first met in another order; the first line's heading is
    // a capital expense.
    void folhaExemplo()
    {
        // The UPDATE sets DESPESA in the whole chart, which is where "DESPESAS DE CAPITAL" comes
        // from. Per heading the lines give 1000.00 - 100.00 = 900.00 for the first code, 234.56
        // for the one ending in B, and 0.00 for the one ending in C, since "N" neither adds nor
        // subtracts.
        rubrica("01.02.03.010101.A", "Equipamento");
        Sql::executa(*db, "UPDATE plano SET DESPESA = 'CA'");
        linhaFolha("01.02.03.010101.A", "+", 100000);
        linhaFolha("01.01.01.010101.B", "+", 23456);
        linhaFolha("01.02.03.010101.A", "-", 10000);
        linhaFolha("01.01.01.010101.C", "N", 5000);
    }

    // Prints the cover and returns a reference to the document held by the window's printer. Init
    // starts a new job, so take what is needed from one document before calling this again, and do
    // not keep the reference after the window is gone.
    const DocumentoImpressao& imprime(Montante total, const QString& meses = QStringLiteral("Março"),
                                      const QString& folha = Folha)
    {
        // Page numbers are turned off before the job starts, as they would add texts that the
        // exact lists do not have.
        cPrinter& prt = janela->PrtFolha();
        prt.setPrintPageNumbers(false);
        // A non-fatal check, because GoogleTest's ASSERT macros need a function that returns void.
        EXPECT_EQ(prt.Init(nullptr, "Folha de Pagamentos a Fornecedores", 0, "S", 0, ControloImpressao::PapelA4), 0);
        prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
        // The options are taken from the window on each call, so a box that a test ticks or
        // unticks after SetUp takes effect. The total goes into leValores as an argument,
        // independent of the stored lines.
        const OpcoesImpressaoFolha opcoes = janela->opcoesImpressao();
        const ValoresFolhaImpressa valores = janela->leValores(folha, total, meses, {}, true, false);
        ImpressaoFolhaA4(prt, opcoes, valores, 10, 10).RostoFolhaA4();
        return prt.VSPrinter()->documento();
    }

    // Pages count from 1, the cover. The result is a separate list, so it stays usable after the
    // document is printed again.
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina = 1)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }

    // The argument is in cents: euros(123456) is 1.234,56.
    static Montante euros(int64_t centimos) { return Montante::deCentimos(centimos); }

    // Owns the window that WImpFolha::abre hands over, and with it the printer whose document
    // imprime returns.
    std::unique_ptr<WImpFolha> janela;
};

} // namespace

// Every element of the plain cover at its place, in its font, in drawing
// order; the rows sorted by code, "TOTAL" with the caller's total.
TEST_F(RostoFolhaA4, CapaSemDescontos)
{
    folhaExemplo();
    // The total differs on purpose from the sum of the rows, 234,56 + 0,00 + 900,00 = 1.134,56, so
    // a cover that added up its rows would fail here.
    const DocumentoImpressao& doc = imprime(euros(123456));
    // Fatal, because the checks below read page 1 and describe a cover that fits on it.
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(210, 297));
    // Rows start at y 175 and go down 4 mm each, so three rows take 175, 179 and 183 and the total
    // comes one step later, at 187. The heading ending in C keeps its row although its amount is
    // 0,00.
    const std::vector<Texto> esperados = junta({
        cabecalhoECaixas(),
        ordemDePagamento(),
        {
            {Assinatura, A9, 20, 103},
            {LocalData, A9, 90, 113},
            {"Verificado o cabimento", A9, 25, 128},
            {"O Chefe da Delegação", A9, 120, 133},
            {Assinatura, A9, 20, 138},
            {"Ano Económico de 2026", A10, 0, 158},
            {"Mês(es) de Março", A10N, 130, 158},
            {"Folha n.º 0000000007 ,para pagamento de despesas - DESPESAS DE CAPITAL", A10N, 0, 163},
        },
        linhaRubrica(175, {"Cap 01", "Div 01", "Subdiv 01", "Código 010101", "Ali B"}, "234,56"),
        linhaRubrica(179, {"Cap 01", "Div 01", "Subdiv 01", "Código 010101", "Ali C"}, "0,00"),
        linhaRubrica(183, {"Cap 01", "Div 02", "Subdiv 03", "Código 010101", "Ali A"}, "900,00"),
        {{"TOTAL", C10N, 135, 187}, {"1.234,56", C10N, 185, 187, Alinha::Direita}},
        notasERodape(),
    });
    EXPECT_TRUE(Formulario::iguais(textos(doc), esperados));
    // The pair at 234 and 236 closes the area of the rows. It stays there however few rows are
    // printed, so the last possible total has to stand above 234.
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob),
                                   regras({{157, 177, 54},
                                           {37, 57, 64},
                                           {10, 70, 115},
                                           {10, 70, 150},
                                           {90, 190, 150},
                                           {0, 190, 153},
                                           {0, 190, 167},
                                           {0, 190, 234},
                                           {0, 190, 236},
                                           {0, 190, 251}})));

    // The logo at 32 x 12 mm, from y 5, between the paper's edge and the
    // first header line.
    std::vector<QRectF> imagens;
    // Page items are variants; get_if gives null for the other kinds, so only images are
    // collected.
    for (const ItemPagina& item : doc.pagina(1).itens)
        if (const auto* i = std::get_if<ImagemItem>(&item))
            imagens.push_back(i->rect);
    // Fatal, since the lines below index the first image.
    ASSERT_EQ(imagens.size(), 1u);
    // Only the left edge is reduced by the job's margin; the top is compared as it stands.
    // QRectF's bottom is top plus height, so 17 together with the top at 5 also checks the 12 mm
    // of height.
    EXPECT_NEAR(imagens[0].left() - Formulario::MargemEsquerdaJob, 88, 0.01);
    EXPECT_NEAR(imagens[0].top(), 5, 0.01);
    EXPECT_NEAR(imagens[0].width(), 32, 0.01);
    EXPECT_NEAR(imagens[0].bottom(), 17, 0.01);
}

// "Imprime Conta Completa" unticked: the chapter is left out and the digits
// move one level under the labels; empty header lines leave the others in
// place; an amount of three word lines moves the payees line down.
TEST_F(RostoFolhaA4, ContaCurtaCabecalhoVazioETresLinhasDeExtenso)
{
    // Must come before imprime, which reads the box. For the code 01.02.03.010101.A the row then
    // shows "Cap 02", "Div 03" and an empty "Subdiv " where the full form shows 01, 02 and 03.
    janela->ImpContaC->setChecked(false);
    Sql::executa(*db, "UPDATE configura SET CAB3 = NULL, DescRodapeRosto = NULL");
    // In cents: 123.456.789,01, large enough for its words to need all three lines.
    linhaFolha("01.02.03.010101.A", "+", 12345678901);
    const DocumentoImpressao& doc = imprime(euros(12345678901));
    const auto vistos = textos(doc);
    // The range from 170 to 200 holds just the table: the sheet line at 163 and the closing rules
    // lie outside it. One row at 175 puts the total at 179.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(vistos, 170, 200),
                                   junta({linhaRubrica(175, {"Cap 02", "Div 03", "Subdiv ", "Código 010101", "Ali A"},
                                                "123.456.789,01"),
                                          {{"TOTAL", C10N, 135, 179},
                                           {"123.456.789,01", C10N, 185, 179, Alinha::Direita}}})));
    // The third header line would stand at y 33, inside this range, so the exact comparison proves
    // it is absent while the fourth and fifth keep 38 and 43.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(vistos, 30, 45),
                                   {{"Delegação de Contabilidade Pública", A10N, 98.5, 38, Alinha::Centro},
                                    {"de Ponta Delgada", A10N, 98.5, 43, Alinha::Centro}}));
    // The words take 82, 87 and 92, which moves the payees line from 92 to 97. The text at 85
    // belongs to the control boxes and comes first because those are drawn before the payment
    // order. "Nove Euros e Um Centimo" has 23 characters, so 30 asterisks bring it to 53.
    EXPECT_TRUE(Formulario::iguais(
        Formulario::entre(vistos, 81, 100),
        {{"em ....../....../..........", A10, 22, 85},
         {"Cento    e    Vinte   e  Tres  Milhões  Quatrocentos  e", C9N, 80, 82},
         {"Cinquenta    e    Seis   Mil  Setecentos  e  Oitenta  e", C9N, 80, 87},
         {"Nove Euros e Um Centimo" + QString(30, u'*'), C9N, 80, 92},
         {Interessados, C9, 80, 97}}));
    // Nothing at the footer's place; the model stays.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(vistos, 252, 260), {{"MOD. F - 4", C9, 0, 258}}));
}

// Every element of the cover with withholdings: the signature part and the
// sheet line moved up, "Ilíquido" and the withholdings block, the closing
// rules moved down, the payment order still of the gross amount.
TEST_F(RostoFolhaA4, CapaComDescontos)
{
    folhaExemplo();
    // These two lines have a valor of 0, so the headings keep their amounts and only the
    // withholdings change. Kind 4 is inserted before kind 1, while the cover is expected to list
    // kind 1 first.
    linhaFolha("01.01.01.010101.B", "+", 0, 1000, 4);
    linhaFolha("01.01.01.010101.B", "+", 0, 2345, 1);
    const DocumentoImpressao& doc = imprime(euros(123456));
    ASSERT_EQ(doc.numeroPaginas(), 1);
    // Rows start at 160 here and the gross line follows 5 mm after the last one: 168 + 5 = 173.
    // The withholdings block has a fixed start at 205, whatever the number of rows. The figures
    // are 23,45 + 10,00 = 33,45 and 1.234,56 - 33,45 = 1.201,11.
    const std::vector<Texto> esperados = junta({
        cabecalhoECaixas(),
        ordemDePagamento(),
        {
            {Assinatura, AA9, 20, 98},
            {LocalData, AA9, 90, 108},
            {"Verificado o cabimento", AA9, 25, 122},
            {"O Chefe da Delegação", AA9, 120, 122},
            {Assinatura, AA9, 20, 129},
            {"Ano Económico de 2026", A10, 0, 147},
            {"Mês(es) de Março", A10N, 130, 147},
            {"Folha n.º 0000000007 ,para pagamento de despesas - DESPESAS DE CAPITAL", A10N, 0, 152},
        },
        linhaRubrica(160, {"Cap 01", "Div 01", "Subdiv 01", "Código 010101", "Ali B"}, "234,56"),
        linhaRubrica(164, {"Cap 01", "Div 01", "Subdiv 01", "Código 010101", "Ali C"}, "0,00"),
        linhaRubrica(168, {"Cap 01", "Div 02", "Subdiv 03", "Código 010101", "Ali A"}, "900,00"),
        {
            {"Ilíquido", C10N, 135, 173},
            {"1.234,56", C10N, 185, 173, Alinha::Direita},
            {"Descontos:", C10, 20, 205},
            {"Caixa Geral de Aposentações", C10, 20, 210},
            {"23,45", C10, 185, 210, Alinha::Direita},
            {"Imposto de Rendimento de Pessoas Singulares", C10, 20, 214},
            {"10,00", C10, 185, 214, Alinha::Direita},
            {"Tot. Descontos", C10N, 120, 220},
            {"33,45", C10N, 185, 220, Alinha::Direita},
            {"LÍQUIDO", C10N, 135, 225},
            {"1.201,11", C10N, 185, 225, Alinha::Direita},
        },
        notasERodape(),
    });
    EXPECT_TRUE(Formulario::iguais(textos(doc), esperados));
    // The closing pair stands at 237 and 239 here, 3 mm lower than on the plain cover. With all
    // four kinds "LÍQUIDO" comes at 233, still above it.
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob),
                                   regras({{157, 177, 54},
                                           {37, 57, 64},
                                           {10, 70, 110},
                                           {10, 70, 138},
                                           {90, 190, 138},
                                           {0, 190, 155},
                                           {0, 190, 237},
                                           {0, 190, 239},
                                           {0, 190, 251}})));
}

// The withholdings block for the kinds the sheet's lines leave.
TEST_F(RostoFolhaA4, BlocoDeDescontos)
{
    // One extra line of the sheet. Only "+" and "-" in afecta count, and descc selects the caption
    // when it is from 1 to 4.
    struct LinhaDesconto {
        const char* afecta;
        int64_t descv; // ten-thousandths
        int descc;
    };
    struct Caso {
        const char* nome;
        std::vector<LinhaDesconto> linhas;
        // Texts expected between y 200 and 240, in drawing order.
        std::vector<Texto> bloco;
    };
    const QString total = QStringLiteral("1.000,00");
    // With n kinds shown, "Tot. Descontos" stands at 212 + 4n and "LÍQUIDO" 5 mm below it: one
    // kind gives 216 and 221, four give 228 and 233, none gives 212 and 217. In "anulam-se" kind 2
    // sums to 0, "N" has no sign and 6 is not a kind, yet the block is still printed with 0,00. In
    // the last case 101250 is 10.125 and prints as 10,13; less 1,00 that leaves 9,13.
    const std::vector<Caso> casos = {
        {"só o tipo 4",
         {{"+", 5000000, 4}},
         {{"Descontos:", C10, 20, 205},
          {"Imposto de Rendimento de Pessoas Singulares", C10, 20, 210},
          {"500,00", C10, 185, 210, Alinha::Direita},
          {"Tot. Descontos", C10N, 120, 216},
          {"500,00", C10N, 185, 216, Alinha::Direita},
          {"LÍQUIDO", C10N, 135, 221},
          {"500,00", C10N, 185, 221, Alinha::Direita}}},
        {"quatro tipos",
         {{"+", 40000, 4}, {"+", 30000, 3}, {"+", 10000, 1}, {"+", 20000, 2}, {"+", 10000, 1}},
         {{"Descontos:", C10, 20, 205},
          {"Caixa Geral de Aposentações", C10, 20, 210},
          {"2,00", C10, 185, 210, Alinha::Direita},
          {"Caixa de Previdência", C10, 20, 214},
          {"2,00", C10, 185, 214, Alinha::Direita},
          {"Depósito de Garantia e Cauções", C10, 20, 218},
          {"3,00", C10, 185, 218, Alinha::Direita},
          {"Imposto de Rendimento de Pessoas Singulares", C10, 20, 222},
          {"4,00", C10, 185, 222, Alinha::Direita},
          {"Tot. Descontos", C10N, 120, 228},
          {"11,00", C10N, 185, 228, Alinha::Direita},
          {"LÍQUIDO", C10N, 135, 233},
          {"989,00", C10N, 185, 233, Alinha::Direita}}},
        {"anulam-se",
         {{"+", 50000, 2}, {"-", 50000, 2}, {"N", 50000, 1}, {"+", 50000, 6}},
         {{"Descontos:", C10, 20, 205},
          {"Tot. Descontos", C10N, 120, 212},
          {"0,00", C10N, 185, 212, Alinha::Direita},
          {"LÍQUIDO", C10N, 135, 217},
          {total, C10N, 185, 217, Alinha::Direita}}},
        {"arredondado ao cêntimo",
         {{"+", 101250, 3}, {"-", 10000, 1}},
         {{"Descontos:", C10, 20, 205},
          {"Caixa Geral de Aposentações", C10, 20, 210},
          {"-1,00", C10, 185, 210, Alinha::Direita},
          {"Depósito de Garantia e Cauções", C10, 20, 214},
          {"10,13", C10, 185, 214, Alinha::Direita},
          {"Tot. Descontos", C10N, 120, 220},
          {"9,13", C10N, 185, 220, Alinha::Direita},
          {"LÍQUIDO", C10N, 135, 225},
          {"990,87", C10N, 185, 225, Alinha::Direita}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The database lasts for the whole test, so the previous case's lines are removed and the
        // gross line of 1.000,00 is inserted again.
        Sql::executa(*db, "DELETE FROM movfolha");
        linhaFolha("01.01.01.010101.A", "+", 100000);
        // Inserted directly and not through linhaFolha, which takes whole cents and could not
        // store the 10.125 of the rounding case.
        for (const LinhaDesconto& l : c.linhas)
            Sql::executa(*db,
                         "INSERT INTO movfolha (numfolha, conta, afecta, valor, descv, descc) "
                         "VALUES (?, '01.01.01.010101.A', ?, 0, ?, ?)",
                         {Folha, l.afecta, Montante::deBruto(l.descv).paraBD(), l.descc});
        const DocumentoImpressao& doc = imprime(euros(100000));
        const auto vistos = textos(doc);
        // One heading row at 160 puts the gross line at 165. It remains 1.000,00 in every case,
        // because the extra lines have a valor of 0.
        EXPECT_TRUE(Formulario::contem(vistos,
                                       {{"Ilíquido", C10N, 135, 165}, {total, C10N, 185, 165, Alinha::Direita}}));
        // The lower limit of 200 leaves out the heading row and the gross line, and the upper one
        // of 240 the notes that start at 244.
        EXPECT_TRUE(Formulario::iguais(Formulario::entre(vistos, 200, 240), c.bloco));
        // The payment order keeps the gross amount.
        EXPECT_TRUE(Formulario::contem(vistos, {{"Pague o tesoureiro em 1.000,00", C9, 80, 68}}));
    }
}

// Rows past the cover's room go on to a new page from the first row's y,
// followed there by the total line: 14 rows on the plain cover, 10 with
// withholdings.
TEST_F(RostoFolhaA4, RubricasQueNaoCabem)
{
    // Sixteen headings of 1,00 each, with codes from 010101 to 010116. The number is padded to two
    // digits so that sorting the codes as text gives the numeric order.
    for (int n = 1; n <= 16; ++n)
        linhaFolha(QStringLiteral("01.01.01.0101%1.A").arg(n, 2, 10, QChar(u'0')), "+", 100);
    {
        const DocumentoImpressao& doc = imprime(euros(1600));
        ASSERT_EQ(doc.numeroPaginas(), 2);
        // The fourteenth row is at 175 + 13 x 4 = 227. Nothing may follow it in the table area,
        // not even a total of the page, while the notes at the foot are still drawn on the cover.
        const auto capa = textos(doc, 1);
        EXPECT_TRUE(Formulario::contem(capa, {{"Código 010101", C10, 59, 175}, {"Código 010114", C10, 59, 227}}));
        EXPECT_TRUE(Formulario::entre(capa, 228, 240).empty());
        EXPECT_TRUE(Formulario::contem(capa, {{"MOD. F - 4", C9, 0, 258}}));
        // An exact comparison: the continuation page holds the two remaining rows and the total,
        // with no header, payment order or notes.
        EXPECT_TRUE(Formulario::iguais(
            textos(doc, 2),
            junta({linhaRubrica(175, {"Cap 01", "Div 01", "Subdiv 01", "Código 010115", "Ali A"}, "1,00"),
                   linhaRubrica(179, {"Cap 01", "Div 01", "Subdiv 01", "Código 010116", "Ali A"}, "1,00"),
                   {{"TOTAL", C10N, 135, 183}, {"16,00", C10N, 185, 183, Alinha::Direita}}})));
    }

    // 11 rows with withholdings: the eleventh and the block on the next page.
    Sql::executa(*db, "DELETE FROM movfolha WHERE conta > '01.01.01.010111.A'");
    // Puts a withholding of 1,00 on the first heading, which selects the other cover without
    // adding a row: the gross stays 11,00 and the net is 10,00.
    linhaFolha("01.01.01.010101.A", "+", 0, 100, 2);
    const DocumentoImpressao& doc = imprime(euros(1100));
    ASSERT_EQ(doc.numeroPaginas(), 2);
    const auto capa = textos(doc, 1);
    // The tenth row is at 160 + 9 x 4 = 196. An eleventh at 200 would put "Ilíquido" at 205, the
    // very y of "Descontos:", so it has to move to the next page.
    EXPECT_TRUE(Formulario::contem(capa, {{"Código 010110", C10, 59, 196}}));
    EXPECT_TRUE(Formulario::entre(capa, 197, 240).empty());
    // The row restarts at 160, but the block keeps its fixed place from 205 on the new page too,
    // although only one row stands above it.
    EXPECT_TRUE(Formulario::iguais(
        textos(doc, 2),
        junta({linhaRubrica(160, {"Cap 01", "Div 01", "Subdiv 01", "Código 010111", "Ali A"}, "1,00"),
               {{"Ilíquido", C10N, 135, 165},
                {"11,00", C10N, 185, 165, Alinha::Direita},
                {"Descontos:", C10, 20, 205},
                {"Caixa de Previdência", C10, 20, 210},
                {"1,00", C10, 185, 210, Alinha::Direita},
                {"Tot. Descontos", C10N, 120, 216},
                {"1,00", C10N, 185, 216, Alinha::Direita},
                {"LÍQUIDO", C10N, 135, 221},
                {"10,00", C10N, 185, 221, Alinha::Direita}}})));
}

// 14 rows fit the plain cover with its "TOTAL" above the closing rules, and
// 10 the cover with withholdings with "Ilíquido" above "Descontos:".
TEST_F(RostoFolhaA4, RubricasQueCabemAte)
{
    // Fourteen rows end at 227 and leave "TOTAL" at 231, just above the closing rule at 234. This
    // is the largest number that stays on one page.
    for (int n = 1; n <= 14; ++n)
        linhaFolha(QStringLiteral("01.01.01.0101%1.A").arg(n, 2, 10, QChar(u'0')), "+", 100);
    {
        const DocumentoImpressao& doc = imprime(euros(1400));
        ASSERT_EQ(doc.numeroPaginas(), 1);
        EXPECT_TRUE(Formulario::contem(textos(doc), {{"Código 010114", C10, 59, 227}, {"TOTAL", C10N, 135, 231}}));
    }
    // Codes are compared as text, which works because they have the same length and zero padding;
    // 010101 to 010110 remain, ten headings.
    Sql::executa(*db, "DELETE FROM movfolha WHERE conta > '01.01.01.010110.A'");
    linhaFolha("01.01.01.010101.A", "+", 0, 100, 2);
    const DocumentoImpressao& doc = imprime(euros(1000));
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_TRUE(Formulario::contem(textos(doc), {{"Código 010110", C10, 59, 196}, {"Ilíquido", C10N, 135, 201}}));
}

// The exported PDF puts the cover's texts where the form has them, read as a
// reviewer reads it with pdftotext -bbox.
TEST_F(RostoFolhaA4, PosicoesNoPdf)
{
    folhaExemplo();
    // A single kind of 10,00, so "LÍQUIDO" is expected at 221 with 1.234,56 - 10,00 = 1.224,56.
    linhaFolha("01.01.01.010101.B", "+", 0, 1000, 4);
    const DocumentoImpressao& doc = imprime(euros(123456));
    const QString pdf = QDir(pasta()).filePath("rosto.pdf");
    // The export is checked before looking for pdftotext, so this much is tested even on a machine
    // without the tool.
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    // findExecutable returns an empty string when the program is not found. The test is then
    // reported as skipped, not failed, and ends here.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    // Fatal, because the result is dereferenced in the next check.
    ASSERT_TRUE(palavras);
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras,
                                        {{"REGIÃO AUTÓNOMA DOS AÇORES", A12N, 98.5, 23, Alinha::Centro},
                                         {"de Ponta Delgada", A10N, 98.5, 43, Alinha::Centro},
                                         {"Contribuinte N.º 600084779", A10N, 20, 53},
                                         {"Autorização nº", A10N, 130, 53},
                                         {"em ....../....../..........", A10, 22, 85},
                                         {"Pague o tesoureiro em 1.234,56", C9, 80, 68},
                                         {"e Seis Centimos" + QString(38, u'*'), C9N, 80, 87},
                                         {LocalData, AA9, 90, 108},
                                         {"O Chefe da Delegação", AA9, 120, 122},
                                         {"Folha n.º 0000000007 ,para pagamento de despesas - DESPESAS DE CAPITAL",
                                          A10N, 0, 152},
                                         {"Código 010101", C10, 59, 168},
                                         {"900,00", C10N, 185, 168, Alinha::Direita},
                                         {"Ilíquido", C10N, 135, 173},
                                         {"Imposto de Rendimento de Pessoas Singulares", C10, 20, 210},
                                         {"LÍQUIDO", C10N, 135, 221},
                                         {"1.224,56", C10N, 185, 221, Alinha::Direita},
                                         {"MOD. F - 4", C9, 0, 258}},
                                        Formulario::Margens{6, 0}));
}

// Large amounts, up to the largest a field takes, read apart on the exported
// PDF in every layout of the cover (A4 and the A3 half, with and without
// withholdings): the heading's, the total's, a withholding kind's, "Tot.
// Descontos"'s and "LÍQUIDO"'s, each a word of its own where a smaller one
// ends, clear of its caption.
TEST_F(RostoFolhaA4, ValoresLargosLegiveisNoPdf)
{
    // One layout to print: its model, and the orientation and paper handed to Init. In the table
    // below A4 goes with orientation 0 and A3 with 1.
    struct Layout {
        const char* nome;
        const ModeloRosto& modelo;
        int orientacao;
        int papel;
    };
    const Layout layouts[] = {
        {"A4", ModeloRosto::A4(), 0, ControloImpressao::PapelA4},
        {"A4 com descontos", ModeloRosto::A4ComDescontos(), 0, ControloImpressao::PapelA4},
        {"A3", ModeloRosto::A3(), 1, ControloImpressao::PapelA3},
        {"A3 com descontos", ModeloRosto::A3ComDescontos(), 1, ControloImpressao::PapelA3},
    };
    // The raw value counts ten-thousandths, so this is 922.337.203.685.477,58 once shown with two
    // decimals. Negating it cannot overflow, since the int64_t range reaches one further below
    // zero; the negative adds the width of the sign.
    const Montante maior = Montante::deBruto(std::numeric_limits<int64_t>::max());
    const ConfiguraFolha configura = ConfiguraFolha::le(*db);
    for (const Layout& l : layouts) {
        for (const Montante valor : {Montante::deUnidades(1000000000), *Montante::deTexto("99999999999.99"), maior,
                                     -maior}) {
            // With withholdings: once of the amount (the net is 0), once of
            // nothing (the net is the amount).
            for (const bool descontado : {true, false}) {
                // The plain layouts have no withholdings, so a second pass would print the same
                // cover again. They run once, with descontado true, and the condition below keeps
                // their withholdings empty.
                if (!l.modelo.comDescontos && !descontado)
                    continue;
                // The text looked for in the PDF.
                const QString texto = Diversos.FDNum(valor, 2);
                SCOPED_TRACE(std::string(l.nome) + " " + texto.toStdString() + (descontado ? " descontado" : ""));
                RostoFolha v;
                v.rubricas = {{"01.01.01.010101.A", valor}};
                // Kind 4 has the longest of the four captions, so it leaves the least room for the
                // amount. Kind and total are set together because this RostoFolha is filled by
                // hand and not read by RostoFolha::le.
                if (l.modelo.comDescontos && descontado) {
                    v.descontos = {{4, valor}};
                    v.totalDescontos = valor;
                }
                // A new printer for each pass, so no earlier cover can be in the document; the
                // reference taken from it below is used only within the pass.
                cPrinter prt;
                prt.setPrintPageNumbers(false);
                ASSERT_EQ(prt.Init(nullptr, "Folha", 0, "S", l.orientacao, l.papel), 0);
                ImpressaoRosto(prt, false).imprime(l.modelo, v, configura, Folha, valor, "Março", true);
                const DocumentoImpressao& doc = prt.VSPrinter()->documento();
                ASSERT_EQ(doc.numeroPaginas(), 1);
                const QString pdf = QDir(pasta()).filePath("rosto.pdf");
                ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
                if (QStandardPaths::findExecutable("pdftotext").isEmpty())
                    GTEST_SKIP() << "pdftotext não está instalado";
                const auto palavras = Formulario::palavrasPdf(pdf, 1);
                ASSERT_TRUE(palavras);
                // The heading and the total; the kind and "Tot. Descontos",
                // or "LÍQUIDO".
                const std::size_t quantos = !l.modelo.comDescontos ? 2 : descontado ? 4 : 3;
                EXPECT_TRUE(Formulario::valorAParte(doc, 1, *palavras, Formulario::MargensJob, texto, quantos));
            }
        }
    }
}
