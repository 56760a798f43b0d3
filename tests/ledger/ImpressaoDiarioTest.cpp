/*
 * Prints the supplier movement journal from its window and compares the resulting document with
 * literal texts, fonts and millimetre positions. A test inserts rows with movimento or linhas,
 * sets the window's filters and hands the window to imprime, which yields a document or null and
 * leaves the dialogs it met in a RespostasDialogo. Pages are then read back through textos, while
 * Formulario::iguais demands the whole list and contem only the listed items. With chkImpNomeObs
 * ticked the expected layout is the landscape one grouped by heading; the other tests expect the
 * portrait one in date order.
 */
#include "AjudaFornecedores.h"
#include "Formulario.h"

#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "printing/CriterioListagem.h"
#include "ledger/ui/WDiarioF.h"

#include <QCheckBox>
#include <QLineEdit>

#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Arial14{QStringLiteral("arial"), 14};
const FonteTexto Courier10{QStringLiteral("courier new"), 10};
// Default-constructed on purpose of the row checks: every plain portrait row is compared with it,
// so changing the defaults of FonteTexto changes what these tests expect.
const FonteTexto Tnr10{};
const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};
const FonteTexto Tnr9N{QStringLiteral("Times New Roman"), 9, true};
const FonteTexto Tnr8{QStringLiteral("Times New Roman"), 8};
const FonteTexto Tnr8N{QStringLiteral("Times New Roman"), 8, true};

// Holds one open journal window per test, with the period already set to the first quarter of
// 2026. The base fixture is set up before the window opens and torn down after it is destroyed, so
// the window never outlives what the base provides.
class ImpressaoDiario : public FornecedoresTeste {
protected:
    void SetUp() override
    {
        FornecedoresTeste::SetUp();
        janela.reset(WDiarioF::abre());
        // A fatal failure here makes GoogleTest skip the test body, so the tests use janela
        // without checking it again. TearDown still runs, and resetting an empty pointer does
        // nothing.
        ASSERT_NE(janela, nullptr);
        // The period spans 90 days, so linhas can produce up to 90 daily rows before one falls
        // outside it; the largest run here, 52 rows, ends on 21 February.
        janela->txtDataInicial->setConteudoAMD("2026-01-01");
        janela->txtDataFinal->setConteudoAMD("2026-03-31");
    }
    void TearDown() override
    {
        janela.reset();
        FornecedoresTeste::TearDown();
    }
    std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina) const
    {
        // The job's margins are applied on every read, so all coordinates expected below share one
        // frame; reading a page with other margins would shift them.
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    // n rows of one heading, one a day from 1 January, each of i euros.
    void linhas(int n, const QString& rubrica = "01.01.01.010101.A")
    {
        // Number, value and day all follow i, so a row is recognised by its number and the first n
        // rows add up to n(n+1)/2. Row 1 falls on 1 January because the offset is i - 1.
        for (int i = 1; i <= n; ++i)
            movimento({.data = QDate(2026, 1, 1).addDays(i - 1).toString("yyyy-MM-dd"),
                       .numero = QString::number(i), .valor = i, .rubrica = rubrica});
    }
    // Uses the FDNum formatter for computed totals, so large sums need no hand-written separators.
    static QString euros(int n) { return Diversos.FDNum(Montante::deUnidades(n)); }
    // Measures with the same class the print code's units come from: the width arrives in twips
    // and is divided down to millimetres. The font must be set before measuring, since the width
    // depends on it.
    static double larguraMm(const QString& texto, const FonteTexto& f)
    {
        ControloImpressao vp;
        vp.setFonte(f);
        return vp.medeTexto(texto).width() / ControloImpressao::TwipsPorMm;
    }

    std::unique_ptr<WDiarioF> janela;
};

// Portrait: the header with the window's criteria, the rows in date order
// with their signed amounts and situations, both bounds of the period in it,
// and the total under them.
TEST_F(ImpressaoDiario, PorDataCabecalhoLinhasETotal)
{
    // Inserted before the January row so that the expected order, F-1 then F-2, can only come from
    // sorting by date. Its "-" turns 30 into -30,00, which gives the total 100 - 30 = 70.
    movimento({.data = "2026-03-31", .numero = "F-2", .valor = 30, .afecta = "-", .situacao = "P"});
    movimento({.data = "2026-01-01", .numero = "F-1", .valor = 100, .afecta = "N"});
    // One day past the closing bound, while F-2 sits exactly on it; together they pin the bound as
    // inclusive.
    movimento({.data = "2026-04-01", .numero = "depois"});
    movimento({.data = "2026-02-01", .tipo = "ND", .numero = "outro tipo"});
    // The type code filters only once "all" is unticked; the ND row lies inside the period, so the
    // type alone keeps it out.
    janela->Tipo->chkTodos->setChecked(false);
    janela->Tipo->Codigo->setText("FT");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Diário de Facturas Fornecedores"});
    ASSERT_EQ(doc->numeroPaginas(), 1);
    const double meio = 197 / 2.0;
    // Rows start at y 68 and advance 4 mm; the total stands 2 mm below the next free line, here 72
    // + 4 + 2 = 78. Amounts and situations are right-aligned, so their x is the right edge, not
    // the start.
    const std::vector<Texto> esperados = {
        {Entidade, Arial14, meio, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
        {"Diário de Movimentos de Fornecedores (Facturas)", Arial14, meio, 25, Alinha::Centro},
        {"Tipo de Movimento.:FT", Courier10, 0, 35},
        {"Fornecedor........:*", Courier10, 0, 40},
        {"Rúbrica:*", Courier10, 80, 35},
        {"C.Custo:*", Courier10, 80, 40},
        {"Situação..........:*", Courier10, 0, 45},
        {"De................:01-01-2026  a  31-03-2026", Courier10, 0, 50},
        {"Data", Tnr10N, 0, 60},
        {"Fornec.", Tnr10N, 25, 60},
        {"Ti", Tnr10N, 43, 60},
        {"Número", Tnr10N, 52, 60},
        {"C.Custo", Tnr10N, 80, 60},
        {"Rúbrica", Tnr10N, 100, 60},
        {"Valor", Tnr10N, 187, 60, Alinha::Direita},
        {"S", Tnr10N, 197, 60, Alinha::Direita},
        {"01-01-2026", Tnr10, 0, 68},
        {"00000001", Tnr10, 25, 68},
        {"FT", Tnr10, 43, 68},
        {"F-1", Tnr10, 52, 68},
        {"CC1", Tnr10, 80, 68},
        {"01.01.01.010101.A", Tnr10, 100, 68},
        {"100,00", Tnr10, 187, 68, Alinha::Direita},
        {"A", Tnr10, 197, 68, Alinha::Direita},
        {"31-03-2026", Tnr10, 0, 72},
        {"00000001", Tnr10, 25, 72},
        {"FT", Tnr10, 43, 72},
        {"F-2", Tnr10, 52, 72},
        {"CC1", Tnr10, 80, 72},
        {"01.01.01.010101.A", Tnr10, 100, 72},
        {"-30,00", Tnr10, 187, 72, Alinha::Direita},
        {"P", Tnr10, 197, 72, Alinha::Direita},
        {"Total ...:", Tnr10N, 110, 78},
        {"70,00", Tnr10N, 187, 78, Alinha::Direita},
    };
    // The comparison is exact, so a stray text also fails it. The band stops at 280 to leave out
    // the page foot, whose texts are checked separately below.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 280), esperados));
    // Both rules run the full 197 mm width and enclose the column titles at y 60.
    EXPECT_TRUE(Formulario::contem(Formulario::regras(*doc, 1, Formulario::MargensJob),
                                   {{0, 55, 197, 55, 0.1}, {0, 62, 197, 62, 0.1}}));
    EXPECT_TRUE(doc->textos(1).contains("Página: 1 / 1"));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
}

// A4 portrait holds 51 rows from y 68 to 268: the 52nd goes to the next page
// after the carried total at y 274, and 51 rows leave the total at y 274.
TEST_F(ImpressaoDiario, PorDataQuebraAos51)
{
    struct Caso {
        int linhas;
        int paginas;
    };
    for (const Caso c : {Caso{51, 1}, Caso{52, 2}}) {
        SCOPED_TRACE(c.linhas);
        // The database is shared by both passes; without the delete the second would print the 51
        // earlier rows as well.
        Sql::executa(*db, "DELETE FROM movfor");
        linhas(c.linhas);
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), c.paginas);
        // Rows are worth 1 to 51, so they sum to 51 * 52 / 2 = 1326.
        const int soma51 = 51 * 52 / 2;
        const auto pagina1 = textos(*doc, 1);
        // Row 51 stands at 68 + 50 * 4 = 268, the last line a portrait page takes.
        EXPECT_TRUE(Formulario::contem(pagina1, {{"51", Tnr10, 52, 268}, {"51,00", Tnr10, 187, 268, Alinha::Direita}}));
        if (c.paginas == 1) {
            EXPECT_TRUE(Formulario::contem(
                pagina1, {{"Total ...:", Tnr10N, 110, 274}, {euros(soma51), Tnr10N, 187, 274, Alinha::Direita}}));
            continue;
        }
        EXPECT_TRUE(Formulario::contem(
            pagina1, {{"Sub Total ...:", Tnr10N, 110, 274}, {euros(soma51), Tnr10N, 187, 274, Alinha::Direita}}));
        // The next page: its header again, the row at 68, nothing carried under the header.
        const auto pagina2 = textos(*doc, 2);
        // The total is the running one, 1326 + 52 = 1378, and not the sum of this page. With a
        // single row it stands at 68 + 4 + 2 = 74.
        EXPECT_TRUE(Formulario::contem(pagina2, {{"Data", Tnr10N, 0, 60},
                                                 {"52", Tnr10, 52, 68},
                                                 {"Total ...:", Tnr10N, 110, 74},
                                                 {euros(soma51 + 52), Tnr10N, 187, 74, Alinha::Direita}}));
        EXPECT_FALSE(doc->textos(2).contains("Sub Total ...:"));
    }
}

// Rows none of which lies in the period: one page, the header and a zero
// total. No row at all: the message alone, nothing shown; a failed read: the
// error alone.
TEST_F(ImpressaoDiario, ForaDoPeriodoESemRegistos)
{
    // The row exists but lies after the period, which must still give a document, unlike a
    // selection that finds nothing.
    movimento({.data = "2026-06-01"});
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    // No row moved the line down from 68, so the total stands at 68 + 2 = 70.
    EXPECT_TRUE(Formulario::contem(textos(*doc, 1),
                                   {{"Total ...:", Tnr10N, 110, 70}, {"0,00", Tnr10N, 187, 70, Alinha::Direita}}));
    EXPECT_FALSE(doc->textos(1).contains("01-06-2026"));

    janela->Fornecedor->chkTodos->setChecked(false); // an empty code: only rows without a supplier
    RespostasDialogo r2;
    EXPECT_EQ(imprime(*janela, r2), nullptr);
    // The title question comes first and the message second, so the lack of rows is reported only
    // after the user has answered.
    EXPECT_EQ(r2.textos(),
              (QStringList{"Diário de Facturas Fornecedores", "Não existem Registos nestas Condições !"}));
    EXPECT_EQ(previsao(), nullptr);

    // A selection that cannot be read: the error, nothing printed.
    administra("DROP TABLE movfor");
    RespostasDialogo r3;
    EXPECT_EQ(imprime(*janela, r3), nullptr);
    // Fatal because the next check reads index 1, which must exist.
    ASSERT_EQ(r3.vistos(), 2);
    // The wording of the database error is not fixed here; it only has to differ from the message
    // for an empty selection.
    EXPECT_NE(r3.textos().at(1), "Não existem Registos nestas Condições !");
    EXPECT_EQ(previsao(), nullptr);
}

// Landscape, grouped by heading: the name cut where the remarks begin, a
// subtotal after each heading (none for a heading without rows in the
// period), "Total Geral:" at the end.
TEST_F(ImpressaoDiario, PorRubricaGruposENomeCortado)
{
    const QString longo = QString("Empresa de Construções e Obras Públicas do Atlântico Norte, Limitada");
    // Far wider than the name column, so the row of this supplier is the one whose name gets cut.
    fornecedor("00000001", longo);
    fornecedor("00000002", "Papelaria");
    movimento({.data = "2026-02-01", .numero = "1", .valor = 50, .rubrica = "02.B", .observa1 = "Obra"});
    // Dated before the row above but inserted after it, so it must print first within 02.B. With
    // only the second remark filled the text is ";Resma": the separator stays in front, whereas
    // "Obra" alone has none after it.
    movimento({.data = "2026-01-15", .fornecedor = "00000002", .numero = "2", .valor = 20, .afecta = "-",
               .situacao = "T", .rubrica = "02.B", .observa2 = "Resma"});
    movimento({.data = "2026-06-01", .numero = "fora", .rubrica = "01.A"});
    movimento({.data = "2026-03-01", .numero = "3", .valor = 7, .rubrica = "03.C"});
    janela->chkImpNomeObs->setChecked(true);
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Diário de Facturas Fornecedores"});
    ASSERT_EQ(doc->numeroPaginas(), 1);
    const auto vistos = textos(*doc, 1);
    const double meio = 284 / 2.0;
    // A partial match, because the cut name depends on font metrics and cannot be written out; it
    // is looked up further down. The sums are -20 + 50 = 30 for 02.B, 7 for 03.C and 37 overall,
    // and each subtotal takes a 4 mm line like a row.
    EXPECT_TRUE(Formulario::contem(
        vistos, {
                    {Entidade, Arial14, meio, 10, Alinha::Centro},
                    {"Diário de Movimentos de Fornecedores (Facturas)", Arial14, meio, 25, Alinha::Centro},
                    {"De................:01-01-2026  a  31-03-2026", Courier10, 0, 50},
                    {"Data", Tnr9N, 0, 60},
                    {"Fornec.", Tnr9N, 17, 60},
                    {"Ti", Tnr9N, 32, 60},
                    {"Número", Tnr9N, 40, 60},
                    {"C.Custo", Tnr9N, 62, 60},
                    {"Rúbrica", Tnr9N, 75, 60},
                    {"Nome do Fornecedor", Tnr9N, 100, 60},
                    {"Observacoes", Tnr9N, 170, 60},
                    {"Valor", Tnr9N, 279, 60, Alinha::Direita},
                    {"S", Tnr9N, 284, 60, Alinha::Direita},
                    {"15-01-2026", Tnr8, 0, 68},
                    {"00000002", Tnr8, 17, 68},
                    {"FT", Tnr8, 32, 68},
                    {"2", Tnr8, 40, 68},
                    {"CC1", Tnr8, 62, 68},
                    {"02.B", Tnr8, 75, 68},
                    {"Papelaria", Tnr8, 100, 68},
                    {";Resma", Tnr8, 170, 68},
                    {"-20,00", Tnr8, 279, 68, Alinha::Direita},
                    {"T", Tnr8, 284, 68, Alinha::Direita},
                    {"Obra", Tnr8, 170, 72},
                    {"50,00", Tnr8, 279, 72, Alinha::Direita},
                    {"SubTotal (02.B) :", Tnr8N, 210, 76},
                    {"30,00", Tnr8N, 279, 76, Alinha::Direita},
                    {"03.C", Tnr8, 75, 80},
                    {"SubTotal (03.C) :", Tnr8N, 210, 84},
                    {"7,00", Tnr8N, 279, 84, Alinha::Direita},
                    {"Total Geral:", Tnr10N, 210, 90},
                    {"37,00", Tnr10N, 279, 90, Alinha::Direita},
                }));
    EXPECT_FALSE(doc->textos(1).contains("SubTotal (01.A) :"));
    // The name stops where the remarks begin.
    const auto nome = std::find_if(vistos.begin(), vistos.end(),
                                   [](const Texto& t) { return std::abs(t.x - 100) < 0.01 && std::abs(t.y - 72) < 0.01; });
    ASSERT_NE(nome, vistos.end());
    EXPECT_TRUE(nome->texto.endsWith("...")) << nome->texto.toStdString();
    // Without its three dots the printed text must be a true beginning of the full name.
    EXPECT_TRUE(longo.startsWith(nome->texto.chopped(3)));
    // The name column starts at 100 and the remarks at 170, which leaves 70 mm, dots included.
    EXPECT_LE(larguraMm(nome->texto, Tnr8), 70.0);
}

// A4 landscape holds 30 rows: the 31st goes on after "Sub Total :" at y 190,
// the heading's subtotal covering both pages; 30 rows keep their subtotal
// and the total on the page.
TEST_F(ImpressaoDiario, PorRubricaQuebraAos30)
{
    janela->chkImpNomeObs->setChecked(true);
    for (const int n : {30, 31}) {
        SCOPED_TRACE(n);
        Sql::executa(*db, "DELETE FROM movfor");
        linhas(n, "02.B");
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        // Rows worth 1 to 30 sum to 465.
        const int soma30 = 30 * 31 / 2;
        const auto pagina1 = textos(*doc, 1);
        // Row 30 stands at 68 + 29 * 4 = 184 in both cases, so the extra row must not disturb the
        // first page.
        EXPECT_TRUE(Formulario::contem(pagina1, {{"30", Tnr8, 40, 184}}));
        if (n == 30) {
            ASSERT_EQ(doc->numeroPaginas(), 1);
            EXPECT_TRUE(Formulario::contem(pagina1, {{"SubTotal (02.B) :", Tnr8N, 210, 188},
                                                     {"Total Geral:", Tnr10N, 210, 194},
                                                     {euros(soma30), Tnr10N, 279, 194, Alinha::Direita}}));
            continue;
        }
        ASSERT_EQ(doc->numeroPaginas(), 2);
        // The carried line stands at 190, 2 mm below the 188 where the heading's own subtotal goes
        // when the rows end on this page.
        EXPECT_TRUE(Formulario::contem(
            pagina1, {{"Sub Total :", Tnr8N, 210, 190}, {euros(soma30), Tnr8N, 279, 190, Alinha::Direita}}));
        // The heading's subtotal is 465 + 31 = 496 rather than 31, which shows that a page break
        // does not restart the group's sum.
        EXPECT_TRUE(Formulario::contem(textos(*doc, 2),
                                       {{"31", Tnr8, 40, 68},
                                        {"SubTotal (02.B) :", Tnr8N, 210, 72},
                                        {euros(soma30 + 31), Tnr8N, 279, 72, Alinha::Direita},
                                        {"Total Geral:", Tnr10N, 210, 78}}));
    }
}

} // namespace
