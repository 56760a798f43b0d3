#include "Formulario.h"
#include "RecibosTeste.h"
#include "RespostasDialogo.h"

#include "controls/EDiv.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"
#include "receipts/ReciboImpresso.h"
#include "receipts/ui/ImprimeRecibo.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Courier = QStringLiteral("Courier New");
const FonteTexto A14N{Arial, 14, true};
const FonteTexto A12N{Arial, 12, true};
const FonteTexto A10N{Arial, 10, true};
const FonteTexto A10{Arial, 10};
const FonteTexto A10I{Arial, 10, false, true};
const FonteTexto C12{Courier, 12};
const FonteTexto C10{Courier, 10};
const FonteTexto C10N{Courier, 10, true};
const FonteTexto C10I{Courier, 10, false, true};
const FonteTexto C8{Courier, 8};
const FonteTexto C7{Courier, 7};
constexpr double MX = 197;

const QString A = QStringLiteral("01.02.03.040506.A");

// Rows 1 to 12 of the form, on every page.
std::vector<Texto> cabecalho(const QString& folha, const QString& recibo)
{
    std::vector<Texto> t = {
        {"Cabeçalho 1", A12N, 98.5, 23, Alinha::Centro}, {"Cabeçalho 2", A12N, 98.5, 28, Alinha::Centro},
        {"Cabeçalho 3", A10N, 98.5, 33, Alinha::Centro}, {"Cabeçalho 4", A10N, 98.5, 38, Alinha::Centro},
        {"Cabeçalho 5", A10N, 98.5, 43, Alinha::Centro},
    };
    const QString letras = QStringLiteral("DOCUMENTODEDESPESA");
    const double y[] = {60, 67, 74, 81, 87, 94, 101, 108, 115, 125, 132, 142, 149, 156, 163, 170, 177, 184};
    for (int i = 0; i < letras.size(); ++i)
        t.push_back({letras.mid(i, 1), A14N, 2.5, y[i], Alinha::Centro});
    const std::vector<Texto> resto = {
        {"Ano económico de 2026", A10, 10, 50},
        {"Autorização nº", A10N, 150, 50},
        {"Visto", A10N, 40, 60},
        {"Folha nº " + folha, A10N, MX, 60, Alinha::Direita},
        {"Recibo nº " + recibo, A10N, MX, 66, Alinha::Direita},
        {"Em................................", A10, 30, 70},
        {".....................................", A10, 30, 80},
    };
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}

std::vector<Texto> linhaRubrica(double y, const std::array<QString, 5>& niveis, const QString& valor)
{
    const double x[] = {10, 32, 49, 69, 103};
    std::vector<Texto> t;
    for (std::size_t i = 0; i < niveis.size(); ++i)
        t.push_back({niveis[i], C10, x[i], y});
    t.push_back({"Líquido a pagar:", C10, 125, y});
    t.push_back({valor, C10N, MX, y, Alinha::Direita});
    return t;
}

// Rows 35 to 41 from the line of the notes, and the foot rule.
std::vector<Texto> notas(double y)
{
    return {
        {"(a) Código e designação (Presidência do Governo, Secretaria Regional) ", C7, 15, y},
        {"(b) Código e designação do Serviço processador", C7, 15, y + 3},
        {"(c) Assinatura por extenso do interessado , sobre estampilha fiscal correspondente ao selo do recibo ou "
         "indicação de que ",
         C7, 15, y + 6},
        {"    o mesmo é pago por meio de guia , quando devido", C7, 15, y + 9},
        {"Rodapé do recibo", C7, 15, y + 13},
        {"DROC - MOD. R  2", C7, 15, y + 16},
    };
}

std::vector<Texto> junta(std::initializer_list<std::vector<Texto>> partes)
{
    std::vector<Texto> r;
    for (const auto& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

class ImprimeReciboTeste : public RecibosTeste {
protected:
    void SetUp() override
    {
        RecibosTeste::SetUp();
        configuraRecibos();
    }

    // The receipt drawn on a job opened as the print opens it.
    const DocumentoImpressao& desenha(const ReciboImpresso& r)
    {
        prt.setPrintPageNumbers(false);
        EXPECT_EQ(prt.Init(nullptr, "Recibos de Fornecedores", 0, "S", std::nullopt, ControloImpressao::PapelA4), 0);
        DesenhaRecibo(prt, r);
        return prt.VSPrinter()->documento();
    }

    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina = 1)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }

    // The text seen that is exactly this one.
    static std::optional<Texto> procura(const std::vector<Texto>& vistos, const QString& texto)
    {
        const auto i = std::find_if(vistos.begin(), vistos.end(), [&](const Texto& t) { return t.texto == texto; });
        return i == vistos.end() ? std::nullopt : std::optional(*i);
    }

    // Headings de to ate - 1 of sheet 2, each with one line withholding 1.00,
    // the first 1,234,567.89 (words of two lines).
    void folhaDeRubricas(int de, int ate)
    {
        for (int i = de; i < ate; ++i)
            linha({"0000000002", "00000001", QStringLiteral("01.02.03.0405%1.A").arg(i, 2, 10, QChar(u'0')), "+",
                   10000, i ? 100 : 123456789, QStringLiteral("T%1").arg(i)});
    }

    cPrinter prt;
};

} // namespace

// The supplier receipt of the model: one heading row, a sentence of one line,
// two lines of words and a one-line invoice list; every text at its place in
// its font, in the order of the form, the foot rule, the logo and the box.
TEST_F(ImprimeReciboTeste, ReciboDoFornecedorNoModelo)
{
    linha({"0000000001", "00000001", A, "+", 123456789, 0, "FT 12", "2026-02-03"});
    const ReciboImpresso r = ReciboImpresso::doFornecedor(*db, "0000000001", "00000001", "0000000031", A, true);
    ASSERT_EQ(r.linhasExtenso.size(), 2);
    const DocumentoImpressao& doc = desenha(r);
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(210, 297));

    const QString lista = QStringLiteral("FT 12/03-02-2026 , ");
    const std::vector<Texto> esperados = junta({
        cabecalho("0000000001", "0000000031"),
        linhaRubrica(85, {"Cap 01", "Div 02", "Subdiv 03", "Código 040506", "Ali A"}, "1.234.567,89"),
        {
            {"Contribuinte nº 500000001", A10N, MX, 72, Alinha::Direita},
            {"Nome do Interessado", C10I, 10, 103},
            {"Alfa", A10N, 55, 103},
            {"residente em", C10I, 10, 109},
            {"Rua de Alfa", A10N, 40, 109},
            {"Terra de Alfa     9900-001 - HORTA", A10N, 40, 114},
            {"Recebi a quantia de 1.234.567,89", C12, 10, 119},
            {r.linhasExtenso[0], C12, 10, 130},
            {r.linhasExtenso[1], C12, 10, 137},
            {"proveniente da liquidação da Factura (s) nº(s) :", C12, 10, 144},
            {lista + QString(103 - 18, u'*'), C8, 10, 151},
            {"e declaro que assinei este recibo.", C12, 10, 158},
            {"Procurador", A10I, 10, 168},
            {"............................. em.......de.....................de 2026", C10, MX, 188, Alinha::Direita},
            {QString(53, u'-'), C10, 70, 208},
        },
        notas(228),
    });
    EXPECT_TRUE(Formulario::iguais(textos(doc), esperados));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob), {{15, 247, MX, 247, 0.1}}));

    // The logo at its one size at the top, the stamp box under the signature.
    std::vector<QRectF> imagens, caixas;
    for (const ItemPagina& item : doc.pagina(1).itens) {
        if (const auto* i = std::get_if<ImagemItem>(&item))
            imagens.push_back(i->rect.translated(-Formulario::MargemEsquerdaJob, 0));
        if (const auto* c = std::get_if<RectanguloItem>(&item))
            caixas.push_back(c->rect.translated(-Formulario::MargemEsquerdaJob, 0));
    }
    ASSERT_EQ(imagens.size(), 1u);
    EXPECT_NEAR(imagens[0].left(), 88, 0.01);
    EXPECT_NEAR(imagens[0].top(), 5, 0.01);
    EXPECT_NEAR(imagens[0].width(), 32, 0.01);
    EXPECT_NEAR(imagens[0].height(), 12, 0.01);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_NEAR(caixas[0].left(), 110, 0.01);
    EXPECT_NEAR(caixas[0].top(), 193, 0.01);
    EXPECT_NEAR(caixas[0].width(), 20, 0.01);
    EXPECT_NEAR(caixas[0].height(), 30, 0.01);

    // The same texts on the exported PDF.
    const QString pdf = QDir(pasta()).filePath("recibo.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    std::vector<Texto> noPdf;
    for (const Texto& t : esperados)
        if (t.texto.size() > 1 && !t.texto.startsWith(u' '))
            noPdf.push_back(t);
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras, noPdf, Formulario::MargensJob));
}

// The Treasury's receipt with three heading rows 4 mm apart and one line of
// words: the payee built from the place, no tax number nor locality, and
// every block below the rows 8 mm lower than with one row and 7 mm higher
// for the line of words it lacks; an invoice list of 104 characters on two
// lines, the second empty, moves the rows below it 4 mm down.
TEST_F(ImprimeReciboTeste, ReciboDaTesourariaComTresRubricas)
{
    const QString B = QStringLiteral("07.08.09.101112.B");
    const QString C = QStringLiteral("13.14.15.161718.C");
    // Four invoices of 16 characters and one of 26: 104 once trimmed.
    for (const char* f : {"FAC01", "FAC02", "FAC03"})
        linha({"0000000002", "00000001", C, "+", 10000, 100, f});
    linha({"0000000002", "00000002", A, "+", 10000, 200, "FAC04"});
    linha({"0000000002", "00000003", B, "-", 10000, 100, "FAC05abcdefghij"});
    linha({"0000000002", "00000003", B, "+", 10000, 0, "SEM"});
    const ReciboImpresso r = ReciboImpresso::daTesouraria(*db, "0000000040", "0000000002");
    ASSERT_EQ(r.linhasFacturas.size(), 2);
    ASSERT_EQ(r.linhasExtenso, QStringList{"Quatro Euros." + QString(57, u'*')});
    const DocumentoImpressao& doc = desenha(r);
    ASSERT_EQ(doc.numeroPaginas(), 1);
    const std::vector<Texto> vistos = textos(doc);
    EXPECT_TRUE(Formulario::contem(
        vistos, junta({
                    cabecalho("0000000002", "0000000040"),
                    linhaRubrica(85, {"Cap 13", "Div 14", "Subdiv 15", "Código 161718", "Ali C"}, "3,00"),
                    linhaRubrica(89, {"Cap 01", "Div 02", "Subdiv 03", "Código 040506", "Ali A"}, "2,00"),
                    linhaRubrica(93, {"Cap 07", "Div 08", "Subdiv 09", "Código 101112", "Ali B"}, "-1,00"),
                    {
                        {"Nome do Interessado", C10I, 10, 111},
                        {"O Tesou. da Deleg. de Contab. Pública de Horta", A10N, 55, 111},
                        {"residente em", C10I, 10, 117},
                        {" Horta ", A10N, 40, 117},
                        {"Recebi dos fornecedores 4,00", C12, 10, 127},
                        {r.linhasExtenso[0], C12, 10, 138},
                        {"proveniente da liquidação da Factura (s) nº(s) :", C12, 10, 145},
                        {r.linhasFacturas[0], C8, 10, 152},
                        {"e declaro que assinei este recibo.", C12, 10, 163},
                        {"Procurador", A10I, 10, 173},
                    },
                    notas(233),
                })));
    EXPECT_EQ(r.linhasFacturas[0].size(), 104);
    EXPECT_FALSE(procura(vistos, "Contribuinte nº "));
    EXPECT_EQ(std::count_if(vistos.begin(), vistos.end(), [](const Texto& t) { return t.fonte == C8; }), 1);
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob), {{15, 252, MX, 252, 0.1}}));
}

// Three lines of words and an invoice list over 208 characters, in the
// short form of the code: every line printed, the rows below moved 7 mm for
// the third line of words and 4 mm for each invoice line after the first.
TEST_F(ImprimeReciboTeste, TresLinhasDePalavrasEFacturas)
{
    for (int i = 0; i < 12; ++i)
        linha({"0000000001", "00000001", A, "+", i ? 0 : 94642498494, 0, QStringLiteral("FAC%1").arg(i, 3, 10, QChar(u'0'))});
    const ReciboImpresso r = ReciboImpresso::doFornecedor(*db, "0000000001", "00000001", "7", A, false);
    ASSERT_EQ(r.linhasExtenso.size(), 3);
    ASSERT_EQ(r.linhasFacturas.size(), 3);
    const std::vector<Texto> vistos = textos(desenha(r));
    EXPECT_TRUE(Formulario::contem(
        vistos, junta({
                    linhaRubrica(85, {"Cap 02", "Div 03", "Subdiv ", "Código 040506", "Ali A"}, "946.424.984,94"),
                    {
                        {r.linhasExtenso[0], C12, 10, 130},
                        {r.linhasExtenso[1], C12, 10, 137},
                        {r.linhasExtenso[2], C12, 10, 144},
                        {"proveniente da liquidação da Factura (s) nº(s) :", C12, 10, 151},
                        {r.linhasFacturas[0], C8, 10, 158},
                        {r.linhasFacturas[1], C8, 10, 162},
                        {r.linhasFacturas[2], C8, 10, 166},
                        {"e declaro que assinei este recibo.", C12, 10, 173},
                    },
                    notas(243),
                })));
}

// A Treasury receipt whose form reaches the foot of the page is one page: 12
// heading rows with two lines of words and two of invoices. With 16 it takes
// two: the first page holds the header and 15 rows, the second the header
// again, the last row at the top of the body and the rest of the form;
// nothing passes the foot of either page.
TEST_F(ImprimeReciboTeste, RubricasQueNaoCabemSeguemNaPaginaSeguinte)
{
    folhaDeRubricas(0, 12);
    const DocumentoImpressao& doze = desenha(ReciboImpresso::daTesouraria(*db, "1", "0000000002"));
    ASSERT_EQ(doze.numeroPaginas(), 1);
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doze, 1, Formulario::MargensJob), {{15, 295, MX, 295, 0.1}}));

    folhaDeRubricas(12, 16);
    const ReciboImpresso r = ReciboImpresso::daTesouraria(*db, "1", "0000000002");
    ASSERT_EQ(r.rubricas.size(), 16u);
    const DocumentoImpressao& doc = desenha(r);
    ASSERT_EQ(doc.numeroPaginas(), 2);
    for (int p = 1; p <= 2; ++p) {
        const std::vector<Texto> vistos = textos(doc, p);
        EXPECT_TRUE(Formulario::contem(vistos, cabecalho("0000000002", "1"))) << p;
        for (const Texto& t : vistos)
            EXPECT_LE(t.y, 297) << qPrintable(t.texto);
        for (const Regra& g : Formulario::regras(doc, p, Formulario::MargensJob))
            EXPECT_LE(g.y1, 297);
    }
    const std::vector<Texto> primeira = textos(doc, 1);
    EXPECT_EQ(std::count_if(primeira.begin(), primeira.end(),
                            [](const Texto& t) { return t.texto == "Líquido a pagar:"; }),
              15);
    EXPECT_TRUE(Formulario::contem(primeira, linhaRubrica(141, r.rubricas[14].niveis, "1,00")));
    EXPECT_FALSE(procura(primeira, "Nome do Interessado"));
    EXPECT_TRUE(Formulario::regras(doc, 1, Formulario::MargensJob).empty());
    const std::vector<Texto> segunda = textos(doc, 2);
    EXPECT_TRUE(Formulario::contem(segunda, linhaRubrica(85, r.rubricas[15].niveis, "1,00")));
    EXPECT_TRUE(Formulario::contem(segunda, {{"Nome do Interessado", C10I, 10, 103}}));
    // Three lines of invoices: 8 mm below the model.
    ASSERT_EQ(r.linhasFacturas.size(), 3);
    EXPECT_TRUE(Formulario::contem(segunda, notas(236)));
}

// Large amounts, up to the largest a field takes, read apart on the exported
// PDF of the Treasury's receipt: the heading's amount a word of its own where
// a smaller one ends, clear of "Líquido a pagar:".
TEST_F(ImprimeReciboTeste, ValoresLargosLegiveisNoPdf)
{
    const qint64 maior = std::numeric_limits<qint64>::max() / 10000 * 100 + 58; // 922.337.203.685.477,58
    for (const qint64 centimos : {qint64(100000000000), qint64(9999999999999), qint64(10000000000000), maior,
                                  -maior}) {
        const QString texto = Diversos.FDNum(Montante::deCentimos(centimos), 2);
        SCOPED_TRACE(texto.toStdString());
        Sql::executa(*db, "DELETE FROM movfolha");
        linha({"0000000002", "00000001", A, "+", 10000, centimos, "T1"});
        const DocumentoImpressao& doc = desenha(ReciboImpresso::daTesouraria(*db, "1", "0000000002"));
        const QString pdf = QDir(pasta()).filePath("recibo.pdf");
        ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext não está instalado";
        const auto palavras = Formulario::palavrasPdf(pdf, 1);
        ASSERT_TRUE(palavras);
        EXPECT_TRUE(Formulario::valorAParte(doc, 1, *palavras, Formulario::MargensJob, texto, 1));
    }
}

// The destination prompt of the receipts: declined, nothing is read or
// started; a failed read shows its error and prints nothing; the preview
// shows the page.
TEST_F(ImprimeReciboTeste, DestinoELeituraFalhada)
{
    RespostasDialogo respostas;
    QStringList opcoes;
    respostas.responde([&](QDialog& d) {
        for (const char* nome : {"Command1", "Command2"})
            opcoes << d.findChild<QPushButton*>(QString::fromLatin1(nome))->text();
        return 0;
    });
    bool leu = false;
    EXPECT_FALSE(ImprimeRecibo(prt, [&] {
        leu = true;
        return ReciboImpresso{};
    }));
    EXPECT_FALSE(leu);
    EXPECT_EQ(prt.VSPrinter(), nullptr);
    EXPECT_EQ(respostas.titulos(), QStringList{"Recibo de  Fornecedores"});
    EXPECT_EQ(opcoes, QStringList({"Ecran", "Impressora"}));

    respostas.responde(1);
    respostas.responde(1);
    EXPECT_FALSE(ImprimeRecibo(prt, []() -> ReciboImpresso { throw ErroBD(ErroBD::FicheiroBloqueado, {}); }));
    EXPECT_EQ(prt.VSPrinter(), nullptr);
    EXPECT_EQ(respostas.vistos(), 3);

    respostas.responde(1);
    linha({"0000000001", "00000001", A, "+", 1000, 0});
    EXPECT_TRUE(ImprimeRecibo(prt, [&] { return ReciboImpresso::doFornecedor(*db, "0000000001", "00000001", "5", A, true); }));
    ASSERT_NE(prt.VSPrinter(), nullptr);
    EXPECT_EQ(prt.VSPrinter()->documento().numeroPaginas(), 1);
    EXPECT_EQ(prt.VSPrinter()->documento().nome, "Recibos de Fornecedores");
}
