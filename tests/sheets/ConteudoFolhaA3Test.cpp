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
#include "sheets/ui/ImpressaoConteudoA3.h"
#include "sheets/ui/WImpFolha.h"

#include <QCheckBox>
#include <QDir>
#include <QStandardPaths>

#include <limits>
#include <memory>

using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

namespace {

const QString Times = QStringLiteral("Times New Roman");
const FonteTexto T10{Times, 10};
const FonteTexto T10N{Times, 10, true};
const FonteTexto T9{Times, 9};
const FonteTexto T9N{Times, 9, true};
const FonteTexto T8N{Times, 8, true};
const FonteTexto T6N{Times, 6, true};

Montante euros(int64_t centimos) { return Montante::deCentimos(centimos); }

QString soma() { return QStringLiteral(" SOMA") + QString(90, u'.') + u':'; }

const QString Transporte = QStringLiteral(" TRANSPORTE...............................:");

// The detail side drawn on the print window's job, opened on A3 landscape
// as the A3 driver opens it.
class ConteudoFolhaA3 : public FolhasTeste {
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
        AssinaturasFolha{"Maria da Conceição Fagundes", "", "", "Ponta Delgada"}.grava(*db);
        Sql::executa(*db, "UPDATE configura SET tcontrib = '600084779'");
        janela.reset(WImpFolha::abre());
        ASSERT_NE(janela, nullptr);
        opcoes(true, true, true, false, false);
    }

    void TearDown() override
    {
        janela.reset();
        FolhasTeste::TearDown();
    }

    void opcoes(bool cap, bool parc, bool contaC, bool parciaisUmDoc, bool ignoraMargens)
    {
        janela->ImpCap->setChecked(cap);
        janela->ImpParc->setChecked(parc);
        janela->ImpContaC->setChecked(contaC);
        janela->chkImprimeParciaisUmDoc->setChecked(parciaisUmDoc);
        janela->chkIgnoraMargens->setChecked(ignoraMargens);
    }

    const DocumentoImpressao& imprime(const CCRubricas& arvore)
    {
        cPrinter& prt = janela->PrtFolha();
        prt.setPrintPageNumbers(false);
        EXPECT_EQ(prt.Init(nullptr, "Folha de Pagamentos a Fornecedores", 0, "S", 1, ControloImpressao::PapelA3), 0);
        prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
        if (janela->chkIgnoraMargens->isChecked())
            prt.SetMargens(0, 0, 0, 0, 0, 0);
        const OpcoesImpressaoFolha opcoes = janela->opcoesImpressao();
        const ConfiguraFolha configura = ConfiguraFolha::le(*db);
        ImpressaoConteudoA3(prt, opcoes, configura).imprime(arvore);
        return prt.VSPrinter()->documento();
    }

    Formulario::Margens margens() const
    {
        return janela->chkIgnoraMargens->isChecked() ? Formulario::Margens{} : Formulario::MargensJob;
    }

    // The body texts of a page: below the header band and above the foot row.
    std::vector<Texto> corpo(const DocumentoImpressao& doc, int pagina) const
    {
        return Formulario::entre(Formulario::textos(doc, pagina, margens()), 31, 264);
    }

    std::vector<Texto> pe(const DocumentoImpressao& doc, int pagina) const
    {
        return Formulario::entre(Formulario::textos(doc, pagina, margens()), 265, 275);
    }

    // Two headings: the first with every parent heading, a payee with three
    // documents (one withholding, one subtracting) and an internal payee
    // with one; the second with a payee of one document and no place.
    static CCRubricas arvoreExemplo()
    {
        CCRubricas a;
        CRubricas& r1 = a.Add("01.01.01.010101.A", "Material de escritório");
        r1.CCSubContas.Add("01", "Capítulo Um");
        r1.CCSubContas.Add("01.01", "Divisão Um");
        r1.CCSubContas.Add("01.01.01", TituloComprido);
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
        CFornecedores& gama = r2.CCFornecedores.Add("00000003", NomeComprido, "Rua G", " ", "", "0003/0007",
                                                    "700", "2026-02-01", false);
        gama.CCFacturas.Add("G1", "2026-02-01", euros(1000), false, {});
        return a;
    }

    // One heading, one payee of `documentos` documents of 1,00 each, and no
    // parent headings or address.
    static void rubricaDeDocumentos(CCRubricas& a, const QString& conta, int documentos)
    {
        CRubricas& r = a.Add(conta, "Rubrica " + conta);
        CFornecedores& f = r.CCFornecedores.Add("1", "Fornecedor " + conta, "", "", "", "/", "1", "2026-01-01", false);
        for (int n = 1; n <= documentos; ++n)
            f.CCFacturas.Add(QString::number(n), "2026-01-01", euros(100), false, {});
    }

    static inline const QString TituloComprido = QStringLiteral(
        "Subdivisão com um título muito comprido que não cabe na coluna da descrição orçamental do mapa");
    static inline const QString NomeComprido = QStringLiteral("Gama, Fornecimentos Gerais de Escritório, Limitada");

    std::unique_ptr<WImpFolha> janela;
};

// The lone blanks of a code's missing pieces and its pieces, at their x.
std::vector<Texto> pedacos(const FonteTexto& f, double y, const std::vector<std::pair<QString, double>>& p)
{
    std::vector<Texto> r;
    for (const auto& [texto, x] : p)
        r.push_back({texto, f, x, y});
    return r;
}

std::vector<Texto> junta(std::initializer_list<std::vector<Texto>> partes)
{
    std::vector<Texto> r;
    for (const auto& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

} // namespace

// The form of every page: the "Visto" line, the two frames, the titles in
// their fonts and 39 thin row rules per half, whatever the options.
TEST_F(ConteudoFolhaA3, CabecalhoDaPagina)
{
    const std::vector<Texto> titulos = {
        {"Visto: Maria da Conceição Fagundes", T10, 12, 6},
        {"Nºord", T8N, 9, 27},
        {"Classificação orçamental", T8N, 21, 16},
        {"Cap", T8N, 19, 27},
        {"Div", T8N, 31, 27},
        {"Subdiv", T8N, 42, 27},
        {"Código", T8N, 52, 27},
        {"Alínea", T6N, 67, 27},
        {"Descrição orçamental, nome e residência do interessado", T8N, 80, 27},
        {"Nºfiscal de", T8N, 173, 21},
        {"Contribuinte", T8N, 173, 27},
        {"Referência do Documento", T8N, 217, 16},
        {"I m p o r t â n c i a s", T8N, 286, 17},
        {"N I B", T8N, 371, 19},
        {"ou Averbamento de Pagamento", T8N, 352, 27},
        {"Nº da factura", T8N, 215, 27},
        {"Data", T8N, 245, 27},
        {"Parciais por", T8N, 263, 25},
        {"interessado", T8N, 263, 28},
        {"Soma por", T8N, 294, 25},
        {"interessado", T8N, 294, 28},
        {"Totais por", T8N, 325, 25},
        {"dotações ", T8N, 325, 28},
    };
    std::vector<Regra> regras = {
        {8, 10, 196, 10, 0.3},    {213, 10, 399, 10, 0.3},  {8, 10, 8, 270, 0.3},     {196, 10, 196, 270, 0.3},
        {8, 270, 196, 270, 0.3},  {213, 270, 399, 270, 0.3}, {213, 10, 213, 270, 0.3}, {399, 10, 399, 270, 0.3},
        {8, 30, 196, 30, 0.3},    {213, 30, 399, 30, 0.3},  {8, 20, 76, 20, 0.2},     {213, 20, 350, 20, 0.2},
        {18, 20, 18, 270, 0.2},   {29, 20, 29, 270, 0.2},   {39, 20, 39, 270, 0.2},   {49, 20, 49, 270, 0.2},
        {66, 20, 66, 270, 0.2},   {76, 10, 76, 270, 0.2},   {171, 10, 171, 270, 0.2}, {238, 20, 238, 270, 0.2},
        {260, 10, 260, 270, 0.2}, {290, 20, 290, 270, 0.2}, {320, 20, 320, 270, 0.2}, {350, 10, 350, 270, 0.2},
    };
    for (int n = 1; n <= 39; ++n) {
        const double y = 36 + 6 * (n - 1);
        regras.push_back({8, y, 196, y, 0.1});
        regras.push_back({213, y, 399, y, 0.1});
    }

    for (const bool ignora : {false, true}) {
        SCOPED_TRACE(ignora ? "margens ignoradas" : "margens do trabalho");
        opcoes(!ignora, !ignora, !ignora, ignora, ignora);
        const DocumentoImpressao& doc = imprime(CCRubricas{});
        ASSERT_EQ(doc.numeroPaginas(), 1);
        EXPECT_EQ(doc.pagina(1).papel, QSizeF(420, 297));
        const auto vistos = Formulario::textos(doc, 1, margens());
        EXPECT_TRUE(Formulario::iguais(std::vector<Texto>(vistos.begin(), vistos.begin() + 23), titulos));
        EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, margens()), regras));
    }
}

// An empty responsável leaves "Visto: " alone; level labels longer than
// their columns are printed whole.
TEST_F(ConteudoFolhaA3, VistoSemResponsavelERotulosCompridos)
{
    Sql::executa(*db, "UPDATE configura SET responsavel = NULL");
    ConfDescAlinea = "Sub-alínea comprida";
    const DocumentoImpressao& doc = imprime(CCRubricas{});
    EXPECT_TRUE(Formulario::contem(Formulario::textos(doc, 1, margens()),
                                   {{"Visto: ", T10, 12, 6}, {"Sub-alínea comprida", T6N, 67, 27}}));
}

// Every row kind with the options as the window opens: full codes, chapter
// and division printed, partials and sums, no partial for a single document.
TEST_F(ConteudoFolhaA3, LinhasDeCadaTipo)
{
    const DocumentoImpressao& doc = imprime(arvoreExemplo());
    ASSERT_EQ(doc.numeroPaginas(), 1);
    const std::vector<Texto> esperados = junta({
        pedacos(T10, 35, {{" 01", 19}, {" ", 30}, {" ", 40}, {" ", 50}, {" ", 67}}),
        {{" Capítulo Um", T10, 77, 35}},
        pedacos(T10, 41, {{" 01", 19}, {" 01", 30}, {" ", 40}, {" ", 50}, {" ", 67}}),
        {{" Divisão Um", T10, 77, 41}},
        pedacos(T10, 47, {{" 01", 19}, {" 01", 30}, {" 01", 40}, {" ", 50}, {" ", 67}}),
        {{"(cortado)", T10, 77, 47}},
        pedacos(T10, 53, {{" 01", 19}, {" 01", 30}, {" 01", 40}, {" 010101", 50}, {" ", 67}}),
        {{" Económica", T10, 77, 53}},
        pedacos(T10N, 59, {{" 01", 19}, {" 01", 30}, {" 01", 40}, {" 010101", 50}, {" A", 67}}),
        {{" Material de escritório", T10N, 77, 59},
         {"001", T10, 9, 65},
         {" Alfa, Lda", T10N, 77, 65},
         {"500000001", T10, 172, 65},
         {" Rua A - Lisboa", T10, 77, 71},
         {" 1000-001 LISBOA", T10, 77, 77},
         {"F1", T10, 214, 77},
         {"  05-01-2026", T10, 239, 77},
         {"100,00", T10, 289, 77, Alinha::Direita},
         {"Idem", T10, 77, 83},
         {"F2", T10, 214, 83},
         {"  10-01-2026", T10, 239, 83},
         {"45,00", T10, 289, 83, Alinha::Direita},
         {"Idem", T10, 77, 89},
         {"F3", T10, 214, 89},
         {"  12-01-2026", T10, 239, 89},
         {"-20,00", T10, 289, 89, Alinha::Direita},
         {"0001/0035", T9, 351, 89},
         {"125,00", T10, 319, 89, Alinha::Direita},
         // The internal payee: no address, no number, no partial of its one document.
         {"002", T10, 9, 95},
         {" Beta", T10N, 77, 95},
         {"600", T10, 172, 95},
         {"  07-01-2026", T10, 239, 95},
         {"/", T9, 351, 95},
         {"30,00", T10, 319, 95, Alinha::Direita},
         {"155,00", T10, 348, 95, Alinha::Direita}},
        pedacos(T10, 101, {{" 01", 19}, {" 01", 30}, {" 02", 40}, {" ", 50}, {" ", 67}}),
        {{" Subdivisão Dois", T10, 77, 101}},
        pedacos(T10N, 107, {{" 01", 19}, {" 01", 30}, {" 02", 40}, {" 020202", 50}, {" B", 67}}),
        {{" Outros bens", T10N, 77, 107},
         {"003", T10, 9, 113},
         {" Gama, Fornecimentos Gerais de Escritório, L", T10N, 77, 113},
         {"700", T10, 172, 113},
         // A blank place leaves the street alone.
         {" Rua G", T10, 77, 119},
         {"G1", T10, 214, 119},
         {"  01-02-2026", T10, 239, 119},
         {"0003/0007", T9, 351, 119},
         {"10,00", T10, 319, 119, Alinha::Direita},
         {"10,00", T10, 348, 119, Alinha::Direita},
         // The withholdings go to the Treasury, with the next order number.
         {"004", T10, 9, 125},
         {"O Tesou. da Deleg. de Contab. Pública de Ponta Delgada", T9N, 77, 125},
         {"600084779", T10, 172, 125},
         {"5,00", T10, 348, 125, Alinha::Direita}},
    });
    std::vector<Texto> vistos = corpo(doc, 1);
    // The long title is cut to the column with "...".
    ASSERT_GT(vistos.size(), 17u);
    Texto& cortado = vistos[17];
    EXPECT_TRUE(cortado.texto.startsWith(" Subdivisão com um") && cortado.texto.endsWith("...") &&
                cortado.texto.size() < TituloComprido.size())
        << cortado.texto.toStdString();
    cortado.texto = "(cortado)";
    EXPECT_TRUE(Formulario::iguais(vistos, esperados));
    EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{soma(), T10, 77, 269},
                                                {"125,00", T10, 289, 269, Alinha::Direita},
                                                {"165,00", T10, 319, 269, Alinha::Direita},
                                                {"170,00", T10, 348, 269, Alinha::Direita}}));
}

// The other way of each option: codes without the chapter, chapter and
// division sub-accounts left as empty lines, longer titles whole, a single
// document's partial, and no partials or sums on the sum row.
TEST_F(ConteudoFolhaA3, OpcoesContrarias)
{
    opcoes(false, false, false, true, false);
    const DocumentoImpressao& doc = imprime(arvoreExemplo());
    const std::vector<Texto> vistos = corpo(doc, 1);
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(vistos, 30, 60),
                                   junta({
                                       pedacos(T10, 47, {{" 01", 19}, {" 01", 30}, {" ", 50}, {" ", 67}}),
                                       {{' ' + TituloComprido, T10, 77, 47}},
                                       pedacos(T10, 53, {{" 01", 19}, {" 01", 30}, {" 010101", 50}, {" ", 67}}),
                                       {{" Económica", T10, 77, 53}},
                                       pedacos(T10N, 59, {{" 01", 19}, {" 01", 30}, {" 010101", 50}, {" A", 67}}),
                                       {{" Material de escritório", T10N, 77, 59}},
                                   })));
    EXPECT_TRUE(Formulario::contem(vistos, {{"30,00", T10, 289, 95, Alinha::Direita},
                                            {"10,00", T10, 289, 119, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{soma(), T10, 77, 269}, {"170,00", T10, 348, 269, Alinha::Direita}}));
}

// An empty tree: the form and the sum row at 0; no Treasury row.
TEST_F(ConteudoFolhaA3, ArvoreVazia)
{
    const DocumentoImpressao& doc = imprime(CCRubricas{});
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_TRUE(corpo(doc, 1).empty());
    EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{soma(), T10, 77, 269},
                                                {"0,00", T10, 289, 269, Alinha::Direita},
                                                {"0,00", T10, 319, 269, Alinha::Direita},
                                                {"0,00", T10, 348, 269, Alinha::Direita}}));
}

// 39 body lines a page: an advance from 256 stays on the page, one from 262
// breaks it. The carry row shows every amount printed so far, in bold after
// a heading's title; the new page opens with the form, its margins 0 again
// when they are ignored, and the body goes on at 35.
TEST_F(ConteudoFolhaA3, QuebraDePaginaComTransporte)
{
    for (const bool ignora : {false, true}) {
        SCOPED_TRACE(ignora ? "margens ignoradas" : "margens do trabalho");
        opcoes(true, true, true, false, ignora);
        CCRubricas a;
        rubricaDeDocumentos(a, "01.01.01.010101.A", 37); // its last document at 256 (text at 257)
        rubricaDeDocumentos(a, "01.01.01.010101.B", 5);  // its title at 262
        const DocumentoImpressao& doc = imprime(a);
        ASSERT_EQ(doc.numeroPaginas(), 2);

        EXPECT_TRUE(Formulario::contem(corpo(doc, 1), {{"37", T10, 214, 257},
                                                       {"37,00", T10, 348, 257, Alinha::Direita},
                                                       {" Rubrica 01.01.01.010101.B", T10N, 77, 263}}));
        EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{Transporte, T10N, 77, 269},
                                                    {"37,00", T10N, 289, 269, Alinha::Direita},
                                                    {"37,00", T10N, 319, 269, Alinha::Direita},
                                                    {"37,00", T10N, 348, 269, Alinha::Direita}}));

        const auto textos2 = Formulario::textos(doc, 2, margens());
        EXPECT_TRUE(Formulario::contem(textos2, {{"Visto: Maria da Conceição Fagundes", T10, 12, 6},
                                                 {"002", T10, 9, 35},
                                                 {" Fornecedor 01.01.01.010101.B", T10N, 77, 35},
                                                 {"Idem", T10, 77, 59},
                                                 {"5,00", T10, 348, 59, Alinha::Direita}}));
        EXPECT_TRUE(Formulario::contem(Formulario::regras(doc, 2, margens()),
                                       {{8, 10, 196, 10, 0.3}, {213, 264, 399, 264, 0.1}}));
        EXPECT_TRUE(Formulario::iguais(pe(doc, 2), {{soma(), T10, 77, 269},
                                                    {"42,00", T10, 289, 269, Alinha::Direita},
                                                    {"42,00", T10, 319, 269, Alinha::Direita},
                                                    {"42,00", T10, 348, 269, Alinha::Direita}}));
    }
}

// With "Imprime Totais Parciais e Soma" off the carry row shows the heading
// totals alone, in the regular font after a document's line.
TEST_F(ConteudoFolhaA3, TransporteSoComDotacoes)
{
    opcoes(true, false, true, false, false);
    CCRubricas a;
    rubricaDeDocumentos(a, "01.01.01.010101.A", 45);
    const DocumentoImpressao& doc = imprime(a);
    ASSERT_EQ(doc.numeroPaginas(), 2);
    EXPECT_TRUE(Formulario::iguais(pe(doc, 1), {{Transporte, T10, 77, 269}, {"0,00", T10, 348, 269, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::contem(corpo(doc, 2), {{"39", T10, 214, 35}, {"45,00", T10, 319, 71, Alinha::Direita}}));
    EXPECT_TRUE(Formulario::iguais(pe(doc, 2), {{soma(), T10, 77, 269}, {"45,00", T10, 348, 269, Alinha::Direita}}));
}

// The exported PDF puts the texts where the form has them, read as a
// reviewer reads it with pdftotext -bbox, with and without the margins.
TEST_F(ConteudoFolhaA3, PosicoesNoPdf)
{
    for (const bool ignora : {false, true}) {
        SCOPED_TRACE(ignora ? "margens ignoradas" : "margens do trabalho");
        opcoes(true, true, true, false, ignora);
        const DocumentoImpressao& doc = imprime(arvoreExemplo());
        const QString pdf = QDir(pasta()).filePath(ignora ? "sem.pdf" : "com.pdf");
        ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext não está instalado";
        const auto palavras = Formulario::palavrasPdf(pdf, 1);
        ASSERT_TRUE(palavras);
        const Formulario::Margens m{ignora ? 0.0 : 6.0, 0};
        EXPECT_TRUE(Formulario::contemNoPdf(*palavras,
                                            {{"Visto: Maria da Conceição Fagundes", T10, 12, 6},
                                             {"Nºord", T8N, 9, 27},
                                             {"Classificação orçamental", T8N, 21, 16},
                                             {"Alínea", T6N, 67, 27},
                                             {"I m p o r t â n c i a s", T8N, 286, 17},
                                             {"ou Averbamento de Pagamento", T8N, 352, 27},
                                             {"dotações ", T8N, 325, 28},
                                             {" 010101", T10N, 50, 59},
                                             {"001", T10, 9, 65},
                                             {" Alfa, Lda", T10N, 77, 65},
                                             {"  05-01-2026", T10, 239, 77},
                                             {"100,00", T10, 289, 77, Alinha::Direita},
                                             {"0001/0035", T9, 351, 89},
                                             {"155,00", T10, 348, 95, Alinha::Direita},
                                             {"O Tesou. da Deleg. de Contab. Pública de Ponta Delgada", T9N, 77, 125},
                                             {soma(), T10, 77, 269},
                                             {"170,00", T10, 348, 269, Alinha::Direita}},
                                            m));
    }
}

// Large amounts, up to the largest a field takes, read apart on the exported
// PDF: the document's partial, the payee's sum and the heading's total, and
// the three of the sum line, each a word of its own within its column's
// rules.
TEST_F(ConteudoFolhaA3, ValoresLargosLegiveisNoPdf)
{
    opcoes(true, true, true, true, false);
    const Montante maior = Montante::deBruto(std::numeric_limits<int64_t>::max());
    for (const Montante valor :
         {Montante::deUnidades(1000000000), *Montante::deTexto("99999999999.99"), maior, -maior}) {
        const QString texto = Diversos.FDNum(valor, 2);
        SCOPED_TRACE(texto.toStdString());
        CCRubricas a;
        a.Add("01.01.01.010101.A", "Rubrica")
            .CCFornecedores.Add("1", "Fornecedor", "", "", "", "/", "1", "2026-01-01", false)
            .CCFacturas.Add("F1", "2026-01-01", valor, false, {});
        const DocumentoImpressao& doc = imprime(a);
        ASSERT_EQ(doc.numeroPaginas(), 1);
        const QString pdf = QDir(pasta()).filePath("a3.pdf");
        ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext não está instalado";
        const auto palavras = Formulario::palavrasPdf(pdf, 1);
        ASSERT_TRUE(palavras);
        EXPECT_TRUE(Formulario::valorAParte(doc, 1, *palavras, margens(), texto, 6));
    }
}

// A last heading total on the page's last line: the advance after it breaks
// the page, so the Treasury row, or nothing, opens the next page above the
// sum row.
TEST_F(ConteudoFolhaA3, UltimoTotalNoFimDaPagina)
{
    for (const bool descontos : {false, true}) {
        SCOPED_TRACE(descontos ? "com descontos" : "sem descontos");
        CCRubricas a;
        rubricaDeDocumentos(a, "01.01.01.010101.A", 38); // its last document at 262
        if (descontos)
            a.Item(1).CCFornecedores.Item(1).CCFacturas.Item(1) = {"1", "2026-01-01", euros(100), true, euros(10)};
        const DocumentoImpressao& doc = imprime(a);
        ASSERT_EQ(doc.numeroPaginas(), 2);
        const Montante total = descontos ? euros(3790) : euros(3800);
        EXPECT_TRUE(Formulario::contem(corpo(doc, 1), {{Diversos.FDNum(total, 2), T10, 348, 263, Alinha::Direita}}));
        EXPECT_TRUE(Formulario::contem(pe(doc, 1), {{Transporte, T10, 77, 269}}));
        const std::vector<Texto> tesouraria = {
            {"002", T10, 9, 35},
            {"O Tesou. da Deleg. de Contab. Pública de Ponta Delgada", T9N, 77, 35},
            {"600084779", T10, 172, 35},
            {"0,10", T10, 348, 35, Alinha::Direita}};
        EXPECT_TRUE(Formulario::iguais(corpo(doc, 2), descontos ? tesouraria : std::vector<Texto>{}));
        EXPECT_TRUE(Formulario::contem(pe(doc, 2), {{"38,00", T10, 348, 269, Alinha::Direita}}));
    }
}
