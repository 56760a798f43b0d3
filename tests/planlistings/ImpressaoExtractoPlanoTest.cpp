/*
 * Prints statements of account for the headings of the plan and checks them three ways: the texts
 * and rules of each page, the words read back from an exported PDF, and the date that printing
 * leaves in TempData. The fixture writes two headings, H and H2, and opens the window on them; the
 * tests add budget movements with movimento and commitments or documents with linha, then print
 * through imprime. Expected pages are put together from cabecalho and the rows with mais. TempData
 * is written only by a print that goes through, so the cancelled and failed prints look for the
 * value it had before.
 */
#include "AjudaMovimentosPlano.h"
#include "Formulario.h"

#include "controls/Alert.h"
#include "controls/Edatas.h"
#include "printing/CriterioListagem.h"
#include "printing/RenderizadorPagina.h"
#include "planlistings/ui/WLISEXTPLA.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

using namespace FontesPlano;
// Right edge of the printed width in millimetres. The amount columns end at MX - 60, MX - 30 and
// MX, which is 30 mm for each.
constexpr double MX = 197;

class ImpressaoExtractoPlano : public MovimentosPlanoTeste {
protected:
    // Sorts after H, so it prints second, and a range from H2 to H is reversed.
    static inline const QString H2 = QStringLiteral("01.01.01.010101.B");

    void SetUp() override
    {
        MovimentosPlanoTeste::SetUp();
        // The headings are written before the window opens: no test that prints both sets the
        // range, so the window has to find them when it opens.
        rubrica(H, "Material", "M");
        rubrica(H2, "Outra", "M");
        janela.reset(WLISEXTPLA::abre());
        ASSERT_NE(janela, nullptr);
        janela->txtDataInicial->setConteudoAMD("2026-01-01");
        janela->txtDataFinal->setConteudoAMD("2026-06-30");
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, the reverse of SetUp.
        janela.reset();
        MovimentosPlanoTeste::TearDown();
    }
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    static std::vector<Regra> regras(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::regras(doc, pagina, Formulario::MargensJob);
    }
    // The part of the header that changes with the heading, plus the column titles, for an
    // unrestricted cost centre. It covers heights 37 to 55; the entity and title lines above are
    // compared only on page 1.
    static std::vector<Texto> cabecalho(const QString& conta, const QString& titulo)
    {
        return {{"Centro de Custo.: *", Courier10, 80, 37},
                {"Data", Tnr10N, 0, 55},
                {"Folha", Tnr10N, 13, 55},
                {"C.Custo", Tnr10N, 37, 55},
                {"Doc.", Tnr10N, 53, 55},
                {"Cativos", Tnr10N, MX - 60, 55, Alinha::Direita},
                {"Executado", Tnr10N, MX - 30, 55, Alinha::Direita},
                {"Saldo", Tnr10N, MX, 55, Alinha::Direita},
                {"Conta...: " + conta, Courier10, 0, 37},
                {"Titulo..: " + titulo, Courier10, 0, 42}};
    }
    // Takes a by value and returns the joined list, so calls can be nested inside one expected
    // expression.
    static std::vector<Texto> mais(std::vector<Texto> a, const std::vector<Texto>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    std::unique_ptr<WLISEXTPLA> janela;
};

} // namespace

// Two headings: the first from its budget line through a commitment and 51
// documents, the last paid by a posting notice, to a page that ends with
// "Continua..." because its rule and totals would reach the footer; they open
// the next page under the same header. The second heading has a page of its
// own; the pages are numbered through, each has its footer, and every row of
// the headings printed holds its movement date in TempData.
TEST_F(ImpressaoExtractoPlano, RubricasQuebraEFechoNaPaginaSeguinte)
{
    // movimento counts in whole euros and linha in cents: 1000 here prints as 1.000,00, while 200
    // in the commitment below prints as 2,00.
    movimento({.conta = H, .tipo = "I", .valor = 1000});
    const qint64 cativo =
        linha({.situacao = "C", .natureza = "R", .tipo = "RE", .numero = "R1", .valor = 200, .data = "2026-01-01"});
    // Fifty documents of 1,00 from 2 January to 20 February. The commitment's row is at 69, so
    // document i is at 69 + 4i and the last at 269.
    for (int i = 1; i <= 50; ++i)
        linha({.data = QDate(2026, 1, 1).addDays(i).toString("yyyy-MM-dd"), .folhanum = "0000000003"});
    // Three dates on purpose. The row prints datafolha, 01-03, and TempData receives it too; data,
    // 25 February, appears in neither, and avdat prints on the notice line only.
    const qint64 pago = linha({.valor = 1000, .data = "2026-02-25", .datafolha = "2026-03-01",
                               .folhanum = "0000000009", .avnum = "00007", .avdat = "2026-03-20"});
    // H2 has no budget, so its balance starts at 0,00 and the 5,00 spent takes it to -5,00. With
    // the type empty, no document text prints at all, not even a number.
    linha({.rubrica = H2, .tipo = {}, .valor = 500, .centro = {}});

    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Extractos do Plano"});
    EXPECT_EQ(Alerta.Messa, "Tipo de Impressão Pretendida");
    EXPECT_EQ(Alerta.Opcao1, "&Ecran");
    EXPECT_EQ(Alerta.Opcao2, "&Impressora");
    ASSERT_EQ(doc->numeroPaginas(), 3);
    EXPECT_EQ(doc->nome, "Extractos de Contas do Plano  (Orçam. / Executado)");

    const double meio = MX / 2;
    const std::vector<Texto> topo = {{Entidade, Arial14, meio, 10, Alinha::Centro},
                                     {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
                                     {"Extracto de Movimentos de Contas", Arial14, meio, 25, Alinha::Centro},
                                     {"De 01-01-2026  a  30-06-2026", Arial10, meio, 30, Alinha::Centro}};
    // The cut at 69.5 keeps the first row, at 69, and leaves out the next, at 73. The balance
    // after the commitment is 1000 - 2 = 998.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 69.5),
                                   mais(mais(topo, cabecalho(H, "Material")),
                                        {{"Orçamentado :", Tnr10N, 53, 64},
                                         {"1.000,00", Tnr10N, MX, 64, Alinha::Direita},
                                         {"01-01", Tnr10, 0, 69},
                                         {"CC1", Tnr10, 37, 69},
                                         {"RE R1", Tnr10, 53, 69},
                                         {"2,00", Tnr10, MX - 60, 69, Alinha::Direita},
                                         {"998,00", Tnr10, MX, 69, Alinha::Direita}})));
    // A band 1 mm high picks out the fiftieth document alone: 998 - 50 = 948.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 268.5, 269.5),
                                   {{"20-02", Tnr10, 0, 269},
                                    {"0000000003", Tnr10, 13, 269},
                                    {"CC1", Tnr10, 37, 269},
                                    {"FT 0001", Tnr10, 53, 269},
                                    {"1,00", Tnr10, MX - 30, 269, Alinha::Direita},
                                    {"948,00", Tnr10, MX, 269, Alinha::Direita}}));
    // The paid document takes two lines, 273 and 277, and leaves 948 - 10 = 938. The closing rule
    // would come at 281 and the totals 5 mm lower at 286, past the footer's rule at 285, so
    // "Continua..." closes the page instead.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 270, 284.5),
                                   {{"01-03", Tnr10, 0, 273},
                                    {"0000000009", Tnr10, 13, 273},
                                    {"CC1", Tnr10, 37, 273},
                                    {"FT 0001", Tnr10, 53, 273},
                                    {"10,00", Tnr10, MX - 30, 273, Alinha::Direita},
                                    {"938,00", Tnr10, MX, 273, Alinha::Direita},
                                    {"Aviso de Lançamento Nº ", Tnr10, 13, 277},
                                    {"00007", Tnr10, 65, 277},
                                    {"Data:20-03-2026", Tnr10, 85, 277},
                                    {"Continua...", Tnr10N, 0, 284}}));
    EXPECT_TRUE(Formulario::iguais(regras(*doc, 1), {{0, 50, MX, 50, 0.1}, {0, 57, MX, 57, 0.1}, {0, 285, MX, 285, 0.1}}));

    // Page 2 has no rows and no budget line: the rule is at 64 and the totals at 69. They sum the
    // whole heading and not the page: 2,00 committed, 50 + 10 = 60,00 executed, and 938,00 left.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 2), 35, 280),
                                   mais(cabecalho(H, "Material"),
                                        {{"Totalizadores de movimento : ", Tnr10N, 0, 69},
                                         {"2,00", Tnr10N, MX - 60, 69, Alinha::Direita},
                                         {"60,00", Tnr10N, MX - 30, 69, Alinha::Direita},
                                         {"938,00", Tnr10N, MX, 69, Alinha::Direita}})));
    EXPECT_TRUE(Formulario::iguais(regras(*doc, 2), {{0, 50, MX, 50, 0.1},
                                                     {0, 57, MX, 57, 0.1},
                                                     {0, 64, MX, 64, 0.1},
                                                     {0, 285, MX, 285, 0.1}}));

    // The second heading: an invoice with no type and no cost centre.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 3), 35, 280),
                                   mais(cabecalho(H2, "Outra"),
                                        {{"Orçamentado :", Tnr10N, 53, 64},
                                         {"0,00", Tnr10N, MX, 64, Alinha::Direita},
                                         {"10-03", Tnr10, 0, 69},
                                         {"5,00", Tnr10, MX - 30, 69, Alinha::Direita},
                                         {"-5,00", Tnr10, MX, 69, Alinha::Direita},
                                         {"Totalizadores de movimento : ", Tnr10N, 0, 78},
                                         {"0,00", Tnr10N, MX - 60, 78, Alinha::Direita},
                                         {"5,00", Tnr10N, MX - 30, 78, Alinha::Direita},
                                         {"-5,00", Tnr10N, MX, 78, Alinha::Direita}})));
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(doc->textos(p).filter("Processado por Computador").size(), 1);
        EXPECT_TRUE(doc->textos(p).contains(QString("Página: %1 / 3").arg(p)));
    }
    // The commitment keeps its own date; the paid document has its datafolha and not its data.
    EXPECT_EQ(tempData(cativo), "2026-01-01");
    EXPECT_EQ(tempData(pago), "2026-03-01");
}

// The largest amount a field takes reads apart in the exported PDF, in the
// rows and the totals: each a word of its own where a smaller one ends,
// 1 mm clear of the column before it. A wide one that fits prints as before.
TEST_F(ImpressaoExtractoPlano, ValoresLargosLegiveisNoPdf)
{
    // Small amounts go in first, only to create the rows; the updates below then put the large
    // ones in.
    movimento({.conta = H, .tipo = "I", .valor = 1});
    linha({.situacao = "C", .natureza = "R", .tipo = "RE", .numero = "R1", .data = "2026-01-01"});
    linha({.data = "2026-02-01"});
    // The largest value a 64-bit amount can hold goes to the budget; largo is smaller but still
    // wide for a 30 mm column.
    const Montante maior = Montante::deBruto(std::numeric_limits<int64_t>::max());
    const Montante largo = *Montante::deTexto("999999999999.99");
    Sql::executa(*db, "UPDATE movplano SET valor = ?", {maior.paraBD()});
    // With no WHERE, the commitment and the document both take largo, so the balance drops by it
    // twice: saldo1 after the first row, saldo2 after the second.
    Sql::executa(*db, "UPDATE movfor SET valor = ?", {largo.paraBD()});
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr) << r.textos().join(" | ").toStdString();
    const QString m = Diversos.FDNum(maior), x = Diversos.FDNum(largo);
    const QString saldo1 = Diversos.FDNum(maior - largo), saldo2 = Diversos.FDNum(maior - largo - largo);
    // largo keeps the usual font and right edge in both columns, and in the totals 9 mm below the
    // last row, 73 + 9 = 82.
    EXPECT_TRUE(Formulario::contem(textos(*doc, 1), {{x, Tnr10, MX - 60, 69, Alinha::Direita},
                                                     {x, Tnr10, MX - 30, 73, Alinha::Direita},
                                                     {x, Tnr10N, MX - 30, 82, Alinha::Direita}}));

    const QString pdf = QDir(pasta()).filePath("extracto.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(*doc, pdf));
    // Only the reading of the PDF needs the tool; the checks above and the export have already run
    // when the test is skipped here.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    // Each line's amounts, left to right, with the x they end on.
    const std::pair<double, std::vector<std::pair<QString, double>>> linhas[] = {
        {64, {{m, MX - 1}}},
        {69, {{x, MX - 61}, {saldo1, MX - 1}}},
        {73, {{x, MX - 31}, {saldo2, MX - 1}}},
        {82, {{x, MX - 61}, {x, MX - 31}, {saldo2, MX - 1}}},
    };
    for (const auto& [linha, valores] : linhas) {
        SCOPED_TRACE(linha);
        // The binding named linha is the height on the page and hides the fixture's function of
        // that name inside the loop.
        std::vector<Formulario::Palavra> vistas = Formulario::linhaPdf(*palavras, linha);
        // Drops the words that end in the first 100 mm, such as dates, cost centres, documents and
        // labels, leaving the amounts. PDF positions include the left margin, so it is taken off
        // before comparing.
        std::erase_if(vistas, [](const auto& p) { return p.xMax - Formulario::MargemEsquerdaJob <= 100; });
        ASSERT_EQ(vistas.size(), valores.size());
        for (std::size_t i = 0; i < vistas.size(); ++i) {
            EXPECT_EQ(vistas[i].texto, valores[i].first) << i;
            EXPECT_NEAR(vistas[i].xMax - Formulario::MargemEsquerdaJob, valores[i].second, 0.3) << i;
            // The previous column's amount ends 30 mm to the left, so starting no more than 29 mm
            // before its own end keeps an amount 1 mm clear. For the balance, ending at 196, that
            // means starting at 167 or later, with the executed amount ending at 166.
            EXPECT_GE(vistas[i].xMin - Formulario::MargemEsquerdaJob, valores[i].second - 29) << i;
        }
    }
}

// The checks before the prompt, in their order, each with its field; a
// cancelled prompt prints and writes nothing.
TEST_F(ImpressaoExtractoPlano, VerificacoesEPerguntaCancelada)
{
    const qint64 l = linha({});
    // Each case gives a name, the change that spoils the window, the message expected and the
    // field that must take the focus. Two blanks count as no code. The third case breaks two
    // criteria at once, to show that the final heading is checked before the cost centre.
    verifica<WLISEXTPLA>({
        {"inicial", [](WLISEXTPLA& w) { w.RubricaInicial->Codigo->setText("  "); },
         "Conta Inicial não definida...! ", [](WLISEXTPLA& w) { return w.RubricaInicial->Codigo; }},
        {"final", [](WLISEXTPLA& w) { w.RubricaFinal->Codigo->clear(); }, "Conta Final não definida...! ",
         [](WLISEXTPLA& w) { return w.RubricaFinal->Codigo; }},
        {"final antes do centro",
         [](WLISEXTPLA& w) {
             w.RubricaFinal->Codigo->clear();
             w.CentroCusto->chkTodos->setChecked(false);
         },
         "Conta Final não definida...! ", [](WLISEXTPLA& w) { return w.RubricaFinal->Codigo; }},
        {"centro so", [](WLISEXTPLA& w) { w.CentroCusto->chkTodos->setChecked(false); },
         "Centro de custo não definido...!", [](WLISEXTPLA& w) { return w.CentroCusto->Codigo; }},
        {"data inicial", [](WLISEXTPLA& w) { w.txtDataInicial->setConteudo(""); }, "Data Inicial Não definida...!",
         [](WLISEXTPLA& w) { return w.txtDataInicial->txtData; }},
        {"data final", [](WLISEXTPLA& w) { w.txtDataFinal->setConteudo(""); }, "Data Final Não definida...!",
         [](WLISEXTPLA& w) { return w.txtDataFinal->txtData; }},
    });
    // A new window with its opening values, which must pass all the checks for the prompt to
    // appear; the dates from SetUp are not set again.
    janela.reset(WLISEXTPLA::abre());
    RespostasDialogo r;
    // The answer 0 cancels the prompt. Its title shows that it was reached, and "antes" that the
    // row was left alone.
    EXPECT_EQ(imprime(*janela, r, {0}), nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Extractos do Plano"});
    EXPECT_EQ(tempData(l), "antes");
}

// A failure reading the budget: the error is shown, nothing is printed and
// no date is written.
TEST_F(ImpressaoExtractoPlano, FalhaMostraOErroENaoImprime)
{
    const qint64 l = linha({});
    // Dropped after the window is open, so the failure comes while printing and not in SetUp.
    administra("DROP TABLE movplano");
    RespostasDialogo r;
    EXPECT_EQ(imprime(*janela, r), nullptr);
    // The prompt and then the error. This must stop the test on failure, since the next line reads
    // the second text.
    ASSERT_EQ(r.vistos(), 2);
    EXPECT_FALSE(r.textos().at(1).isEmpty());
    EXPECT_EQ(previsao(), nullptr);
    // The row was there to be dated, so "antes" shows that the budget is read before any date is
    // written.
    EXPECT_EQ(tempData(l), "antes");
}

// No heading qualifies (a reversed range): no message, and the document is
// shown all the same, its one page naming no heading.
TEST_F(ImpressaoExtractoPlano, SemRubricasMostraODocumento)
{
    linha({});
    // Both codes exist in the chart; only their order leaves the range empty.
    janela->RubricaInicial->Codigo->setText(H2);
    janela->RubricaFinal->Codigo->setText(H);
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    // Just the prompt: an empty selection brings up no dialog of its own.
    EXPECT_EQ(r.vistos(), 1);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_TRUE(doc->textos(1).filter("Conta...:").isEmpty());
    EXPECT_TRUE(doc->textos(1).filter("Orçamentado").isEmpty());
}
