/*
 * Checks the printed supplier balance by driving the real window: fixture rows go into the
 * database, options are set on the window, and the resulting print document is read back as texts
 * with font, position and alignment. Expected pages are assembled from small helpers, so one list
 * covers wording and layout together. The window opens on February 2026, which splits each
 * supplier's figures into amounts of the period and amounts accumulated up to its end. The tests
 * go from one page to column and order options, page breaks, very wide amounts read back from a
 * PDF, and prints with no documents or a failed read.
 */
#include "AjudaFornecedores.h"
#include "Formulario.h"

#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "printing/CriterioListagem.h"
#include "printing/RenderizadorPagina.h"
#include "ledger/ui/WBALFOR.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Arial14{QStringLiteral("arial"), 14};
const FonteTexto Arial10{QStringLiteral("arial"), 10};
const FonteTexto Courier10{QStringLiteral("courier new"), 10};
const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};
const FonteTexto Tnr9N{QStringLiteral("Times New Roman"), 9, true};
// Body rows use 8 points for the name, the amounts and the supplier code.
const FonteTexto Tnr8{QStringLiteral("Times New Roman"), 8};
// Only the contribuinte is printed in 7 points, so the first column's font changes with the option
// chosen.
const FonteTexto Tnr7{QStringLiteral("Times New Roman"), 7};

// One window serves a whole test, so a control set for one print keeps its state for the next
// print of the same test.
class ImpressaoBalancete : public FornecedoresTeste {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the window is opened on what it prepares; a null
        // window ends the setup before the date fields are touched.
        FornecedoresTeste::SetUp();
        janela.reset(WBALFOR::abre());
        ASSERT_NE(janela, nullptr);
        janela->txtDataInicial->setConteudoAMD("2026-02-01");
        janela->txtDataFinal->setConteudoAMD("2026-02-28");
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture is taken down, the reverse of the setup
        // order.
        janela.reset();
        FornecedoresTeste::TearDown();
    }
    // Inserts a supplier record. The rows of movfor refer to it by codigo, so a test needs both
    // for a line with amounts.
    void ficha(const QString& codigo, const QString& nome, const QString& contribuinte)
    {
        Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE) VALUES (?, ?, ?)",
                     {codigo, nome, contribuinte});
    }
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    // Formats through the same FDNum used for the other expected amounts, so these tests pin
    // values and places and not the number format itself.
    static QString euros(int n) { return Diversos.FDNum(Montante::deUnidades(n)); }
    // The five amounts of a line at y, in the given font.
    static std::vector<Texto> cinco(const int (&v)[5], double y, const FonteTexto& f)
    {
        std::vector<Texto> t;
        // The right edges fall at 97, 122, 147, 172 and 197, the same as those of the column
        // headings.
        for (int i = 0; i < 5; ++i)
            t.push_back({euros(v[i]), f, 197.0 - 100 + 25 * i, y, Alinha::Direita});
        return t;
    }
    static void junta(std::vector<Texto>& a, const std::vector<Texto>& b) { a.insert(a.end(), b.begin(), b.end()); }

    std::unique_ptr<WBALFOR> janela;
};

// The page: the header with the window's criteria and the period, a line per
// supplier with its five amounts (a supplier without documents left out), the
// totals and the footer; the job numbers the page.
TEST_F(ImpressaoBalancete, PaginaComCabecalhoLinhasETotais)
{
    ficha("00000001", "Banco Popular", "502000111");
    ficha("00000002", "Água das Pedras", "501000222");
    ficha("00000003", "Sem Facturas", "503000333");
    // Dated before the period, so these 300 reach only the accumulated pair: 300 invoiced and,
    // with situacao "P", 300 paid.
    movimento({.data = "2026-01-10", .fornecedor = "00000001", .valor = 300, .situacao = "P"});
    movimento({.data = "2026-02-10", .fornecedor = "00000001", .valor = 50, .situacao = "T"});
    movimento({.data = "2026-02-01", .fornecedor = "00000002", .valor = 80, .situacao = "P"});
    // The "-" lowers what was invoiced, 80 - 10 = 70, and leaves the paid amount at 80 because the
    // row is not "P". Both this row and the one of 80 sit on the limits of the period, which are
    // included.
    movimento({.data = "2026-02-28", .fornecedor = "00000002", .valor = 10, .afecta = "-", .situacao = "A"});
    // Falls after the final date and must not reach even the accumulated columns, which would
    // otherwise show 1069 instead of 70.
    movimento({.data = "2026-03-01", .fornecedor = "00000002", .valor = 999});
    janela->Familia->chkTodos->setChecked(false);
    janela->Familia->Codigo->setText("");
    RespostasDialogo r;
    // An empty family matches no supplier: the message alone.
    EXPECT_EQ(imprime(*janela, r), nullptr);
    EXPECT_EQ(r.textos(), (QStringList{"Balancete de  Fornecedores", "Não existem Registos nestas Condições !"}));
    // Back to all families, since the same window prints again below.
    janela->Familia->chkTodos->setChecked(true);

    RespostasDialogo r2;
    const DocumentoImpressao* doc = imprime(*janela, r2);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    const double meio = 197 / 2.0;
    std::vector<Texto> esperados = {
        {Entidade, Arial14, meio, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
        {"Balancete de Movimentos de Fornecedores", Arial14, meio, 25, Alinha::Centro},
        {"De 01-02-2026  a  28-02-2026", Arial10, meio, 30, Alinha::Centro},
        {"Fornecedor: *", Courier10, 0, 40},
        {"C.Custo...: *", Courier10, 0, 45},
        {"Situação..: *", Courier10, 0, 50},
        {"Familia...: *", Courier10, 0, 55},
        {"Contribuinte e Nome do Fornecedor", Tnr10N, 0, 65},
        {"Per.Fact", Tnr10N, 97, 65, Alinha::Direita},
        {"Per.Pago", Tnr10N, 122, 65, Alinha::Direita},
        {"Acum.Fact", Tnr10N, 147, 65, Alinha::Direita},
        {"Acum.Pag", Tnr10N, 172, 65, Alinha::Direita},
        {"Saldo", Tnr10N, 197, 65, Alinha::Direita},
        {"501000222", Tnr7, 0, 75},
        {"Água das Pedras", Tnr8, 15, 75},
    };
    // The balance is accumulated invoiced less accumulated paid: 70 - 80 = -10.
    junta(esperados, cinco({70, 80, 70, 80, -10}, 75, Tnr8));
    junta(esperados, {{"502000111", Tnr7, 0, 79}, {"Banco Popular", Tnr8, 15, 79}});
    // The "T" row of 50 counts as invoiced but not as paid, giving 50 and 0 in the period, then
    // 300 + 50 = 350 against 300.
    junta(esperados, cinco({50, 0, 350, 300, 50}, 79, Tnr8));
    junta(esperados, {{"TOTAIS  ..", Tnr9N, 30, 85}});
    // Column sums of the two lines, for example 70 + 350 = 420 and -10 + 50 = 40. The totals stand
    // 6 below the last line, 79 + 6 = 85.
    junta(esperados, cinco({120, 80, 420, 380, 40}, 85, Tnr9N));
    // An exact comparison, so a line for "Sem Facturas" would fail it. Stopping at 280 keeps the
    // footer out.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 280), esperados));
    EXPECT_TRUE(Formulario::contem(Formulario::regras(*doc, 1, Formulario::MargensJob),
                                   {{0, 60, 197, 60, 0.1}, {0, 66, 197, 66, 0.1}, {0, 285, 197, 285, 0.1}}));
    EXPECT_TRUE(doc->textos(1).contains("Página: 1 / 1"));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
}

// The option pairs: the first column and its title, and the order (by name
// whichever column is printed).
TEST_F(ImpressaoBalancete, OpcoesDeColunaEOrdem)
{
    // Codes, names and contribuintes each sort differently, so every order shows a distinct
    // sequence. "Água" has to come before "Banco", which a plain comparison of character codes
    // would not give.
    ficha("00000002", "Banco", "100");
    ficha("00000001", "Zé Obras", "300");
    ficha("00000003", "Água", "200");
    for (const char* codigo : {"00000001", "00000002", "00000003"})
        movimento({.data = "2026-02-10", .fornecedor = codigo});
    struct Caso {
        bool codigo;
        bool porCodigo;
        QString titulo;
        std::vector<Texto> linhas; // in y order
    };
    const QString tCodigo = "Codigo e Nome do Fornecedor";
    const QString tContrib = "Contribuinte e Nome do Fornecedor";
    // With the contribuinte printed, the order that is not by name follows the contribuinte
    // itself: 100, 200, 300. Ordering by code there would give 300, 100, 200.
    const Caso casos[] = {
        {false, false, tContrib, {{"200", Tnr7, 0, 75}, {"100", Tnr7, 0, 79}, {"300", Tnr7, 0, 83}}},
        {true, false, tCodigo, {{"00000003", Tnr8, 0, 75}, {"00000002", Tnr8, 0, 79}, {"00000001", Tnr8, 0, 83}}},
        {true, true, tCodigo, {{"00000001", Tnr8, 0, 75}, {"00000002", Tnr8, 0, 79}, {"00000003", Tnr8, 0, 83}}},
        {false, true, tContrib, {{"100", Tnr7, 0, 75}, {"200", Tnr7, 0, 79}, {"300", Tnr7, 0, 83}}},
    };
    for (const Caso& c : casos) {
        // Traces the pair of options as a number from 0 to 3; code printed and ordered by name is
        // 2.
        SCOPED_TRACE(c.codigo * 2 + c.porCodigo);
        (c.codigo ? janela->optImpCodigo : janela->optImpContrib)->setChecked(true);
        (c.porCodigo ? janela->optOrdCod : janela->optOrdNome)->setChecked(true);
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        std::vector<Texto> primeiras;
        // Keeps the first column of the three lines, at 75, 79 and 83. The totals at 89 are within
        // the range of y but start at x 30, so they drop out.
        for (const Texto& t : textos(*doc, 1))
            if (std::abs(t.x) < 0.01 && t.y >= 75 && t.y < 90)
                primeiras.push_back(t);
        EXPECT_TRUE(Formulario::iguais(primeiras, c.linhas));
        EXPECT_TRUE(Formulario::contem(textos(*doc, 1), {{c.titulo, Tnr10N, 0, 65}}));
    }
}

// 51 suppliers fill one A4 page with the totals at y 281; the 52nd goes to
// page 2 after "a Transportar .." at y 281, under "Transporte .." at y 71 with
// the same amounts. A name wider than 55 mm is cut with "...".
TEST_F(ImpressaoBalancete, QuebraAos51ENomeCortado)
{
    janela->optImpCodigo->setChecked(true);
    janela->optOrdCod->setChecked(true);
    const QString longo = "Empresa de Construções e Obras Públicas do Atlântico Norte, Limitada";
    for (const int n : {51, 52}) {
        SCOPED_TRACE(n);
        // Both passes share one database, so the 51 suppliers of the first must go before the 52
        // are written.
        Sql::executa(*db, "DELETE FROM fornecedor");
        Sql::executa(*db, "DELETE FROM movfor");
        for (int i = 1; i <= n; ++i) {
            // Padding to eight digits makes text order equal numeric order, so supplier 51 is the
            // last line of page 1.
            const QString codigo = QString::number(i).rightJustified(8, u'0');
            ficha(codigo, i == 1 ? longo : QString("Fornecedor %1").arg(i), {});
            // One unit each and none paid, so every invoiced sum equals the number of suppliers
            // added so far.
            movimento({.data = "2026-02-10", .fornecedor = codigo, .valor = 1});
        }
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        const auto pagina1 = textos(*doc, 1);
        // Lines are 4 apart from y 75, so the 51st is at 75 + 50 * 4 = 275, with the totals or the
        // carried amounts 6 below.
        EXPECT_TRUE(Formulario::contem(pagina1, {{"00000051", Tnr8, 0, 275}}));
        const int um51[5] = {51, 0, 51, 0, 51};
        if (n == 51) {
            ASSERT_EQ(doc->numeroPaginas(), 1);
            std::vector<Texto> totais = {{"TOTAIS  ..", Tnr9N, 30, 281}};
            junta(totais, cinco(um51, 281, Tnr9N));
            EXPECT_TRUE(Formulario::contem(pagina1, totais));
            // The cut name.
            const auto nome = std::find_if(pagina1.begin(), pagina1.end(), [](const Texto& t) {
                // The name column starts at x 15 and the first line is at y 75, which is where the
                // long name was placed.
                return std::abs(t.x - 15) < 0.01 && std::abs(t.y - 75) < 0.01;
            });
            ASSERT_NE(nome, pagina1.end());
            EXPECT_TRUE(nome->texto.endsWith("...")) << nome->texto.toStdString();
            // Without its three dots, what remains must be an unaltered beginning of the full
            // name.
            EXPECT_TRUE(longo.startsWith(nome->texto.chopped(3)));
            ControloImpressao vp;
            vp.setFonte(Tnr8);
            // The width is measured in the font of the line and converted from twips, so the limit
            // covers the dots too.
            EXPECT_LE(vp.medeTexto(nome->texto).width() / ControloImpressao::TwipsPorMm, 55.0);
            continue;
        }
        ASSERT_EQ(doc->numeroPaginas(), 2);
        std::vector<Texto> pe = {{"a Transportar ..", Tnr9N, 30, 281}};
        junta(pe, cinco(um51, 281, Tnr9N));
        EXPECT_TRUE(Formulario::contem(pagina1, pe));
        EXPECT_FALSE(doc->textos(1).contains("TOTAIS  .."));
        std::vector<Texto> cabeca = {{"Transporte ..", Tnr9N, 30, 71}, {"00000052", Tnr8, 0, 75}};
        junta(cabeca, cinco(um51, 71, Tnr9N));
        junta(cabeca, {{"TOTAIS  ..", Tnr9N, 30, 81}});
        // The final totals include the carried amounts: 51 from page 1 plus 1 on page 2.
        const int um52[5] = {52, 0, 52, 0, 52};
        junta(cabeca, cinco(um52, 81, Tnr9N));
        EXPECT_TRUE(Formulario::contem(textos(*doc, 2), cabeca));
        EXPECT_TRUE(doc->textos(2).contains("Página: 2 / 2"));
    }
}

// The largest amount a field takes reads apart in the exported PDF, in the
// lines and the totals: each a word of its own where a smaller one ends, 1 mm
// clear of the column before it. A wide one that fits prints as before, in
// the body's 8 points.
TEST_F(ImpressaoBalancete, ValoresLargosLegiveisNoPdf)
{
    ficha("00000001", "Alfa", "501000111");
    ficha("00000002", "Beta", "502000222");
    const Montante maior = Montante::deBruto(std::numeric_limits<int64_t>::max());
    const Montante largo = *Montante::deTexto("999999999999.99");
    // Alfa: paid in full and its invoice annulled; Beta: invoiced only.
    movimento({.data = "2026-02-10", .fornecedor = "00000001", .numero = "1", .situacao = "P"});
    movimento({.data = "2026-02-11", .fornecedor = "00000001", .numero = "2", .afecta = "-"});
    movimento({.data = "2026-02-12", .fornecedor = "00000002", .numero = "3", .situacao = "T"});
    // Both rows of Alfa take the largest amount, so invoiced is maior - maior = 0 while the "P"
    // row alone leaves maior as paid. No column sum then goes beyond the range of int64_t.
    Sql::executa(*db, "UPDATE movfor SET valor = ? WHERE fornecedor = ?", {maior.paraBD(), "00000001"});
    Sql::executa(*db, "UPDATE movfor SET valor = ? WHERE fornecedor = ?", {largo.paraBD(), "00000002"});
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    const QString x = Diversos.FDNum(maior), y = Diversos.FDNum(largo), zero = euros(0);
    std::vector<Texto> beta;
    for (int i = 0; i < 5; ++i)
        beta.push_back({i % 2 ? zero : y, Tnr8, 197.0 - 100 + 25 * i, 79, Alinha::Direita});
    EXPECT_TRUE(Formulario::contem(textos(*doc, 1), beta));

    const QString pdf = QDir(pasta()).filePath("balancete.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(*doc, pdf));
    // The checks on the document and the export have already run by now; only the reading of the
    // PDF depends on the tool.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    // Alfa, Beta and the totals, by their y. The last balance is 0 - maior + largo, that is largo
    // - maior.
    const std::pair<double, QStringList> linhas[] = {{75, {zero, x, zero, x, "-" + x}},
                                                     {79, {y, zero, y, zero, y}},
                                                     {85, {y, x, y, x, Diversos.FDNum(largo - maior)}}};
    for (const auto& [linha, valores] : linhas) {
        SCOPED_TRACE(linha);
        std::vector<Formulario::Palavra> vistas = Formulario::linhaPdf(*palavras, linha);
        // Drops the words of the first column and the name, which starts at 15 and is at most 55
        // wide, so it ends by 70. Only the amounts should remain.
        std::erase_if(vistas, [](const auto& p) { return p.xMax - Formulario::MargemEsquerdaJob <= 72; });
        QStringList vistos;
        for (const Formulario::Palavra& p : vistas)
            vistos << p.texto;
        // Amounts that ran together would come back as fewer words. Stopping here also protects
        // the indexing of five words below.
        ASSERT_EQ(vistos, valores);
        for (std::size_t i = 0; i < 5; ++i) {
            // The words end 1 mm inside the nominal edge: 96, 121 and so on. The second amount may
            // start no further left than 121 - 24 = 97, which leaves 1 mm after the first one's
            // end at 96.
            const double fim = 197.0 - 101 + 25 * double(i);
            EXPECT_NEAR(vistas[i].xMax - Formulario::MargemEsquerdaJob, fim, 0.3) << i;
            EXPECT_GE(vistas[i].xMin - Formulario::MargemEsquerdaJob, fim - 24) << i;
        }
    }
}

// Suppliers matched but none with documents: one page with the header and
// zero totals. Documents that cannot be read: the error, nothing printed.
TEST_F(ImpressaoBalancete, FornecedoresSemDocumentosEErroDeLeitura)
{
    ficha("00000001", "Papelaria", "501");
    // Natureza "O" is not counted as a document, so the supplier exists but has nothing to list.
    movimento({.fornecedor = "00000001", .natureza = "O"});
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    // With no lines the totals move up to y 77. The exact comparison from 70 to 280 also shows
    // that no supplier line was printed.
    std::vector<Texto> totais = {{"TOTAIS  ..", Tnr9N, 30, 77}};
    const int zeros[5] = {0, 0, 0, 0, 0};
    junta(totais, cinco(zeros, 77, Tnr9N));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 70, 280), totais));

    // Removing the table makes the reading of documents fail while the suppliers can still be
    // read.
    administra("DROP TABLE movfor");
    RespostasDialogo r2;
    EXPECT_EQ(imprime(*janela, r2), nullptr);
    ASSERT_EQ(r2.vistos(), 2);
    // The text after the caption must differ from the message for an empty selection, so that a
    // failed read is not taken for a lack of records.
    EXPECT_NE(r2.textos().at(1), "Não existem Registos nestas Condições !");
    EXPECT_EQ(previsao(), nullptr);
}

} // namespace
