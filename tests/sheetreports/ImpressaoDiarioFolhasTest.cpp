/*
 * Prints the sheet journal from its window and compares the previewed pages with tables of
 * expected texts, each with its font, position and alignment. The tests follow the same path:
 * insert rows, set the window's choices where they differ, call imprime with a RespostasDialogo,
 * then read the document it returns. The rows go in after SetUp has opened the window, so the
 * journal has to read them when it prints. Positions are in millimetres from the margins, and body
 * lines are 4 apart from y 64, which the page-break cases build on.
 */
#include "AjudaFolhas.h"
#include "Formulario.h"

#include "controls/Alert.h"
#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "sheetreports/ui/WDIFOLHA.h"

#include <QCheckBox>
#include <QRadioButton>

#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Arial14{QStringLiteral("arial"), 14};
const FonteTexto Courier10{QStringLiteral("courier new"), 10};
// Relies on FonteTexto's defaults for the body lines; a change of those defaults changes what
// these tests expect.
const FonteTexto Tnr10{};
const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};

class ImpressaoDiarioFolhas : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        janela.reset(WDIFOLHA::abre());
        // A fatal failure here keeps the test body from running, so the tests use janela without
        // checking it.
        ASSERT_NE(janela, nullptr);
        // The default sheet date of linhaFolha, 2026-03-10, lies inside this period, so a row is
        // printed unless a test dates it outside or gives it the nature not chosen.
        janela->txtDataInicial->setConteudoAMD("2026-01-01");
        janela->txtDataFinal->setConteudoAMD("2026-03-31");
    }
    void TearDown() override
    {
        janela.reset();
        FolhasTeste::TearDown();
    }
    std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina) const
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    // n lines of i euros each; in one sheet, or a sheet each.
    void linhas(int n, bool folhaCada)
    {
        // Line i is worth i euros, so the first n add up to n(n+1)/2 and a line missing from a sum
        // changes it. The sheet number is padded to ten digits: 54 gives 0000000054.
        for (int i = 1; i <= n; ++i)
            linhaFolha({.numfolha = QString("%1").arg(folhaCada ? i : 1, 10, 10, QChar('0')),
                        .valor = i * 100, .numfact = QString::number(i)});
    }
    // Goes through the program's own formatter, for sums such as 1485 that are computed here
    // rather than written out.
    static QString euros(int n) { return Diversos.FDNum(Montante::deUnidades(n)); }
    // The page's texts from the body's first line down.
    std::vector<Texto> corpo(const DocumentoImpressao& doc, int pagina) const
    {
        // Leaves out the column headings at 55 and keeps a carried line at 282.
        return Formulario::entre(textos(doc, pagina), 60, 285);
    }

    std::unique_ptr<WDIFOLHA> janela;
};

// Supplier sheets, each line: the header with the window's choices, every
// line in the window in number order with its sheet's date and number, the
// document joined, the sign, and the total.
TEST_F(ImpressaoDiarioFolhas, DiscriminadoCabecalhoLinhasETotal)
{
    // Inserted before sheet 3 yet printed after it. The withholding of 500 is not deducted, and
    // the Null cost centre leaves no text at x 91.
    linhaFolha({.numfolha = "0000000007", .datafolha = "2026-03-31", .afecta = "-", .valor = 3000,
                .descv = 500, .centrocusto = {}, .numfact = "123"});
    linhaFolha({.numfolha = "0000000003", .datafolha = "2026-01-01", .afecta = "N", .valor = 10000,
                .conta = "02.B", .fornecedor = "00000002", .numfact = {}});
    // Neither this row nor the next may print: one is dated past the period, the other is a salary
    // row.
    linhaFolha({.numfolha = "0000000007", .datafolha = "2026-04-01"});
    linhaFolha({.numfolha = {}, .numord = "0000000001", .natureza = "O"});
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Diário de Movimentos de Folhas"});
    EXPECT_EQ(Alerta.Messa, "Tipo de Impressão Pretendida");
    ASSERT_EQ(doc->numeroPaginas(), 1);
    // Half of the 197 mm between the margins; right-aligned texts give their right edge as x,
    // hence 197 for the amounts.
    const double meio = 197 / 2.0;
    // The total stands 6 below the last line, here 68 + 6 = 74, and is 100 - 30 = 70.
    const std::vector<Texto> esperados = {
        {Entidade, Arial14, meio, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
        {"Diário de Movimento de Folhas", Arial14, meio, 25, Alinha::Centro},
        {"Natureza......: Facturas", Courier10, 0, 35},
        {"Resumo/Discri.: Discriminado", Courier10, 0, 40},
        {"Data Inicial....: 01-01-2026", Courier10, 80, 35},
        {"Data Final......: 31-03-2026", Courier10, 80, 40},
        {"Data", Tnr10N, 0, 55},
        {"Folha Nº", Tnr10N, 24, 55},
        {"Rúbrica", Tnr10N, 47, 55},
        {"C.C.", Tnr10N, 91, 55},
        {"Fornec.", Tnr10N, 105, 55},
        {"Documento", Tnr10N, 123, 55},
        {"Valor", Tnr10N, 197, 55, Alinha::Direita},
        {"01-01-2026", Tnr10, 0, 64},
        {"0000000003", Tnr10, 24, 64},
        {"02.B", Tnr10, 47, 64},
        {"CC1", Tnr10, 91, 64},
        {"00000002", Tnr10, 105, 64},
        {"100,00", Tnr10, 197, 64, Alinha::Direita},
        {"31-03-2026", Tnr10, 0, 68},
        {"0000000007", Tnr10, 24, 68},
        {"01.01.01.010101.A", Tnr10, 47, 68},
        {"00000001", Tnr10, 105, 68},
        {"FT123", Tnr10, 123, 68},
        {"-30,00", Tnr10, 197, 68, Alinha::Direita},
        {"TOTAIS......................:", Tnr10N, 83, 74},
        {"70,00", Tnr10N, 197, 74, Alinha::Direita},
    };
    // An exact match, so a text too many fails as well, such as a document for the line without a
    // number. Stopping at 280 leaves the foot of the page to the checks below.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 280), esperados));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(*doc, 1, Formulario::MargensJob),
                                   {{0, 50, 197, 50, 0.1}, {0, 57, 197, 57, 0.1}, {0, 285, 197, 285, 0.1}}));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
    EXPECT_TRUE(doc->textos(1).contains("Página: 1 / 1"));
}

// Salary sheets list only their lines, with no supplier and no document;
// the summary gives one line a sheet with its signed sum and nothing else.
TEST_F(ImpressaoDiarioFolhas, OrdenadosEResumo)
{
    // Its document FT77 must not show, which the exact match on the body checks.
    linhaFolha({.numfolha = {}, .numord = "0000000002", .natureza = "O", .valor = 50000, .fornecedor = {},
                .numfact = "77"});
    linhaFolha({.numfolha = "0000000001", .valor = 1000});
    linhaFolha({.numfolha = "0000000001", .afecta = "-", .valor = 250});
    // A Null sign adds: 1000 - 250 + 5 = 755 cents, printed as 7,55.
    linhaFolha({.numfolha = "0000000001", .afecta = {}, .valor = 5});
    struct Caso {
        bool ordenados;
        bool resumo;
        std::vector<Texto> criterios;
        std::vector<Texto> corpo;
    };
    const Caso casos[] = {
        {true,
         false,
         {{"Natureza......: Ordenados", Courier10, 0, 35}, {"Resumo/Discri.: Discriminado", Courier10, 0, 40}},
         {{"10-03-2026", Tnr10, 0, 64},
          {"0000000002", Tnr10, 24, 64},
          {"01.01.01.010101.A", Tnr10, 47, 64},
          {"CC1", Tnr10, 91, 64},
          {"500,00", Tnr10, 197, 64, Alinha::Direita},
          {"TOTAIS......................:", Tnr10N, 83, 70},
          {"500,00", Tnr10N, 197, 70, Alinha::Direita}}},
        {false,
         true,
         {{"Natureza......: Facturas", Courier10, 0, 35}, {"Resumo/Discri.: Resumo", Courier10, 0, 40}},
         {{"10-03-2026", Tnr10, 0, 64},
          {"0000000001", Tnr10, 24, 64},
          {"7,55", Tnr10, 197, 64, Alinha::Direita},
          {"TOTAIS......................:", Tnr10N, 83, 70},
          {"7,55", Tnr10N, 197, 70, Alinha::Direita}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ordenados ? "ordenados" : "resumo");
        // Both buttons are set in each case because the window is kept from one case to the next.
        janela->l_folhaord->setChecked(c.ordenados);
        janela->l_folhafor->setChecked(!c.ordenados);
        janela->L_RESUMO->setChecked(c.resumo);
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        const auto pagina = textos(*doc, 1);
        // Containment only, since the page also has its titles, dates and column headings.
        EXPECT_TRUE(Formulario::contem(pagina, c.criterios));
        EXPECT_TRUE(Formulario::iguais(corpo(*doc, 1), c.corpo));
    }
}

// Each line: A4 holds 54 lines from y 64 to 276. The 55th goes to the next
// page after the carried line at 282; 54 lines end at the break line, so the
// totals line follows alone at 66 on a page of its own; 53 leave it at 278.
TEST_F(ImpressaoDiarioFolhas, DiscriminadoQuebraDePagina)
{
    struct Caso {
        int linhas;
        int paginas;
        std::vector<Texto> pagina1; // at its foot
        std::vector<Texto> ultima;  // the last page's body
    };
    const int soma54 = 54 * 55 / 2;
    // Line n is at 64 + 4(n - 1): the 53rd at 272 with the total at 278, the 54th at 276.
    // Fifty-four lines carry 54 * 55 / 2 = 1485, and the 55th brings the total to 1540. The first
    // case leaves the last page's body empty because it is read only when there are two pages.
    const Caso casos[] = {
        {53, 1, {{"TOTAIS......................:", Tnr10N, 83, 278}, {euros(53 * 54 / 2), Tnr10N, 197, 278, Alinha::Direita}}, {}},
        {54,
         2,
         {{"54,00", Tnr10, 197, 276, Alinha::Direita},
          {"Transporte..................:", Tnr10N, 83, 282},
          {euros(soma54), Tnr10N, 197, 282, Alinha::Direita}},
         {{"TOTAIS......................:", Tnr10N, 83, 66}, {euros(soma54), Tnr10N, 197, 66, Alinha::Direita}}},
        {55,
         2,
         {{"Transporte..................:", Tnr10N, 83, 282}, {euros(soma54), Tnr10N, 197, 282, Alinha::Direita}},
         {{"10-03-2026", Tnr10, 0, 64},
          {"0000000001", Tnr10, 24, 64},
          {"01.01.01.010101.A", Tnr10, 47, 64},
          {"CC1", Tnr10, 91, 64},
          {"00000001", Tnr10, 105, 64},
          {"FT55", Tnr10, 123, 64},
          {"55,00", Tnr10, 197, 64, Alinha::Direita},
          {"TOTAIS......................:", Tnr10N, 83, 70},
          {euros(soma54 + 55), Tnr10N, 197, 70, Alinha::Direita}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        // Without this the rows of the case before would be counted too, 53 + 54 instead of 54.
        Sql::executa(*db, "DELETE FROM movfolha");
        linhas(c.linhas, false);
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), c.paginas);
        EXPECT_TRUE(Formulario::contem(textos(*doc, 1), c.pagina1));
        EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
        if (c.paginas == 2) {
            EXPECT_TRUE(Formulario::contem(textos(*doc, 2), {{"Data", Tnr10N, 0, 55}}));
            EXPECT_TRUE(Formulario::iguais(corpo(*doc, 2), c.ultima));
            EXPECT_EQ(doc->textos(2).filter("Processado por Computador").size(), 1);
        }
    }
}

// The summary carries at the foot the sum of the sheet lines printed above
// it; its totals line stays on the page above the footer.
TEST_F(ImpressaoDiarioFolhas, ResumoTransportaOQueImprimiu)
{
    janela->L_RESUMO->setChecked(true);
    const int soma54 = 54 * 55 / 2;
    for (const int n : {54, 55}) {
        SCOPED_TRACE(n);
        Sql::executa(*db, "DELETE FROM movfolha");
        // A sheet for each line, since the summary would otherwise add them all into a single
        // line.
        linhas(n, true);
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        const auto pagina1 = textos(*doc, 1);
        EXPECT_TRUE(Formulario::contem(pagina1, {{"0000000054", Tnr10, 24, 276}}));
        // Unlike the detailed listing, where 54 lines send the total to page 2, the summary prints
        // it at 276 + 6 = 282 on the same page.
        if (n == 54) {
            ASSERT_EQ(doc->numeroPaginas(), 1);
            EXPECT_TRUE(Formulario::contem(pagina1, {{"TOTAIS......................:", Tnr10N, 83, 282},
                                                     {euros(soma54), Tnr10N, 197, 282, Alinha::Direita}}));
            continue;
        }
        ASSERT_EQ(doc->numeroPaginas(), 2);
        // Sheet 55 prints on page 2, so its 55 euros must not be in the carried 1485; they come in
        // with the final 1540.
        EXPECT_TRUE(Formulario::contem(pagina1, {{"Transporte..................:", Tnr10N, 83, 282},
                                                 {euros(soma54), Tnr10N, 197, 282, Alinha::Direita}}));
        EXPECT_TRUE(Formulario::iguais(corpo(*doc, 2), {{"10-03-2026", Tnr10, 0, 64},
                                                        {"0000000055", Tnr10, 24, 64},
                                                        {"55,00", Tnr10, 197, 64, Alinha::Direita},
                                                        {"TOTAIS......................:", Tnr10N, 83, 70},
                                                        {euros(soma54 + 55), Tnr10N, 197, 70, Alinha::Direita}}));
    }
}

} // namespace
