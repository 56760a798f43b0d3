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
#include "sheets/ConteudoA4.h"
#include "sheets/ui/ImpressaoConteudoA4.h"
#include "sheets/ui/WImpFolha.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>

#include <array>
#include <limits>

#include <memory>

using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

namespace {

const QString Times = QStringLiteral("Times New Roman");
const FonteTexto T10{Times, 10};
const FonteTexto T8{Times, 8};
const FonteTexto T8N{Times, 8, true};
const FonteTexto T7{Times, 7};
const FonteTexto T7N{Times, 7, true};
const FonteTexto T6{Times, 6};

Montante euros(int64_t centimos) { return Montante::deCentimos(centimos); }

const QString Soma = QStringLiteral("SOMA") + QString(92, u'.') + u':';
const QString Transporte = QStringLiteral("Transporte") + QString(61, u'.') + u':';

// The detail pages drawn on the print window's job, opened on A4 landscape
// as the A4 driver opens it, with the page origin at (10, 10).
class ConteudoFolhaA4 : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        entraComo("01", "SUPERVISOR");
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        ConfDescCap = "Cap";
        ConfDescDiv = "Div";
        ConfDescSubdiv = "Subdiv";
        ConfDescCodigo = "Código";
        ConfDescAlinea = "Alínea";
        AssinaturasFolha{"Maria Fagundes", "", "", "Ponta Delgada"}.grava(*db);
        Sql::executa(*db, "UPDATE configura SET tcontrib = '600084779'");
        janela.reset(WImpFolha::abre());
        ASSERT_NE(janela, nullptr);
        janela->Text1->setText("Rui Responsável");
        opcoes(false, true, false);
    }

    void TearDown() override
    {
        janela.reset();
        FolhasTeste::TearDown();
    }

    void opcoes(bool cap, bool parc, bool parciaisUmDoc)
    {
        janela->ImpCap->setChecked(cap);
        janela->ImpParc->setChecked(parc);
        janela->chkImprimeParciaisUmDoc->setChecked(parciaisUmDoc);
    }

    cPrinter& abreTrabalho()
    {
        cPrinter& prt = janela->PrtFolha();
        prt.setPrintPageNumbers(false);
        EXPECT_EQ(prt.Init(nullptr, "Folha de Pagamentos a Fornecedores", 0, "S", 1, ControloImpressao::PapelA4), 0);
        prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
        opcoesLidas = janela->opcoesImpressao();
        configura = ConfiguraFolha::le(*db);
        return prt;
    }

    // The detail pages' print with the origin at (10, 10), the options as
    // they stand when the job was opened.
    ImpressaoConteudoA4 impressao() { return ImpressaoConteudoA4(janela->PrtFolha(), opcoesLidas, configura, 10, 10); }

    const DocumentoImpressao& imprime(const CCRubricas& arvore)
    {
        cPrinter& prt = abreTrabalho();
        impressao().imprime(arvore);
        return prt.VSPrinter()->documento();
    }

    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    // Below the header cells and above the foot rule.
    static std::vector<Texto> corpo(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::entre(textos(doc, pagina), 38, 178.5);
    }
    static std::vector<Texto> pe(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::entre(textos(doc, pagina), 179, 190);
    }

    // Two headings: the first under every parent heading, with a supplier of
    // three documents (one with a withholding, one subtracting) and an
    // internal supplier of one; the second with a long-named supplier of
    // one document, without a locality or a postal code.
    static CCRubricas arvoreExemplo()
    {
        CCRubricas a;
        CRubricas& r1 = a.Add("01.01.01.010101.A", "Material de escritório");
        r1.CCSubContas.Add("01", "Capítulo Um");
        r1.CCSubContas.Add("01.01", "Divisão Um");
        r1.CCSubContas.Add("01.01.01", "Subdivisão Um");
        r1.CCSubContas.Add("01.01.01.010101", "Económica");
        CFornecedores& alfa = r1.CCFornecedores.Add("00000001", "Alfa, Lda", "Rua A", "Lisboa", "1000-001 LISBOA",
                                                    "0001/0035", "500000001", "2026-01-05", false);
        alfa.CCFacturas.Add("F1", "2026-01-05", euros(10000), false, {});
        alfa.CCFacturas.Add("F2", "2026-01-10", euros(5000), true, euros(500));
        alfa.CCFacturas.Add("F3", "2026-01-12", euros(-2000), false, {});
        CFornecedores& beta = r1.CCFornecedores.Add("00000002", "Beta", "", "", "", "/", "600", "2026-01-07", true);
        beta.CCFacturas.Add("B1", "2026-01-07", euros(3000), false, {});
        CRubricas& r2 = a.Add("01.01.02.020202.B", "Outros bens");
        r2.CCSubContas.Add("01.01.02", "Subdivisão Dois");
        CFornecedores& gama = r2.CCFornecedores.Add("00000003", "Gama, Fornecimentos Gerais de Escritório, Limitada",
                                                    "Rua G", " ", "", "0003/0007", "700", "2026-02-01", false);
        gama.CCFacturas.Add("G1", "2026-02-01", euros(1000), false, {});
        return a;
    }

    // One heading without parent headings, one supplier with no address or
    // taxpayer number and `documentos` documents of 1,00; the first carries a
    // withholding of `desconto` cents.
    static CCRubricas arvoreDeDocumentos(int documentos, int64_t desconto = 0)
    {
        CCRubricas a;
        CRubricas& r = a.Add("02.01.01.010101.A", "Rubrica");
        CFornecedores& f = r.CCFornecedores.Add("1", "Fornecedor", "", "", "", "0009/0001", "", "2026-01-01", false);
        for (int n = 1; n <= documentos; ++n)
            f.CCFacturas.Add(QString::number(n), "2026-01-01", euros(100), n == 1 && desconto != 0,
                             n == 1 ? euros(desconto) : Montante());
        return a;
    }

    std::unique_ptr<WImpFolha> janela;
    OpcoesImpressaoFolha opcoesLidas;
    ConfiguraFolha configura;
};

struct Caixa {
    double x, y, largura, altura;
};

std::vector<Caixa> caixas(const DocumentoImpressao& doc, int pagina)
{
    std::vector<Caixa> r;
    for (const ItemPagina& item : doc.pagina(pagina).itens)
        if (const auto* c = std::get_if<RectanguloItem>(&item)) {
            EXPECT_NEAR(c->caneta.widthF(), 0.1, 0.01);
            r.push_back({c->rect.x() - Formulario::MargemEsquerdaJob, c->rect.y(), c->rect.width(),
                         c->rect.height()});
        }
    return r;
}

} // namespace

// Every page's header: the "Visto" lines at their fixed height, the titles
// and level labels in their sizes, and the column boxes down to 184 mm; an
// empty tree closes on the foot rule and a sum line of zeros.
TEST_F(ConteudoFolhaA4, CabecalhoEArvoreVazia)
{
    const DocumentoImpressao& doc = imprime(CCRubricas{});
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(297, 210));
    const std::vector<Texto> esperados = {
        {"Visto: Rui Responsável", T10, 18, 8},
        {QString(41, u'.'), T10, 18, 17},
        {"Nº", T8, 19, 24},
        {"Or-", T8, 19, 30},
        {"dem", T8, 19, 35},
        {"Classificação orçamental", T8, 26, 24},
        {"Cap Div Subdiv Código Alínea", T7, 26, 31},
        {"Descrição orçamental / nome,morada e contribuinte", T8, 64, 24},
        {"Referen. do docum.", T8, 133, 24},
        {"Nº Factura", T8, 130, 31},
        {"Data", T8, 148, 31},
        {"Importâncias", T8, 183, 24},
        {"     Parciais por", T8, 159, 31},
        {"       interessado", T8, 158, 34},
        {"     Soma por", T8, 183, 31},
        {"       interessado", T8, 182, 34},
        {"     Totais por", T8, 207, 31},
        {"       dotações", T8, 206, 34},
        {"Número de conta bancária/", T8, 231, 24},
        {"averbamento de pagamento", T8, 231, 30},
        // The tree's end: in the header's last font.
        {Soma, T8, 62, 182},
        {"0,00", T7N, 180, 182, Alinha::Direita},
        {"0,00", T7N, 204, 182, Alinha::Direita},
        {"0,00", T7N, 228, 182, Alinha::Direita},
    };
    EXPECT_TRUE(Formulario::iguais(textos(doc, 1), esperados));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob), {{18, 178, 267, 178, 0.2}}));

    // x, width, y, height from the origin, as the form has them.
    const std::vector<std::array<double, 4>> tabela = {
        {8, 7, 10, 17},    {8, 7, 10, 164},   {220, 37, 10, 17}, {220, 37, 10, 164}, {15, 35, 10, 7},
        {15, 35, 17, 10},  {15, 35, 17, 157}, {119, 29, 10, 7},  {148, 72, 10, 7},   {119, 15, 17, 10},
        {119, 15, 17, 157}, {134, 14, 17, 10}, {134, 14, 17, 157}, {148, 24, 17, 10}, {148, 24, 17, 157},
        {172, 24, 17, 10}, {172, 24, 17, 157}, {196, 24, 17, 10}, {196, 24, 17, 157}, {50, 69, 10, 17},
        {50, 69, 10, 164}};
    const std::vector<Caixa> vistas = caixas(doc, 1);
    ASSERT_EQ(vistas.size(), tabela.size());
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(vistas[i].x, 10 + tabela[i][0], 0.01);
        EXPECT_NEAR(vistas[i].largura, tabela[i][1], 0.01);
        EXPECT_NEAR(vistas[i].y, 10 + tabela[i][2], 0.01);
        EXPECT_NEAR(vistas[i].altura, tabela[i][3], 0.01);
    }
}

// The body of a sheet, line by line: parent headings (chapter and division
// left out), the heading line with its rule, supplier blocks with their
// header lines, documents from the last header line on ("Idem" after the
// first), sums and bank accounts on the last document's line, the heading
// totals, the Treasury block and the closing line.
TEST_F(ConteudoFolhaA4, LinhasDoCorpo)
{
    const DocumentoImpressao& doc = imprime(arvoreExemplo());
    ASSERT_EQ(doc.numeroPaginas(), 1);
    const std::vector<Texto> esperados = {
        {"01.01.01", T8, 27, 43},
        {"Subdivisão Um", T8, 62, 43},
        {"01.01.01.010101", T8, 27, 47},
        {"Económica", T8, 62, 47},
        {"01.01.01.010101.A", T8N, 27, 51},
        {"Material de escritório", T8N, 62, 51},
        {"001", T8, 19, 57},
        {"Alfa, Lda", T8, 62, 57},
        {"Rua A", T8, 62, 61},
        {"Lisboa - 1000-001 LISBOA", T8, 62, 65},
        {"Número de Contribuinte..:500000001", T8N, 62, 69},
        {"F1", T7, 130, 69},
        {"05-01-2026", T7, 145, 69},
        {"100,00", T7, 180, 69, Alinha::Direita},
        {"Idem", T7, 62, 73},
        {"F2", T7, 130, 73},
        {"10-01-2026", T7, 145, 73},
        {"45,00", T7, 180, 73, Alinha::Direita},
        {"Idem", T7, 62, 77},
        {"F3", T7, 130, 77},
        {"12-01-2026", T7, 145, 77},
        {"-20,00", T7, 180, 77, Alinha::Direita},
        {"125,00", T7N, 204, 77, Alinha::Direita},
        {"0001/0035", T6, 231, 77},
        // Internal, one document: no number, no partial.
        {"002", T8, 19, 83},
        {"Beta", T8, 62, 83},
        {"Número de Contribuinte..:600", T8N, 62, 87},
        {"07-01-2026", T7, 145, 87},
        {"30,00", T7N, 204, 87, Alinha::Direita},
        {"/", T6, 231, 87},
        {"155,00", T7N, 228, 87, Alinha::Direita},
        {"01.01.02", T8, 27, 93},
        {"Subdivisão Dois", T8, 62, 93},
        {"01.01.02.020202.B", T8N, 27, 97},
        {"Outros bens", T8N, 62, 97},
        {"003", T8, 19, 103},
        {"Gama, Fornecimentos Gerais de Escrit", T8, 62, 103},
        {"Rua G", T8, 62, 107},
        {"Número de Contribuinte..:700", T8N, 62, 111},
        {"G1", T7, 130, 111},
        {"01-02-2026", T7, 145, 111},
        {"10,00", T7N, 204, 111, Alinha::Direita},
        {"0003/0007", T6, 231, 111},
        {"10,00", T7N, 228, 111, Alinha::Direita},
        {"004", T7, 19, 117},
        {"O Tesou. da Deleg. de Contab. Pública Ponta Delgada", T7, 62, 117},
        {"Número de Contribuinte..:600084779", T7N, 62, 121},
        {"5,00", T7N, 228, 121, Alinha::Direita},
    };
    EXPECT_TRUE(Formulario::iguais(corpo(doc, 1), esperados));
    // The withholding added back to the totals column.
    EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{Soma, T7, 62, 182},
                                                {"125,00", T7N, 180, 182, Alinha::Direita},
                                                {"165,00", T7N, 204, 182, Alinha::Direita},
                                                {"170,00", T7N, 228, 182, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob),
                                   {{18, 53, 267, 53, 0.1},
                                    {18, 78, 267, 78, 0.1},
                                    {18, 88, 267, 88, 0.1},
                                    {18, 99, 267, 99, 0.1},
                                    {18, 112, 267, 112, 0.1},
                                    {18, 178, 267, 178, 0.2}}));
}

// The options the other way: every parent heading printed, a lone document's
// partial shown and counted, and the foot showing the totals column only.
TEST_F(ConteudoFolhaA4, OpcoesContrarias)
{
    opcoes(true, false, true);
    const DocumentoImpressao& doc = imprime(arvoreExemplo());
    const auto vistos = corpo(doc, 1);
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(vistos, 40, 56),
                                   {{"01", T8, 27, 43},
                                    {"Capítulo Um", T8, 62, 43},
                                    {"01.01", T8, 27, 47},
                                    {"Divisão Um", T8, 62, 47},
                                    {"01.01.01", T8, 27, 51},
                                    {"Subdivisão Um", T8, 62, 51},
                                    {"01.01.01.010101", T8, 27, 55},
                                    {"Económica", T8, 62, 55}}));
    EXPECT_TRUE(Formulario::contem(vistos, {{"30,00", T7, 180, 95, Alinha::Direita},
                                            {"30,00", T7N, 204, 95, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{Soma, T7, 62, 182}, {"170,00", T7N, 228, 182, Alinha::Direita}}));
}

// The advance breaks the page when the next position reaches 166, not
// before: the carry line at the foot, a new page under the header, the line
// position back at the first body line.
TEST_F(ConteudoFolhaA4, LimiteDaQuebraDePagina)
{
    cPrinter& prt = abreTrabalho();
    prt.PFont(Times, 7);
    EXPECT_EQ(impressao().TransporteA4(161, 4, {euros(100), euros(200), euros(300)}), 165);
    const DocumentoImpressao& doc = prt.VSPrinter()->documento();
    EXPECT_EQ(doc.numeroPaginas(), 1);
    EXPECT_TRUE(textos(doc, 1).empty());

    EXPECT_EQ(impressao().TransporteA4(162, 4, {euros(100), euros(200), euros(300)}), 33);
    ASSERT_EQ(doc.numeroPaginas(), 2);
    EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{Transporte, T7, 62, 182},
                                                {"1,00", T7N, 180, 182, Alinha::Direita},
                                                {"2,00", T7N, 204, 182, Alinha::Direita},
                                                {"3,00", T7N, 228, 182, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob), {{18, 178, 267, 178, 0.2}}));
    EXPECT_EQ(doc.pagina(2).papel, QSizeF(297, 210));
    EXPECT_TRUE(Formulario::contem(textos(doc, 2), {{"Visto: Rui Responsável", T10, 18, 8}}));
    EXPECT_EQ(caixas(doc, 2).size(), 21u);

    // Without the partials and sums the carry shows the totals column only.
    janela->ImpParc->setChecked(false);
    opcoesLidas = janela->opcoesImpressao();
    prt.PFont(Times, 8);
    EXPECT_EQ(impressao().TransporteA4(160, 6, {euros(100), euros(200), euros(300)}), 33);
    ASSERT_EQ(doc.numeroPaginas(), 3);
    EXPECT_TRUE(Formulario::iguais(pe(doc, 2), {{Transporte, T8, 62, 182}, {"3,00", T7N, 228, 182, Alinha::Direita}}));
}

// A break right after a supplier's last document: 33 documents fill the
// first page to its last line; the supplier's sum, its bank account and the
// heading total open the next page, and the totals reach both feet.
TEST_F(ConteudoFolhaA4, QuebraDepoisDoUltimoDocumento)
{
    const DocumentoImpressao& doc = imprime(arvoreDeDocumentos(33));
    ASSERT_EQ(doc.numeroPaginas(), 2);
    EXPECT_TRUE(Formulario::contem(corpo(doc, 1), {{"001", T8, 19, 49},
                                                   {"Fornecedor", T8, 62, 49},
                                                   {"1", T7, 130, 49},
                                                   {"33", T7, 130, 177},
                                                   {"1,00", T7, 180, 177, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{Transporte, T7, 62, 182},
                                                {"33,00", T7N, 180, 182, Alinha::Direita},
                                                {"0,00", T7N, 204, 182, Alinha::Direita},
                                                {"0,00", T7N, 228, 182, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(corpo(doc, 2), {{"33,00", T7N, 204, 46, Alinha::Direita},
                                                   {"0009/0001", T6, 231, 46},
                                                   {"33,00", T7N, 228, 46, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(pe(doc, 2), {{Soma, T7, 62, 182},
                                                {"33,00", T7N, 180, 182, Alinha::Direita},
                                                {"33,00", T7N, 204, 182, Alinha::Direita},
                                                {"33,00", T7N, 228, 182, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::contem(Formulario::regras(doc, 2, Formulario::MargensJob), {{18, 47, 267, 47, 0.1}}));
}

// The Treasury block starting on the page's last body line: its second line
// advances like any other and goes to the next page, never onto the foot.
TEST_F(ConteudoFolhaA4, TesourariaNoFimDaPagina)
{
    // 31 documents: the heading's last advance leaves the line at 162.
    const DocumentoImpressao& doc = imprime(arvoreDeDocumentos(31, 10));
    ASSERT_EQ(doc.numeroPaginas(), 2);
    EXPECT_TRUE(Formulario::contem(corpo(doc, 1), {{"002", T7, 19, 175},
                                                   {"O Tesou. da Deleg. de Contab. Pública Ponta Delgada", T7, 62,
                                                    175}}));
    EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{Transporte, T7, 62, 182},
                                                {"30,90", T7N, 180, 182, Alinha::Direita},
                                                {"30,90", T7N, 204, 182, Alinha::Direita},
                                                {"30,90", T7N, 228, 182, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(corpo(doc, 2), {{"Número de Contribuinte..:600084779", T7N, 62, 46},
                                                   {"0,10", T7N, 228, 46, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(pe(doc, 2), {{Soma, T7, 62, 182},
                                                {"30,90", T7N, 180, 182, Alinha::Direita},
                                                {"30,90", T7N, 204, 182, Alinha::Direita},
                                                {"31,00", T7N, 228, 182, Alinha::Direita}}));
}

// The exported PDF puts the texts where the form has them, read as a
// reviewer reads it with pdftotext -bbox.
TEST_F(ConteudoFolhaA4, PosicoesNoPdf)
{
    const DocumentoImpressao& doc = imprime(arvoreExemplo());
    const QString pdf = QDir(pasta()).filePath("a4.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras,
                                        {{"Visto: Rui Responsável", T10, 18, 8},
                                         {"Classificação orçamental", T8, 26, 24},
                                         {"Cap Div Subdiv Código Alínea", T7, 26, 31},
                                         {"averbamento de pagamento", T8, 231, 30},
                                         {"01.01.01", T8, 27, 43},
                                         {"Material de escritório", T8N, 62, 51},
                                         {"001", T8, 19, 57},
                                         {"Número de Contribuinte..:500000001", T8N, 62, 69},
                                         {"05-01-2026", T7, 145, 69},
                                         {"100,00", T7, 180, 69, Alinha::Direita},
                                         {"125,00", T7N, 204, 77, Alinha::Direita},
                                         {"0001/0035", T6, 231, 77},
                                         {"155,00", T7N, 228, 87, Alinha::Direita},
                                         {Soma, T7, 62, 182},
                                         {"170,00", T7N, 228, 182, Alinha::Direita}},
                                        Formulario::Margens{6.0, 0}));
}

// Large amounts, up to the largest a field takes, read apart on the exported
// PDF: the document's partial, the supplier's sum and the heading's total,
// and the three of the sum line, each a word of its own within its column's
// rules.
TEST_F(ConteudoFolhaA4, ValoresLargosLegiveisNoPdf)
{
    opcoes(false, true, true);
    const Montante maior = Montante::deBruto(std::numeric_limits<int64_t>::max());
    for (const Montante valor :
         {Montante::deUnidades(1000000000), *Montante::deTexto("99999999999.99"), maior, -maior}) {
        const QString texto = Diversos.FDNum(valor, 2);
        SCOPED_TRACE(texto.toStdString());
        CCRubricas a;
        a.Add("02.01.01.010101.A", "Rubrica")
            .CCFornecedores.Add("1", "Fornecedor", "", "", "", "0009/0001", "", "2026-01-01", false)
            .CCFacturas.Add("F1", "2026-01-01", valor, false, {});
        const DocumentoImpressao& doc = imprime(a);
        ASSERT_EQ(doc.numeroPaginas(), 1);
        const QString pdf = QDir(pasta()).filePath("a4.pdf");
        ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext não está instalado";
        const auto palavras = Formulario::palavrasPdf(pdf, 1);
        ASSERT_TRUE(palavras);
        EXPECT_TRUE(Formulario::valorAParte(doc, 1, *palavras, Formulario::MargensJob, texto, 6));
    }
}

// The rule behind the pages: the totals each advance carries, counting an
// amount once its own line is printed, the closing entries moving back onto
// the line above, and the final sum with the withholdings added back.
TEST(ConteudoA4, TotaisEmCadaAvanco)
{
    using Tipo = ConteudoA4::Tipo;
    CCRubricas a;
    CRubricas& r1 = a.Add("01.01.01.010101.A", "A");
    CFornecedores& s1 = r1.CCFornecedores.Add("1", "S1", "", "", "", "", "", "", false);
    s1.CCFacturas.Add("F1", "2026-01-01", euros(1000), false, {});
    s1.CCFacturas.Add("F2", "2026-01-02", euros(500), true, euros(50));
    CFornecedores& s2 = r1.CCFornecedores.Add("2", "S2", "Rua", "", "", "", "", "", false);
    s2.CCFacturas.Add("G1", "2026-01-03", euros(300), false, {});
    a.Add("01.01.01.010101.B", "B").CCFornecedores.Add("3", "S3", "", "", "", "", "", "", true)
        .CCFacturas.Add("H1", "2026-01-04", euros(100), false, {});

    struct Esperada {
        Tipo tipo;
        int passo, recua;
        int64_t parciais, somas, dotacoes; // cents
    };
    const std::vector<Esperada> esperadas = {
        {Tipo::Rubrica, 6, 0, 0, 0, 0},
        {Tipo::Interessado, 0, 0, 0, 0, 0},
        {Tipo::Documento, 4, 0, 1000, 0, 0},
        {Tipo::Documento, 4, 0, 1450, 0, 0},
        {Tipo::Fecho, 3, 4, 1450, 1450, 0},
        {Tipo::Separador, 3, 0, 1450, 1450, 0},
        {Tipo::Interessado, 4, 0, 1450, 1450, 0},
        {Tipo::Endereco, 0, 0, 1450, 1450, 0},
        {Tipo::Documento, 4, 0, 1450, 1450, 0}, // a lone document: no partial
        {Tipo::Fecho, 3, 4, 1450, 1750, 0},
        {Tipo::Separador, 3, 0, 1450, 1750, 0},
        {Tipo::Total, 6, 6, 1450, 1750, 1750},
        {Tipo::Rubrica, 6, 0, 1450, 1750, 1750},
        {Tipo::Interessado, 0, 0, 1450, 1750, 1750},
        {Tipo::Documento, 4, 0, 1450, 1750, 1750},
        {Tipo::Fecho, 3, 4, 1450, 1850, 1750},
        {Tipo::Separador, 3, 0, 1450, 1850, 1750},
        {Tipo::Total, 6, 6, 1450, 1850, 1850},
        {Tipo::Tesouraria, 4, 0, 1450, 1850, 1850},
        {Tipo::ContribuinteTesouraria, 0, 0, 1450, 1850, 1850},
    };
    const ConteudoA4 c = ConteudoA4::monta(a, {}, "Ponta Delgada", "600");
    ASSERT_EQ(c.linhas.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(i);
        const ConteudoA4::Linha& l = c.linhas[i];
        const Esperada& e = esperadas[i];
        EXPECT_EQ(l.tipo, e.tipo);
        EXPECT_EQ(l.passo, e.passo);
        EXPECT_EQ(l.recua, e.recua);
        EXPECT_EQ(l.totais.parciais, euros(e.parciais));
        EXPECT_EQ(l.totais.somas, euros(e.somas));
        EXPECT_EQ(l.totais.dotacoes, euros(e.dotacoes));
    }
    EXPECT_FALSE(c.linhas[14].numero); // an internal supplier's document shows no number
    EXPECT_EQ(c.linhas.back().dotacao, euros(50));
    EXPECT_EQ(c.soma.parciais, euros(1450));
    EXPECT_EQ(c.soma.somas, euros(1850));
    EXPECT_EQ(c.soma.dotacoes, euros(1900));
}
