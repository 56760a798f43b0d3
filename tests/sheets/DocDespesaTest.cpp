/*
 * Checks the expense document from its figures to its printed page. One fixture fills a year
 * database with documents of internal and external suppliers, and its tests total them, then
 * write, read back and delete expense records. The other needs no year database: it draws a
 * document held in memory through the printer and compares the recorded texts and rules, with
 * their fonts and places in millimetres, to the expected ones. The last test exports that page to
 * PDF and looks for the same texts in the file.
 */
#include "FolhasTeste.h"
#include "Formulario.h"
#include "QtGTest.h"

#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "core/TextoImpresso.h"
#include "printing/cPrinter.h"
#include "sheets/DocDespesa.h"
#include "sheets/ui/ImprimeDocDespesa.h"

#include <QDir>
#include <QStandardPaths>

using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

namespace {

// Three suppliers stand ready for each test: I1 and I2 are marked internal, E1 is not. The
// documents themselves are written by the tests.
class DocDespesaTeste : public FolhasTeste {
protected:
    void SetUp() override
    {
        // The base opens the year database that the supplier rows go into, so it has to run first.
        FolhasTeste::SetUp();
        fornecedor("I1", "Interno Um", {}, {}, {}, true);
        fornecedor("I2", "Interno Dois", {}, {}, {}, true);
        fornecedor("E1", "Externo", {}, {}, {}, false);
    }

    void documento(const QString& forn, const QString& tipo, const QString& numero, const QString& data,
                   const QString& rubrica, int64_t centimos, const QString& afecta = "+",
                   const QString& natureza = "F")
    {
        // The state is 'A' for each document written here, so differences between cases come from
        // the other columns.
        Sql::executa(*db,
                     "INSERT INTO movfor (tipo, numero, fornecedor, data, afecta, natureza, situacao, valor, rubrica) "
                     "VALUES (?, ?, ?, ?, ?, ?, 'A', ?, ?)",
                     {tipo, numero, forn, data, afecta, natureza, Montante::deCentimos(centimos).paraBD(), rubrica});
    }
};

} // namespace

// Which documents make the total: period ends, internal suppliers, sign,
// nature, the heading whole; each document once.
TEST_F(DocDespesaTeste, CalcularValores)
{
    const QString R = "01.02.03.010101.A";
    struct Caso {
        const char* nome;
        QString forn, data, rubrica, afecta, natureza;
        // No value and a total of 0 are different answers: 0 means that documents met the period,
        // supplier, sign and nature but none had the heading asked for.
        std::optional<int64_t> total; // nullopt: no document in the conditions
    };
    // Each row changes one thing from a document that counts. With the heading R + ".X" the answer
    // is 0; a comparison by prefix would give 1000.
    const Caso casos[] = {
        {"no início", "I1", "2026-03-01", R, "+", "F", 1000},
        {"no fim", "I1", "2026-03-31", R, "+", "F", 1000},
        {"dia seguinte", "I1", "2026-04-01", R, "+", "F", std::nullopt},
        {"dia anterior", "I1", "2026-02-28", R, "+", "F", std::nullopt},
        {"não interno", "E1", "2026-03-10", R, "+", "F", std::nullopt},
        {"afecta -", "I1", "2026-03-10", R, "-", "F", std::nullopt},
        {"afecta N", "I1", "2026-03-10", R, "N", "F", std::nullopt},
        {"natureza R", "I1", "2026-03-10", R, "+", "R", std::nullopt},
        {"outra rubrica", "I1", "2026-03-10", "01.02.03.010102.A", "+", "F", 0},
        {"prefixo não conta", "I1", "2026-03-10", R + ".X", "+", "F", 0},
        {"brancos à volta", "I1", "2026-03-10", "  " + R + " ", "+", "F", 1000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case needs the table to itself: a document left by an earlier case would add its
        // 1000 cents to the total or turn a missing total into 0.
        Sql::executa(*db, "DELETE FROM movfor");
        documento(c.forn, "FT", "1", c.data, c.rubrica, 1000, c.afecta, c.natureza);
        // The heading is asked for with a blank in front while most rows hold it without one, so
        // blanks must be ignored on both sides of the comparison.
        const auto total = DocDespesa::calculaValores(*db, "2026-03-01", "2026-03-31", " " + R);
        if (!c.total)
            EXPECT_FALSE(total);
        else {
            // Stops the test before an empty optional is dereferenced on the next line.
            ASSERT_TRUE(total);
            EXPECT_EQ(*total, Montante::deCentimos(*c.total));
        }
    }
}

// Equal documents of two internal suppliers both count; a document read
// twice by nothing else still counts once.
TEST_F(DocDespesaTeste, DocumentosIguaisDeDoisFornecedores)
{
    documento("I1", "FT", "7", "2026-03-05", "R1", 2500);
    documento("I2", "FT", "7", "2026-03-05", "R1", 2500);
    documento("I1", "FT", "8", "2026-03-06", "R1", 125);
    documento("I1", "FT", "9", "2026-03-06", "R2", 9999);
    // 2500 + 2500 + 125 = 5125; the 9999 of R2 stays out. The first two differ in supplier alone,
    // so telling documents apart by type, number, date and amount would lose one and give 2625.
    EXPECT_EQ(DocDespesa::calculaValores(*db, "2026-03-01", "2026-03-31", "R1"), Montante::deCentimos(5125));
}

TEST_F(DocDespesaTeste, GravaLeElimina)
{
    DocDespesa d;
    // The blank at the end is deliberate: the record read back below must still have it.
    d.rubrica = "R1 ";
    d.descricao = "Titulo";
    d.valor = Montante::deCentimos(123456);
    d.dataini = "2026-03-01";
    d.datafim = "2026-03-31";
    // The first and the last of the twenty lines are filled, to catch a column shifted by one:
    // index 19 goes to lin20, and index 4, left empty, to lin5.
    d.linhas[0] = "Primeira";
    d.linhas[19] = "Última";
    const qint64 n = DocDespesa::grava(*db, d);
    EXPECT_GT(n, 0);
    // Every line is written, blank ones as empty texts.
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM docdesp WHERE lin5 = '' AND lin20 = 'Última'").toInt(), 1);
    // The column holds ten-thousandths of the unit, so 123456 cents are stored as 12345600. The
    // query names no record because the table has just this one.
    EXPECT_EQ(Sql::valor(*db, "SELECT valor FROM docdesp").toLongLong(), 12345600);
    const auto lido = DocDespesa::le(*db, n);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->rubrica, "R1 ");
    EXPECT_EQ(lido->valor, d.valor);
    EXPECT_EQ(lido->linhas, d.linhas);
    // A deleted number must read as no record, not as an empty document.
    DocDespesa::elimina(*db, n);
    EXPECT_FALSE(DocDespesa::le(*db, n));
}

// The heading is stored as the chart has it, whatever case it was typed or
// pasted in; one the chart lacks as it came.
TEST_F(DocDespesaTeste, RubricaGravadaComoNoPlano)
{
    // The chart has the heading with a capital A. Codes that match it without regard to case or
    // outer blanks take this spelling, while the one ending in b has no match and keeps its small
    // letter.
    rubrica("01.02.01.010101.A", "Material");
    const struct {
        const char* escrita;
        const char* gravada;
    } casos[] = {
        {"01.02.01.010101.a", "01.02.01.010101.A"},
        {" 01.02.01.010101.a ", "01.02.01.010101.A"},
        {"01.02.01.010101.b", "01.02.01.010101.b"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrita);
        DocDespesa d;
        d.rubrica = c.escrita;
        // The number returned by the write is what finds the record again, so each round reads its
        // own record although the earlier ones are still in the table.
        const auto lido = DocDespesa::le(*db, DocDespesa::grava(*db, d));
        ASSERT_TRUE(lido);
        EXPECT_EQ(lido->rubrica, c.gravada);
    }
}

TEST(DocDespesa, LinhasCabecalho)
{
    struct Caso {
        std::array<QString, 5> cab;
        QString a, b;
    };
    // The pair is the last filled line and the one directly above it, even if that one is blank:
    // with C1, blank, C3 the result is blank and C3, not C1 and C3. When the first line is the
    // last filled, it takes the first place and the second stays blank.
    const Caso casos[] = {
        {{"C1", "C2", "C3", "C4", "C5"}, "C4", "C5"},
        {{"C1", "C2", "C3", "", ""}, "C2", "C3"},
        {{"C1", "", "", "", ""}, "C1", ""},
        {{"C1", "", "C3", "", ""}, "", "C3"},
        {{"", "", "", "", ""}, "", ""},
    };
    for (const Caso& c : casos) {
        const auto [a, b] = DocDespesa::linhasCabecalho(c.cab);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
    // A date in the middle or at the end of a month gives its first day as year-month-day text,
    // the form in which the other tests write period dates.
    EXPECT_EQ(DocDespesa::primeiroDiaDoMes(QDate(2006, 11, 30)), "2006-11-01");
}

namespace {

const FonteTexto A12N{QStringLiteral("arial"), 12, true};
const FonteTexto A10N{QStringLiteral("arial"), 10, true};
const FonteTexto A8N{QStringLiteral("arial"), 8, true};
const FonteTexto A8{QStringLiteral("arial"), 8};
const FonteTexto T10{QStringLiteral("Times New Roman"), 10};
const FonteTexto T10N{QStringLiteral("Times New Roman"), 10, true};
const FonteTexto T9{QStringLiteral("Times New Roman"), 9};

// Sets the separators itself, so that 123456 cents print as 1.234,56 whatever the settings of the
// machine running the tests.
class ImpressaoDocDespesa : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
    }

    // The document is reached through the fixture's own printer, which lives until the test ends,
    // so the reference stays usable in the test body.
    const DocumentoImpressao& imprime(const DocDespesa& d, const QString& a, const QString& b)
    {
        prt.setPrintPageNumbers(false);
        // The job has to be started before anything is drawn. The check is not a fatal one because
        // those can only be used in functions returning void.
        EXPECT_EQ(prt.Init(nullptr, "Despesas de Fundo Permanente", 0, "S"), 0);
        // The year goes in with blanks around it, while the place line is expected to end in "de
        // 2026" with none doubled.
        DesenhaDocDespesa(prt, d, a, b, "Ponta Delgada", " 2026 ");
        return prt.VSPrinter()->documento();
    }
    cPrinter prt;
};

// One line of the twenty is filled; the amount is in cents, so 123456 is 1.234,56.
DocDespesa exemplo(int64_t centimos)
{
    DocDespesa d;
    d.rubrica = "01.02.03.010101.A";
    d.descricao = "Titulo das Despesas de Março";
    d.valor = Montante::deCentimos(centimos);
    d.linhas[0] = "Correio";
    return d;
}

} // namespace

// Every element of the page in its order, font and place; the frame and its
// twenty rules whatever the lines hold.
TEST_F(ImpressaoDocDespesa, Pagina)
{
    const DocumentoImpressao& doc = imprime(exemplo(123456), "Linha A", "Linha B");
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(210, 297));
    // The total stands at 73 mm, level with the first expense line. The sentence in words is built
    // with ValorPorExtenso, so this test checks its place and font, not its wording.
    std::vector<Texto> esperados{
        {"ZOZIRI VADIDUZA ZIR IRUZOR", A12N, 98.5, 28, Alinha::Centro},
        {"Linha A", A12N, 98.5, 33, Alinha::Centro},
        {"Linha B", A10N, 98.5, 40, Alinha::Centro},
        {"Titulo das Despesas de Março", A8N, 20, 45},
        {"Rúbrica:01.02.03.010101.A", A10N, 20, 50},
        {"Designação das Despesas", T10, 20, 60},
        {"Importância", T10, 170, 60, Alinha::Direita},
        {"1.234,56", T10N, 170, 73, Alinha::Direita},
        {"Correio", T9, 20, 73},
        {"Importa esta relação na quantia de (" + ValorPorExtenso(Montante::deCentimos(123456)) + ")", A8, 20, 210},
        {"Ponta Delgada , em _____ de _______________ de 2026", T10, 98.5, 230, Alinha::Centro},
        {"O DIRECTOR REGIONAL", T10, 98.5, 250, Alinha::Centro},
    };
    const auto vistos = Formulario::textos(doc, 1, Formulario::MargensJob);
    EXPECT_TRUE(Formulario::contem(vistos, esperados));
    // The first rule closes the column titles at 65 mm. The twenty below are 6 mm apart, from 74
    // to 74 + 6 * 19 = 188 mm.
    std::vector<Regra> regras{{15, 65, 180, 65, 0.1}};
    for (int k = 0; k < 20; ++k)
        regras.push_back({15, 74.0 + 6 * k, 180, 74.0 + 6 * k, 0.1});
    EXPECT_TRUE(Formulario::contem(Formulario::regras(doc, 1, Formulario::MargensJob), regras));
}

// A total of 0 in figures with two decimals and in words; an empty line
// leaves its row blank; the place line has the open year.
TEST_F(ImpressaoDocDespesa, TotalZeroELinhasVazias)
{
    DocDespesa d = exemplo(0);
    d.linhas[0].clear();
    const DocumentoImpressao& doc = imprime(d, "", "B");
    const auto vistos = Formulario::textos(doc, 1, Formulario::MargensJob);
    EXPECT_TRUE(Formulario::contem(vistos, {{"0,00", T10N, 170, 73, Alinha::Direita},
                                            {"Importa esta relação na quantia de ( Zero Euros)", A8, 20, 210}}));
    // The range starts at 74 mm to leave out the total at 73 and ends before the sentence at 210;
    // what is found between them must hold no text.
    for (const Texto& t : Formulario::entre(vistos, 74, 200))
        EXPECT_TRUE(t.texto.isEmpty()) << Formulario::descreve(t);
    // One rule under the titles and twenty for the lines, although no line is filled.
    EXPECT_EQ(Formulario::regras(doc, 1, Formulario::MargensJob).size(), 21u);
}

// The exported PDF puts the texts where the layout has them.
TEST_F(ImpressaoDocDespesa, PosicoesNoPdf)
{
    const DocumentoImpressao& doc = imprime(exemplo(123456), "Linha A", "Linha B");
    const QString pdf = QDir(pasta()).filePath("docdesp.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    // The positions are read with an outside tool. Without it the test is skipped, but the export
    // itself has been checked by then.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    // These are some of the texts of the page test, with left, right and centred ones among them,
    // since each alignment is placed from a different edge of the text.
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras,
                                        {{"ZOZIRI VADIDUZA ZIR IRUZOR", A12N, 98.5, 28, Alinha::Centro},
                                         {"Linha B", A10N, 98.5, 40, Alinha::Centro},
                                         {"Rúbrica:01.02.03.010101.A", A10N, 20, 50},
                                         {"Importância", T10, 170, 60, Alinha::Direita},
                                         {"1.234,56", T10N, 170, 73, Alinha::Direita},
                                         {"Correio", T9, 20, 73},
                                         {"O DIRECTOR REGIONAL", T10, 98.5, 250, Alinha::Centro}},
                                        Formulario::Margens{6, 0}));
}
