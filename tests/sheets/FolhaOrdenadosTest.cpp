/*
 * Checks the salary sheet from the database lines to the printed pages. The fixture signs a user
 * in, fixes the number and date formats and fills the letterhead; tests then add salary lines and
 * either read the sheet as data or have the window print it. Printed pages are compared text by
 * text, with font and place in millimetres, against the document kept by the window's printer. The
 * cases go from one line to a sheet of two pages, and end with a number that has no lines.
 */
#include "FolhasTeste.h"
#include "Formulario.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"
#include "sheets/AssinaturasFolha.h"
#include "sheets/FolhaOrdenados.h"
#include "sheets/ui/WImpFolha.h"

#include <memory>

using Formulario::Alinha;
using Formulario::Texto;

namespace {

const FonteTexto A12N{"arial", 12, true};
const FonteTexto A10N{"arial", 10, true};
const FonteTexto C12N{"courier new", 12, true};
const FonteTexto T12{"Times New Roman", 12};
const FonteTexto T12N{"Times New Roman", 12, true};

// Holds the print window for the tests that open one and drops it when they end.
class FolhaOrdenadosTeste : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        entraComo("01", "SUPERVISOR");
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        // With this format a sheet dated 2026-04-30 prints as 30-04-2026.
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        AssinaturasFolha{"", "", "", "Ponta Delgada"}.grava(*db);
        // The unused letterhead lines are partly Null and partly empty texts. Both must count as
        // blank, or the last filled line would not be CAB2.
        Sql::executa(*db, "UPDATE configura SET CAB1 = 'Secretaria', CAB2 = 'Direcção Regional', CAB3 = NULL, "
                          "CAB4 = '', CAB5 = NULL");
    }

    void TearDown() override
    {
        // The window goes before the base clears up, so it does not outlive what the base set up
        // for the test.
        janela.reset();
        FolhasTeste::TearDown();
    }

    // A salary line of sheet `numord` dated 2026-04-30.
    void ordenado(const QString& numord, const QString& datafact, const QString& conta, const QString& centro,
                  int64_t centimos)
    {
        // The values follow the field order of Linha. A salary line has its sheet number in
        // numord, the last field, and leaves numfolha empty.
        linha({"", conta, "", datafact, "", centimos, "+", 0, 0, "O", "2026-04-30", "N", numord});
        // The helper above does not write the cost centre, so it is added to the row with the
        // highest rowid, the one just inserted. Nothing may be inserted between the two
        // statements.
        Sql::executa(*db, "UPDATE movfolha SET centrocusto = ? WHERE rowid = (SELECT max(rowid) FROM movfolha)", {centro});
    }

    // The document is reached through the window's printer, so the window must be kept while the
    // reference is in use.
    const DocumentoImpressao& imprime(const QString& numord, Montante total)
    {
        janela.reset(WImpFolha::abre());
        EXPECT_NE(janela, nullptr);
        janela->IMPORDENA(1, numord, total);
        return janela->PrtFolha().VSPrinter()->documento();
    }

    // Places are measured from the margins of the print job, so the expected values are those of
    // the layout and not of the paper's edge.
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }

    std::unique_ptr<WImpFolha> janela;
};

} // namespace

// The last filled letterhead line and the one before it.
TEST(FolhaOrdenados, Cabecalhos)
{
    struct Caso {
        std::array<QString, 5> cab;
        QString linha1, linha2;
    };
    // The line before the last filled one is taken as it is: with Um, Dois, Três, blank, Cinco the
    // pair is blank and Cinco. A letterhead of one line gives that line first and a blank second.
    const Caso casos[] = {
        {{"Um", "", "", "", ""}, "Um", ""},
        {{"Um", "Dois", "Três", "", ""}, "Dois", "Três"},
        {{"Um", "", "Três", "", ""}, "", "Três"},
        {{"", "", "", "Quatro", "Cinco"}, "Quatro", "Cinco"},
        {{"Um", "Dois", "Três", "", "Cinco"}, "", "Cinco"},
        {{"", "", "", "", ""}, "", ""},
    };
    for (const Caso& c : casos) {
        const auto [l1, l2] = FolhaOrdenados::cabecalhos(c.cab);
        EXPECT_EQ(l1, c.linha1);
        EXPECT_EQ(l2, c.linha2);
    }
}

// The lines of the one sheet in the order they were written, Null fields
// as empty texts, the total of the lines; a sheet without lines is none.
TEST_F(FolhaOrdenadosTeste, LeAsLinhasDaFolha)
{
    // The second line of sheet 7 has an earlier date and a lower account than the first, so
    // sorting by either would turn them round. A line of sheet 8 stands between them and must be
    // left out.
    ordenado("0000000007", "2026-04-02", "02.01.01.010101.A", "CC2", 50000);
    ordenado("0000000008", "2026-04-02", "02.01.01.010101.A", "CC2", 99999);
    ordenado("0000000007", "2026-04-01", "01.01.01.010101.A", "CC1", -12345);
    // Clears the fields of the last line written, the one with the negative amount.
    Sql::executa(*db, "UPDATE movfolha SET datafact = NULL, centrocusto = NULL WHERE rowid = (SELECT max(rowid) FROM movfolha)");
    const auto f = FolhaOrdenados::le(*db, "0000000007");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cabecalho1, "Secretaria");
    EXPECT_EQ(f->cabecalho2, "Direcção Regional");
    EXPECT_EQ(f->dataFolha, "2026-04-30");
    ASSERT_EQ(f->linhas.size(), 2u);
    EXPECT_EQ(f->linhas[0].conta, "02.01.01.010101.A");
    EXPECT_EQ(f->linhas[0].centroCusto, "CC2");
    EXPECT_EQ(f->linhas[1].dataFact, "");
    EXPECT_EQ(f->linhas[1].centroCusto, "");
    EXPECT_EQ(f->linhas[1].valor, Montante::deCentimos(-12345));
    // 50000 - 12345 = 37655 cents; negative lines lower the total.
    EXPECT_EQ(f->total, Montante::deCentimos(37655));
    EXPECT_FALSE(FolhaOrdenados::le(*db, "0000000009"));
}

// The page of a one-line sheet: the logo, the letterhead, the number and
// date, the column titles between their rules, the row at 95, the closing
// rule at 100 and the total of the printed lines at 107, not the listed one.
TEST_F(FolhaOrdenadosTeste, PaginaDeUmaLinha)
{
    ordenado("0000000007", "2026-04-02", "02.01.01.010101.A", "CC2", 123456);
    // The total handed over is 1,00 on purpose: the page must show 1.234,56, summed from its own
    // line.
    const DocumentoImpressao& doc = imprime("0000000007", Montante::deUnidades(1));
    EXPECT_EQ(doc.nome, "Folhas de Ordenados");
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(210, 297));
    EXPECT_TRUE(Formulario::iguais(textos(doc, 1),
                                   {{"ZOZIRI VADIDUZA ZIR IRUZOR", A12N, 98.5, 28, Alinha::Centro},
                                    {"Secretaria", A12N, 98.5, 33, Alinha::Centro},
                                    {"Direcção Regional", A10N, 98.5, 40, Alinha::Centro},
                                    {"Folha de Ordenados Nº 0000000007", C12N, 5, 63},
                                    {"De : 30-04-2026", C12N, 5, 73},
                                    {"Data Movimento", T12N, 5, 85},
                                    {"Conta do Plano", T12N, 50, 85},
                                    {"C.Custo", T12N, 105, 85},
                                    {"Valor Movimento", T12N, 197, 85, Alinha::Direita},
                                    {"02-04-2026", T12, 5, 95},
                                    {"02.01.01.010101.A", T12, 50, 95},
                                    {"CC2", T12, 105, 95},
                                    {"1.234,56", T12, 197, 95, Alinha::Direita},
                                    {"Valor Total ...............................: ", T12N, 5, 107},
                                    {"1.234,56", T12N, 197, 107, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob),
                                   {{5, 80, 197, 80, 0.1}, {5, 87, 197, 87, 0.1}, {5, 100, 197, 100, 0.1}}));
    // Page items are of several kinds; the images are picked out here, and there must be exactly
    // one before its place is looked at.
    std::vector<QRectF> imagens;
    for (const ItemPagina& item : doc.pagina(1).itens)
        if (const auto* i = std::get_if<ImagemItem>(&item))
            imagens.push_back(i->rect);
    ASSERT_EQ(imagens.size(), 1u);
    // The item's place counts from the paper's edge, so the left margin is taken off to get the 88
    // mm of the layout.
    EXPECT_NEAR(imagens[0].left() - Formulario::MargemEsquerdaJob, 88, 0.01);
    EXPECT_NEAR(imagens[0].top(), 10, 0.01);
    EXPECT_NEAR(imagens[0].width(), 32, 0.01);
    EXPECT_NEAR(imagens[0].height(), 12, 0.01);
    // Printing left a preview window open; it is closed here while the window that owns the
    // printer still exists.
    janela->PrtFolha().janelaPrevisao()->close();
}

// 60 lines: 39 rows fill the first page down to 285 mm; the rest go on
// under the column titles of a second page from 95 mm, then the rule and the
// total of all 60. No page numbers.
TEST_F(FolhaOrdenadosTeste, FolhaLongaContinuaNaPaginaSeguinte)
{
    for (int n = 1; n <= 60; ++n)
        ordenado("0000000007", "2026-04-02", QStringLiteral("02.01.01.0101%1").arg(n, 2, 10, QChar(u'0')), "CC",
                 100);
    const DocumentoImpressao& doc = imprime("0000000007", Montante());
    ASSERT_EQ(doc.numeroPaginas(), 2);
    const auto p1 = Formulario::entre(textos(doc, 1), 90, 297);
    // Rows are 5 mm apart, and 95 + 5 * 38 = 285 gives 39 of them, each with four texts. The range
    // starts at 90 to leave out the titles at 85.
    ASSERT_EQ(p1.size(), 39u * 4);
    EXPECT_TRUE(Formulario::contem(p1, {{"02.01.01.010139", T12, 50, 285}}));
    const auto p2 = textos(doc, 2);
    EXPECT_TRUE(Formulario::contem(p2, {{"Data Movimento", T12N, 5, 85},
                                        {"Valor Movimento", T12N, 197, 85, Alinha::Direita},
                                        {"02.01.01.010140", T12, 50, 95},
                                        {"02.01.01.010160", T12, 50, 195},
                                        {"60,00", T12N, 197, 207, Alinha::Direita}}));
    // Four titles, 21 rows of four texts and the two texts of the total: the count leaves no room
    // for a repeated letterhead or sheet number.
    EXPECT_EQ(p2.size(), 4u + 21 * 4 + 2);
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 2, Formulario::MargensJob),
                                   {{5, 80, 197, 80, 0.1}, {5, 87, 197, 87, 0.1}, {5, 200, 197, 200, 0.1}}));
    for (int p = 1; p <= 2; ++p)
        for (const Texto& t : textos(doc, p))
            EXPECT_FALSE(t.texto.startsWith("Página"));
    janela->PrtFolha().janelaPrevisao()->close();
}

// A sheet whose lines have gone: the message, and no print.
TEST_F(FolhaOrdenadosTeste, FolhaInexistente)
{
    // Has to exist before the print is asked for, since it takes the message that would otherwise
    // wait for a user.
    RespostasDialogo respostas;
    janela.reset(WImpFolha::abre());
    ASSERT_NE(janela, nullptr);
    janela->IMPORDENA(1, "0000000099", Montante());
    EXPECT_EQ(respostas.textos(), QStringList{"Folha de Ordenados Inexistente !"});
    EXPECT_EQ(janela->PrtFolha().janelaPrevisao(), nullptr);
}
