/*
 * Tests the printed requisition from the stored rows to the laid-out page and its exported PDF.
 * The fixture stores a configured body, a supplier and requisition 5; RequisicaoImpressa reads
 * them, ImpressaoRequisicao lays them out through a preview job of cPrinter, and the tests compare
 * the items of each page with the form's positions in millimetres. The blocks at the top and
 * bottom of the form are written once as expected texts and reused by the page tests. The VAT
 * summary and the account's segments are also tested without printing. The checks that read the
 * PDF's words need pdftotext and are skipped without it.
 */
#include "Formulario.h"
#include "RequisicoesTeste.h"
#include "RespostasDialogo.h"

#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"
#include "requisitions/RequisicaoImpressa.h"
#include "requisitions/ResumoIvaRequisicao.h"
#include "requisitions/ui/ImpressaoRequisicao.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

using namespace RequisicoesTeste;
using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Courier = QStringLiteral("Courier New");
const FonteTexto A12N{Arial, 12, true};
const FonteTexto A10N{Arial, 10, true};
const FonteTexto A10NI{Arial, 10, true, true};
const FonteTexto A8NI{Arial, 8, true, true};
const FonteTexto A10I{Arial, 10, false, true};
const FonteTexto A8I{Arial, 8, false, true};
const FonteTexto A8{Arial, 8};
const FonteTexto A6I{Arial, 6, false, true};
const FonteTexto C10{Courier, 10};
const FonteTexto C10N{Courier, 10, true};
const FonteTexto C10NI{Courier, 10, true, true};
const FonteTexto C8{Courier, 8};
const FonteTexto C8I{Courier, 8, false, true};
const FonteTexto C8NI{Courier, 8, true, true};
// Positions are compared as measured from the corner of the sheet, with no margin taken off.
const Formulario::Margens SemMargens{0, 0};

const QString Numero = QStringLiteral("0000000005");
// Five segments, all different, so that one printed in another's place is noticed.
const QString Rubrica = QStringLiteral("02.04.06.070809.AB");

// A line reduced to what the summary by rates needs: one piece, so that the unit price and the
// line's total are both the base.
LinhasRequisicao::Linha linhaIva(const char* taxa, const char* base, const char* iva)
{
    return {"1", "x", montante("1"), montante(base), montante(base), montante(taxa), montante(iva)};
}

// A requisition ready to be printed, without lines: each test adds its own. The printer is a
// member, so the document of the last imprime() stays readable through textos() and procura().
class ImpressaoReq : public AnoRequisicoes {
protected:
    void SetUp() override
    {
        AnoRequisicoes::SetUp();
        regionaisPortugueses();
        // These values come back in the expected pages: CAB1 to CAB5 head the form, three places
        // give a quantity of 1,500 and four a unit price of 10,0000. The blanks around " Vila Nova
        // " are there to be removed: the date line begins with "Vila Nova,".
        configura(*db, {{"CAB1", "Região Autónoma"},
                        {"CAB2", "Secretaria Regional"},
                        {"CAB3", "Direcção Regional"},
                        {"CAB4", "Serviço de Compras"},
                        {"CAB5", "Secção B"},
                        {"contribuinte", "600000001"},
                        {"local", " Vila Nova "},
                        {"DescRodapeRosto", "Impresso na casa"},
                        {"TipoArreIvaReq", 0},
                        {"arrviva", 2},
                        {"NumCasasQty", 3},
                        {"NumCasasPUnit", 4}});
        // The code that requisicao() uses when none is given; without this supplier the
        // requisition could not be read as ready to print.
        fornecedor(*db, "00000001", "Papelaria Central, Lda", "500100200", "CC1");
        requisicao(*db, {.numero = Numero, .data = "2026-03-05", .para = "Material de escritório"});
    }

    // n lines of one piece, 10.00 at 23% each, from order number `de`.
    void linhas(int n, int de = 1)
    {
        // The stored total of 10.00 is not 1.5 × 10.00 = 15.00. The page must print 10,00, which
        // shows that it takes the line's total as stored and does not work it out again.
        for (int i = de; i < de + n; ++i)
            linha(*db, {.numero = Numero, .numordem = i, .descricao = QString("Artigo %1").arg(i), .quantidade = "1.5",
                        .preco = "10", .totlin = "10", .taxa = "23", .iva = "2.3"});
    }

    // The last argument chooses how the account is split into segments; LinhaDaDataEClassificacao
    // shows both ways.
    RequisicaoImpressa le(int impContac = 1) { return RequisicaoImpressa::le(*db, Numero, "2026", impContac); }

    // The form laid out on a preview job, as the window opens it.
    const DocumentoImpressao& imprime(int copias = 1, bool comValores = true, int impContac = 1)
    {
        // Read again on each call, so that rows changed since the last print are seen. The result
        // is kept in the fixture, where it outlives the printing.
        lida = le(impContac);
        EXPECT_EQ(lida.estado, RequisicaoImpressa::Estado::Pronta);
        // The form prints its own "Página:" in the top block; a number added by the printer would
        // be a text too many in the tests that count them.
        prt.setPrintPageNumbers(false);
        // Must come before the form is laid out, and 0 is its answer on success. A later call
        // starts a new job, so page 1 is then that of the new one.
        EXPECT_EQ(prt.Init(nullptr, "Entrada de Requisições", 0, "S", 0, ControloImpressao::PapelA4, false), 0);
        ImpressaoRequisicao(prt, lida, "Maria Assina", "João Responsável").imprime(copias, comValores);
        return prt.VSPrinter()->documento();
    }
    std::vector<Texto> textos(int pagina = 1)
    {
        return Formulario::textos(prt.VSPrinter()->documento(), pagina, SemMargens);
    }
    // The texts of a page that are exactly this one.
    std::vector<Texto> procura(const QString& texto, int pagina = 1)
    {
        // Used mostly to show that a text is absent, or how many times it is there, which a test
        // that looks for expected texts cannot tell.
        std::vector<Texto> r;
        for (const Texto& t : textos(pagina))
            if (t.texto == texto)
                r.push_back(t);
        return r;
    }

    RequisicaoImpressa lida;
    cPrinter prt;
};

// The top block of a page, from the table of the form.
std::vector<Texto> cabecalho(const QString& via, int pagina)
{
    // Each entry is text, font, x, y and, where it is not the left, the alignment: 105 is the
    // middle of an A4 sheet 210 wide. The copy's label must stay at index 9, because
    // BlocosDoCabecalhoEDoRodape removes it by that position.
    return {
        {"Região Autónoma", A12N, 105, 27, Alinha::Centro},
        {"Secretaria Regional", A12N, 105, 32, Alinha::Centro},
        {"Direcção Regional", A10N, 105, 37, Alinha::Centro},
        {"Serviço de Compras", A10N, 105, 42, Alinha::Centro},
        {"Secção B", A10N, 105, 47, Alinha::Centro},
        {"Nº de Contribuinte", A10N, 40, 63},
        {"600000001", A10N, 50, 68},
        {"Ano de 2026", A10N, 150, 63},
        {"Req. N.º 0000000005", A10N, 142, 73},
        {via, C10NI, 152, 83},
        {"Requisita-se a ", C10, 20, 93},
        {"Papelaria Central, Lda", C10N, 53, 93},
        {"Para ", C10, 20, 103},
        {"Material de escritório", C10NI, 30, 103},
        {"Página: " + QString::number(pagina), C10NI, 165, 113},
        {"Ord.", A8NI, 23, 123},
        {"DESCRIÇÃO", A10NI, 60, 123},
        {"Qty.", A10NI, 111, 123},
        {"% Iva", A10NI, 125, 123},
        {"P.Unitário", A10NI, 157, 123, Alinha::Direita},
        {"TOTAL", A10NI, 187, 123, Alinha::Direita},
    };
}

// The bottom block laid out from f.
std::vector<Texto> rodape(double f, const QString& cap, const QString& codigo)
{
    // Each height is an offset from f. A full page uses f = 206, which puts the date line at 215
    // and the last line at 261.
    return {
        {"Vila Nova, em 5 de Março de 2026", A10I, 20, f + 9},
        {"Maria Assina", A10I, 110, f + 9},
        {QString(75, u'.'), A10I, 110, f + 16},
        {"LANÇADO", A8I, 50, f + 24},
        {cap, A8, 27, f + 30},
        {codigo, A8, 27, f + 35},
        {"n.º .................. do reg. diário FI. nº  ...........  do c/c", A8, 27, f + 40},
        {"AUTORIZADO", A8I, 118, f + 24},
        {"João Responsável", A8I, 107, f + 30},
        {QString(52, u'.'), A8I, 107, f + 35},
        {QString(52, u'.'), A8I, 107, f + 40},
        {"RECEBIDO", A8I, 165, f + 24},
        {"......../......../20.........", A8I, 162, f + 35},
        {QString(33, u'.'), A8I, 162, f + 40},
        {"Esta requisição deve ser devolvida ao Serviço requisitante com a factura e documentará com esta a "
         "despesa processada.",
         A8I, 20, f + 46},
        {"(a) Código e designação (Presidência do Governo, Secretaria Regional).", A6I, 20, f + 49},
        {"(b) Código e designação do Serviço.", A6I, 20, f + 52},
        {"Mod. R Q 1       Impresso na casa", A6I, 20, f + 55},
    };
}

// What a requisition without an account prints: the labels stay, with blanks where the segments
// would be.
const QString CapVazio = QStringLiteral("Cap. :     Div. :     Subd.: ");
const QString CodigoVazio = QStringLiteral("Código.:    Alínea.: ");

// Joins blocks into one list, so that a page can be described by its top block, its body and its
// bottom block.
std::vector<Texto> junta(std::initializer_list<std::vector<Texto>> partes)
{
    std::vector<Texto> r;
    for (const auto& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

} // namespace

TEST(ResumoIvaReq, TaxasPorOrdemCrescente)
{
    using ResumoIvaRequisicao::Taxa;
    struct Caso {
        const char* descricao;
        // In the second case 23% is left out because 10 - 10 = 0, and 6% because its base is -5;
        // 13% alone remains. A rate needs a base above zero to be shown, though the rate itself
        // may be 0.
        QList<LinhasRequisicao::Linha> linhas;
        QString modo;
        QList<Taxa> taxas;
        // Set when a fifth rate turns up. The sum stops there: the sixth line of that case, again
        // at 1%, is not added, so that rate keeps a base of 1 and not 2.
        bool maisDeQuatro = false;
    } casos[] = {
        {"três taxas, a de 0 com o seu iva 0",
         {linhaIva("23", "100", "23"), linhaIva("0", "40", "0"), linhaIva("16", "10", "1.6"),
          linhaIva("23", "50", "11.5")},
         "0",
         {{montante("0"), montante("40"), montante("0")}, {montante("16"), montante("10"), montante("1.6")},
          {montante("23"), montante("150"), montante("34.5")}}},
        {"base 0 ou negativa: sem linha",
         {linhaIva("23", "10", "2.3"), linhaIva("23", "-10", "-2.3"), linhaIva("6", "-5", "-0.3"),
          linhaIva("13", "1", "0.13")},
         "1",
         {{montante("13"), montante("1"), montante("0.13")}}},
        {"cinco taxas: só as linhas antes da quinta",
         {linhaIva("1", "1", "0.01"), linhaIva("2", "1", "0.02"), linhaIva("3", "1", "0.03"),
          linhaIva("4", "1", "0.04"), linhaIva("5", "1", "0.05"), linhaIva("1", "1", "0.01")},
         "0",
         {{montante("1"), montante("1"), montante("0.01")}, {montante("2"), montante("1"), montante("0.02")},
          {montante("3"), montante("1"), montante("0.03")}, {montante("4"), montante("1"), montante("0.04")}},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const ResumoIvaRequisicao::Resumo r = ResumoIvaRequisicao::calcula(c.linhas, c.modo);
        // Stops the case when the sizes differ, since the loop indexes both lists by the same
        // position.
        ASSERT_EQ(r.taxas.size(), c.taxas.size());
        for (qsizetype i = 0; i < r.taxas.size(); ++i) {
            EXPECT_EQ(r.taxas[i].taxa, c.taxas[i].taxa) << i;
            EXPECT_EQ(r.taxas[i].base, c.taxas[i].base) << i;
            EXPECT_EQ(r.taxas[i].iva, c.taxas[i].iva) << i;
        }
        EXPECT_EQ(r.maisDeQuatro, c.maisDeQuatro);
    }

    // Mixed: each line's VAT from quantity, price and rate, kept unrounded.
    const QList<LinhasRequisicao::Linha> mistas = {
        {"1", "", montante("2"), montante("1.25"), montante("2.5"), montante("23"), montante("0.58")},
        {"2", "", montante("1"), montante("0.05"), montante("0.05"), montante("23"), montante("0.01")}};
    const auto r = ResumoIvaRequisicao::calcula(mistas, "2");
    ASSERT_EQ(r.taxas.size(), 1);
    // 2 × 1.25 × 23% = 0.575 and 1 × 0.05 × 23% = 0.0115, together 0.5865. The VAT stored in the
    // lines would have given 0.58 + 0.01 = 0.59, so this tells the two ways apart.
    EXPECT_EQ(r.taxas[0].iva, montante("0.5865"));
}

TEST_F(ImpressaoReq, LinhaDaDataEClassificacao)
{
    // The day loses its leading zero and the month is written out in Portuguese.
    EXPECT_EQ(RequisicaoImpressa::dataPorExtenso("Vila Nova", "2006-03-05"), "Vila Nova, em 5 de Março de 2006");
    // An empty place leaves the comma that would have followed it.
    EXPECT_EQ(RequisicaoImpressa::dataPorExtenso("", "2026-12-31"), ", em 31 de Dezembro de 2026");

    // Stores a commitment for the requisition; its date decides whether it counts as the one of
    // the year being printed.
    auto compromisso = [this](const char* data, const char* rubrica) {
        Sql::executa(*db, "INSERT INTO movfor (tipo, numero, data, situacao, valor, rubrica) "
                          "VALUES ('RE', ?, ?, 'C', 100, ?)",
                     {Numero, data, rubrica});
    };
    // Stores a link to an account with no commitment behind it, as remains when the committed
    // amount has been used up.
    auto liga = [this](const char* rubrica) {
        Sql::executa(*db, "INSERT INTO ligacao (reqnum, rubrica) VALUES (?, ?)", {Numero, rubrica});
    };
    const std::array<QString, 5> vazios{};
    struct Caso {
        const char* descricao;
        std::function<void()> prepara;
        int impContac;
        // With ImpContac 1 the segments are taken as they stand: 02, 04, 06. With 0 the first is
        // dropped and the others move up, giving 04, 06 and an empty third. The last two, 070809
        // and AB, are the same in both.
        std::array<QString, 5> segmentos;
    } casos[] = {
        {"nunca cativada", [] {}, 1, vazios},
        {"a sua linha, ImpContac 1", [&] { compromisso("2026-03-05", Rubrica.toLatin1()); }, 1,
         {"02", "04", "06", "070809", "AB"}},
        {"a sua linha, outro ImpContac", [&] { compromisso("2026-03-05", Rubrica.toLatin1()); }, 0,
         {"04", "06", "", "070809", "AB"}},
        {"linha gasta: a primeira ligação",
         [&] {
             // Two links, so that the case shows which one is used: the first stored gives the
             // segments.
             liga("01.02.03.040506.C");
             liga("09.09.09.999999.Z");
         },
         1, {"01", "02", "03", "040506", "C"}},
        {"a linha de um ano anterior não é a sua", [&] { compromisso("2025-12-01", Rubrica.toLatin1()); }, 1, vazios},
        {"sem marca não há linha sua",
         [&] {
             // The commitment row is there and of the right year, but without the mark on the
             // requisition it is not taken as its own.
             Sql::executa(*db, "UPDATE movreq SET geroutipo = NULL");
             compromisso("2026-03-05", Rubrica.toLatin1());
         },
         1, vazios},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db, "DELETE FROM ligacao");
        // The mark is put back because the last case clears it, and the cases with a commitment or
        // a link expect it. The first case has the mark but neither row, and still gives five
        // empty segments.
        Sql::executa(*db, "UPDATE movreq SET geroutipo = 'RE'");
        c.prepara();
        EXPECT_EQ(le(c.impContac).segmentos, c.segmentos);
    }

    // Missing: the requisition (looked up as given), or its supplier.
    EXPECT_EQ(RequisicaoImpressa::le(*db, " 000000005", "2026", 1).estado,
              RequisicaoImpressa::Estado::SemRequisicao);
    // The requisition is found but its supplier is not: a state of its own, which still gives the
    // code that was looked for.
    Sql::executa(*db, "UPDATE movreq SET Fornecedor = '00000999'");
    const RequisicaoImpressa r = le();
    EXPECT_EQ(r.estado, RequisicaoImpressa::Estado::SemFornecedor);
    EXPECT_EQ(r.fornecedor, "00000999");
}

// One line: every text, rule and box of the page in the form's places.
TEST_F(ImpressaoReq, PaginaNoModelo)
{
    // One line of 10.00 with 2.30 of VAT, while the header's total is 123.00. The expected TOTAL
    // of 123,00 therefore shows that the total printed is the requisition's stored one, not the
    // sum of the lines.
    linhas(1);
    Sql::executa(*db, "INSERT INTO movfor (tipo, numero, data, situacao, valor, rubrica) "
                      "VALUES ('RE', ?, '2026-03-05', 'C', 100, ?)",
                 {Numero, Rubrica});
    // Without this mark the commitment above would not be found and the bottom block would have
    // empty segments.
    Sql::executa(*db, "UPDATE movreq SET geroutipo = 'RE'");
    const DocumentoImpressao& doc = imprime();
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(210, 297));
    const std::vector<Texto> esperados = junta({
        cabecalho("Original", 1),
        {
            {"1", C8I, 23, 132},
            {"Artigo 1", C8I, 32, 132},
            {"1,500", C8I, 120, 132, Alinha::Direita},
            {"23,00", C8I, 134, 132, Alinha::Direita},
            {"10,0000", C8I, 159, 132, Alinha::Direita},
            {"10,00", C8I, 189, 132, Alinha::Direita},
            {"I.V.A.", C8NI, 90, 193},
            {"23,00", C8I, 134, 193, Alinha::Direita},
            {"10,00", C8I, 159, 193, Alinha::Direita},
            {"2,30", C8I, 189, 193, Alinha::Direita},
            {"TOTAL", C8NI, 145, 208},
            {"123,00", C8NI, 189, 208, Alinha::Direita},
        },
        rodape(206, "Cap. : 02    Div. : 04    Subd.: 06", "Código.: 070809   Alínea.: AB"),
    });
    // This finds each expected text at its place; the count that follows then rules out texts that
    // the form should not have.
    EXPECT_TRUE(Formulario::contem(textos(), esperados));
    EXPECT_EQ(textos().size(), esperados.size());

    // The first two underline the supplier and the purpose, the third closes the row of column
    // titles.
    std::vector<Regra> regras = {{53, 95, 190, 95, 0.1}, {30, 105, 190, 105, 0.1}, {20, 125, 190, 125, 0.1}};
    // The left rules of the columns, from the top of the large box at 115 to its foot at 210.
    for (const double x : {30, 105, 121, 135, 160})
        regras.push_back({x, 115, x, 210, 0.1});
    // The short rule over the total, in the last column only.
    regras.push_back({160, 203, 190, 203, 0.1});
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, SemMargens), regras));

    std::vector<QRectF> caixas;
    std::vector<QRectF> imagens;
    // Boxes and images are collected in the order they were drawn; the comparison goes by
    // position, so a change in the drawing order fails here even if the page looks the same.
    for (const ItemPagina& item : doc.pagina(1).itens) {
        if (const auto* c = std::get_if<RectanguloItem>(&item))
            caixas.push_back(c->rect);
        if (const auto* i = std::get_if<ImagemItem>(&item))
            imagens.push_back(i->rect);
    }
    // Left, top, width and height. The large box ends at 115 + 95 = 210; the three below it start
    // 20 under the 206 from which the bottom block is laid out and hold its three groups of texts.
    const std::vector<QRectF> esperadas = {{20, 115, 170, 95}, {20, 226, 80, 21}, {105, 226, 45, 21},
                                           {155, 226, 35, 21}};
    ASSERT_EQ(caixas.size(), esperadas.size());
    for (std::size_t i = 0; i < caixas.size(); ++i) {
        EXPECT_NEAR(caixas[i].left(), esperadas[i].left(), 0.01) << i;
        EXPECT_NEAR(caixas[i].top(), esperadas[i].top(), 0.01) << i;
        EXPECT_NEAR(caixas[i].width(), esperadas[i].width(), 0.01) << i;
        EXPECT_NEAR(caixas[i].height(), esperadas[i].height(), 0.01) << i;
    }
    // The one image on the page. Its left, top and width are fixed by the form; its height is not
    // compared.
    ASSERT_EQ(imagens.size(), 1u);
    EXPECT_NEAR(imagens[0].left(), 93, 0.01);
    EXPECT_NEAR(imagens[0].top(), 10, 0.01);
    EXPECT_NEAR(imagens[0].width(), 32, 0.01);

    // The exported PDF agrees.
    const QString pdf = QDir(pasta()).filePath("requisicao.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    // Leaves the test here when the tool is not installed; what was checked above on the laid-out
    // page has already counted.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    // A sample from each part of the page, with different fonts and alignments, enough to show
    // that the PDF keeps the positions of the preview.
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras,
                                        {{"Região Autónoma", A12N, 105, 27, Alinha::Centro},
                                         {"Req. N.º 0000000005", A10N, 142, 73},
                                         {"Material de escritório", C10NI, 30, 103},
                                         {"TOTAL", A10NI, 187, 123, Alinha::Direita},
                                         {"10,0000", C8I, 159, 132, Alinha::Direita},
                                         {"Vila Nova, em 5 de Março de 2026", A10I, 20, 215},
                                         {"Mod. R Q 1       Impresso na casa", A6I, 20, 261}},
                                        SemMargens));
}

TEST_F(ImpressaoReq, BlocosDoCabecalhoEDoRodape)
{
    // An uncommitted requisition, so the bottom block at the end of this test has empty segments.
    const RequisicaoImpressa r = le(0);
    prt.setPrintPageNumbers(false);
    // The job is opened by hand, not through imprime(), because Header and Footer are called here
    // one at a time, with pages and copies of the test's choosing.
    ASSERT_EQ(prt.Init(nullptr, "Entrada de Requisições", 0, "S", 0, ControloImpressao::PapelA4, false), 0);
    prt.SetMargens(0, 0, 0, 0, 0, 0);
    ImpressaoRequisicao imp(prt, r, "Maria Assina", "João Responsável");
    // Copies 1 to 4 and one beyond; pages 1 and 12.
    const struct {
        // The copy's number chooses the label: 1 to 3 have a word, 4 prints an empty text and 5
        // prints no text at all.
        int vias;
        int pagina;
        QString rotulo; // "-": none printed
    } casos[] = {{1, 1, "Original"}, {2, 12, "Duplicado"}, {3, 1, "Triplicado"}, {4, 1, ""}, {5, 1, "-"}};
    // Counts the pages of the document, which is not the page number that Header is told to print:
    // the second case stands on page 2 and prints "Página: 12".
    int pagina = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vias);
        // Init has already opened the first page, so a new one is asked for only from the second
        // case on.
        if (pagina++ > 0) {
            prt.PNP();
            prt.SetMargens(0, 0, 0, 0, 0, 0);
        }
        imp.Header(c.pagina, c.vias);
        const std::vector<Texto> vistos = textos(pagina);
        std::vector<Texto> esperados = cabecalho(c.rotulo, c.pagina);
        if (c.rotulo == "-") {
            // Index 9 is the copy's label in cabecalho(). The count is compared as well, since
            // looking for the other texts would not notice a label printed by mistake.
            esperados.erase(esperados.begin() + 9);
            EXPECT_EQ(vistos.size(), esperados.size());
        }
        EXPECT_TRUE(Formulario::contem(vistos, esperados));
    }

    // The bottom block anywhere: from 100 it stands 106 mm higher; the
    // uncommitted requisition prints the labels alone.
    prt.PNP();
    prt.SetMargens(0, 0, 0, 0, 0, 0);
    imp.Footer(100);
    // After five cases the page just opened is the sixth, hence pagina + 1. Here the two lists
    // must be equal, as nothing but the bottom block is on the page.
    EXPECT_TRUE(Formulario::iguais(textos(pagina + 1), rodape(100, CapVazio, CodigoVazio)));
}

// Fifteen lines fill a page; the sixteenth goes over with the summary.
TEST_F(ImpressaoReq, QuebraDePagina)
{
    // Lines stand 4 mm apart from 132 on, so the fifteenth is at 132 + 14 × 4 = 188, the last
    // place on a page.
    linhas(16);
    const DocumentoImpressao& doc = imprime();
    ASSERT_EQ(doc.numeroPaginas(), 2);
    // The page that is continued has its bottom block too. The notice is in upright type here,
    // where the page breaks between two lines; in the middle of a description it is in C8I.
    EXPECT_TRUE(Formulario::contem(textos(1), {{"15", C8I, 23, 188},
                                               {"CONTINUA...........", C8, 40, 195},
                                               {"Página: 1", C10NI, 165, 113},
                                               {"Vila Nova, em 5 de Março de 2026", A10I, 20, 215}}));
    // The VAT summary waits for the last page, where it covers the lines of both: 16 × 10.00 =
    // 160,00 and 16 × 2.30 = 36,80.
    EXPECT_TRUE(procura("I.V.A.", 1).empty());
    EXPECT_TRUE(procura("16", 1).empty());
    EXPECT_TRUE(Formulario::contem(textos(2), junta({cabecalho("Original", 2),
                                                     {{"16", C8I, 23, 132},
                                                      {"Artigo 16", C8I, 32, 132},
                                                      {"I.V.A.", C8NI, 90, 193},
                                                      {"160,00", C8I, 159, 193, Alinha::Direita},
                                                      {"36,80", C8I, 189, 193, Alinha::Direita},
                                                      {"TOTAL", C8NI, 145, 208}},
                                                     rodape(206, CapVazio, CodigoVazio)})));
    EXPECT_TRUE(procura("CONTINUA...........", 2).empty());
}

// A long description takes several rows, of 40 characters at most, and the line's figures stand on
// its last row. This matters for the page break, which can fall between two rows of the same line.
TEST_F(ImpressaoReq, DescricoesEmPedacosDe40)
{
    // 100 characters, so rows of 40, 40 and 20 at 132, 136 and 140, with the total at 140. The
    // three letters show where each row begins.
    const QString cem = QString(40, u'a') + QString(40, u'b') + QString(20, u'c');
    linha(*db, {.numero = Numero, .numordem = 1, .descricao = cem});
    // A line break starts a new row before the 40 characters are reached, and the blanks after it
    // are dropped.
    linha(*db, {.numero = Numero, .numordem = 2, .descricao = "Dez letras\r\n  depois da quebra"});
    // A description of blanks alone still takes one row, with the order number and the figures at
    // 152.
    linha(*db, {.numero = Numero, .numordem = 3, .descricao = "   "});
    // Orders 4 to 11, one row each, from 156 to 184. They leave the single row at 188 for order
    // 12.
    linhas(8, 4);
    // Order 12 at 188 with two pieces: its second piece and figures go over.
    linha(*db, {.numero = Numero, .numordem = 12, .descricao = QString(40, u'x') + "fim"});
    imprime();
    EXPECT_TRUE(Formulario::contem(textos(1), {{QString(40, u'a'), C8I, 32, 132},
                                               {QString(40, u'b'), C8I, 32, 136},
                                               {QString(20, u'c'), C8I, 32, 140},
                                               {"100,00", C8I, 189, 140, Alinha::Direita},
                                               {"2", C8I, 23, 144},
                                               {"Dez letras", C8I, 32, 144},
                                               {"depois da quebra", C8I, 32, 148},
                                               {"3", C8I, 23, 152},
                                               {"100,00", C8I, 189, 152, Alinha::Direita},
                                               {"4", C8I, 23, 156},
                                               {"12", C8I, 23, 188},
                                               {QString(40, u'x'), C8I, 32, 188},
                                               {"CONTINUA...........", C8I, 40, 195}}));
    // The helper's default total is 100,00, while the lines of linhas() have 10,00. A fourth one
    // here would mean that order 12 printed its figures before its description ended.
    EXPECT_EQ(procura("100,00", 1).size(), 3u); // lines 1 to 3
    EXPECT_TRUE(Formulario::contem(textos(2), {{"Página: 2", C10NI, 165, 113},
                                               {"fim", C8I, 32, 132},
                                               {"100,00", C8I, 189, 132, Alinha::Direita}}));
}

// Three copies printed without values, from lines with five VAT rates: one more than the summary
// takes.
TEST_F(ImpressaoReq, SemValoresTresViasEMaisDeQuatroTaxas)
{
    linhas(1);
    // Rates 1 to 4, besides the 23 of the first line. The temporary byte array lives until the end
    // of the whole call, so the pointer taken from it is good for as long as linha() runs.
    for (int t = 1; t <= 4; ++t)
        linha(*db, {.numero = Numero, .numordem = 1 + t, .taxa = QByteArray::number(t).constData()});
    RespostasDialogo respostas;
    const DocumentoImpressao& doc = imprime(3, false);
    // The warning about too many rates comes once for each copy, even when the summary's figures
    // are not printed.
    EXPECT_EQ(respostas.textos(), QStringList(3, ResumoIvaRequisicao::MaisDeQuatroTaxas));
    // One page for each copy, and each numbered from 1 again, as the top blocks below expect.
    ASSERT_EQ(doc.numeroPaginas(), 3);
    const char* vias[] = {"Original", "Duplicado", "Triplicado"};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(Formulario::contem(textos(p), cabecalho(vias[p - 1], 1)));
        // Quantities and rates; no prices, totals, summary rows or TOTAL.
        const std::vector<Texto> corpo = Formulario::entre(textos(p), 128, 210);
        std::vector<QString> vistos;
        for (const Texto& t : corpo)
            vistos.push_back(t.texto);
        // The whole body in reading order, so anything extra would fail. Each line has its order,
        // description, quantity and rate; the summary keeps its "I.V.A." label with no rows beside
        // it.
        EXPECT_EQ(vistos, (std::vector<QString>{"1", "Artigo 1", "1,500", "23,00", "2", "Resmas de papel", "1,000",
                                                "1,00", "3", "Resmas de papel", "1,000", "2,00", "4",
                                                "Resmas de papel", "1,000", "3,00", "5", "Resmas de papel", "1,000",
                                                "4,00", "I.V.A."}));
    }
}

TEST_F(ImpressaoReq, IvaArredondadoComoConfigurado)
{
    struct Caso {
        int arrviva;
        const char* iva;
        QString impresso;
    } casos[] = {{0, "12.5", "13,00"}, {3, "12.3456", "12,35"}, {2, "12.345", "12,35"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arrviva);
        // The line of the case before must go, or its VAT would be added to this one's at the same
        // rate.
        Sql::executa(*db, "DELETE FROM linreq");
        Sql::executa(*db, "UPDATE configura SET arrviva = ?", {c.arrviva});
        linha(*db, {.numero = Numero, .totlin = "100", .taxa = "23", .iva = c.iva});
        // Prints again on the same printer; textos() then reads page 1 of this new job.
        imprime();
        EXPECT_TRUE(Formulario::contem(textos(), {{c.impresso, C8I, 189, 193, Alinha::Direita}}));
    }
}

// A large body's figures from a thousand million on read apart in the
// exported PDF, each a word of its own where a smaller one stands and clear of
// its column's left rule: the unit price (to four places) beside the VAT
// rate, the VAT summary's base beside its rate.
TEST_F(ImpressaoReq, ValoresLargosLegiveisNoPdf)
{
    linha(*db, {.numero = Numero, .numordem = 1, .descricao = "Obra", .quantidade = "1", .preco = "1000000000",
                .totlin = "1000000000", .taxa = "23", .iva = "230000000"});
    // The header is filled to match the line, 1000 million and 230 million of VAT, because the
    // total printed at 208 comes from the requisition and not from its lines.
    Sql::executa(*db, "UPDATE movreq SET Valor = ?, valoriva = ?, valtotal = ?",
                 {montante("1000000000").paraBD(), montante("230000000").paraBD(), montante("1230000000").paraBD()});
    const DocumentoImpressao& doc = imprime();
    const QString pdf = QDir(pasta()).filePath("requisicao.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras,
                                        {{"1,000", C8I, 120, 132, Alinha::Direita},
                                         {"23,00", C8I, 134, 132, Alinha::Direita},
                                         {"1.000.000.000,0000", C8I, 159, 132, Alinha::Direita},
                                         {"1.000.000.000,00", C8I, 189, 132, Alinha::Direita},
                                         {"23,00", C8I, 134, 193, Alinha::Direita},
                                         {"1.000.000.000,00", C8I, 159, 193, Alinha::Direita},
                                         {"230.000.000,00", C8I, 189, 193, Alinha::Direita},
                                         {"1.230.000.000,00", C8NI, 189, 208, Alinha::Direita}},
                                        SemMargens));

    // Each line's words, left to right, with the left rule of a figure's column.
    const struct {
        // The height of the line on the page. The three are the requisition's line, the VAT
        // summary and the total.
        double y;
        std::vector<std::pair<QString, double>> palavras; // rule 0: not a figure
    } linhasPdf[] = {
        {132,
         {{"1", 0}, {"Obra", 0}, {"1,000", 105}, {"23,00", 121}, {"1.000.000.000,0000", 135},
          {"1.000.000.000,00", 160}}},
        {193, {{"I.V.A.", 0}, {"23,00", 121}, {"1.000.000.000,00", 135}, {"230.000.000,00", 160}}},
        {208, {{"TOTAL", 0}, {"1.230.000.000,00", 160}}},
    };
    for (const auto& l : linhasPdf) {
        SCOPED_TRACE(l.y);
        std::vector<const Formulario::Palavra*> vistas;
        // Takes the words whose foot is within half a millimetre of the line, so that those of the
        // lines around it stay out.
        for (const Formulario::Palavra& p : *palavras)
            if (std::abs(p.yMax - l.y) < 0.5)
                vistas.push_back(&p);
        // Put from left to right, since the comparison goes by position and the PDF's words need
        // not come in that order.
        std::sort(vistas.begin(), vistas.end(), [](auto a, auto b) { return a->xMin < b->xMin; });
        // This is where figures that touch are noticed: two run together would be read as one
        // word, and the count would fall short.
        ASSERT_EQ(vistas.size(), l.palavras.size());
        for (std::size_t i = 0; i < vistas.size(); ++i) {
            EXPECT_EQ(vistas[i]->texto, l.palavras[i].first);
            // A figure that grew over its column's left rule would begin at or before it. Unit
            // price and base must stay right of 135, totals and VAT right of 160; a rule of 0 asks
            // nothing of the words that are not figures.
            EXPECT_GT(vistas[i]->xMin, l.palavras[i].second) << l.palavras[i].first.toStdString();
        }
    }
}
