/*
 * Prints a supplier payment sheet in A3 through WImpFolha and checks the resulting document text
 * by text, with font and position in millimetres. The fixture sets the global formatting and the
 * signatures, folha() writes the sheet to the database, and imprime() runs the window's driver and
 * returns the document left in its print control. textos(), regras() and metade() then read it
 * back in form coordinates, with the job's margins taken off. Dialog answers have to be queued in
 * a RespostasDialogo before printing, since single-sided printing asks which side is wanted.
 */
#include "FolhasTeste.h"
#include "Formulario.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "core/TextoImpresso.h"
#include "printing/ControloImpressao.h"
#include "printing/PapeisImpressora.h"
#include "printing/RenderizadorPagina.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"
#include "sheets/AssinaturasFolha.h"
#include "sheets/CarregaRubricas.h"
#include "sheets/ObservacoesFolha.h"
#include "sheets/RostoFolha.h"
#include "sheets/ui/WImpFolha.h"

#include <QCheckBox>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <variant>

using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

namespace {

const QString Folha = QStringLiteral("0000000031");
const QString Nota =
    QStringLiteral("NOTA - O Responsável pelo processamento deverá rubricar o final das Observações");
const QString Iliquido = QStringLiteral("Importa esta folha na quantia ilíquida de :");
const QString Liquido = QStringLiteral("Importa esta folha na quantia líquida de :");
const QString Selo = QStringLiteral("(assinatura autenticada com selo branco)");
// The place comes from the signatures saved in SetUp and the date from the last field that folha()
// gives each line, 2026-03-07.
const QString LocalData = QStringLiteral("Ponta Delgada , 7 de Março de 2026");

// The third field is bold and is left out for regular type. Comparisons include the font, so these
// pairs tell the plain sheet, with its date and seal in C10N, from the withholdings variant, which
// has them in C10.
const FonteTexto C12N{"courier new", 12, true};
const FonteTexto C12{"courier new", 12};
const FonteTexto C10N{"courier new", 10, true};
const FonteTexto C10{"courier new", 10};
const FonteTexto C9{"courier new", 9};
const FonteTexto C9N{"courier new", 9, true};
const FonteTexto C6{"courier new", 6};
const FonteTexto A10{"arial", 10};
const FonteTexto A10N{"arial", 10, true};
const FonteTexto A9{"arial", 9};
const FonteTexto T10{"Times New Roman", 10};
const FonteTexto T10N{"Times New Roman", 10, true};

// Right margin in millimetres, needed only for the centre of the cover's heading. With a left
// margin of 6, the width ends at 420 - 6 - 7 = 407 in form coordinates and the centre is (210 +
// 407) / 2 = 308.5.
constexpr double MargemDireitaJob = 7;

// A supplier sheet printed in A3 through the print window's driver.
class ImpFolhaA3 : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        entraComo("01", "SUPERVISOR");
        PreencheMeses();
        // Expected amounts are compared as printed text, such as "10,00" and "130,00", so the
        // separators must not be left to vary.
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
        AssinaturasFolha{"Rui", "O Director", "Ana", "Ponta Delgada"}.grava(*db);
        Sql::executa(*db, "UPDATE configura SET CAB1 = 'REGIÃO', DescPagRosto = 'Pague o tesoureiro em ', "
                          "DescRodapeRosto = 'Processado por computador'");
        fornecedor("00000001", "Alfa");
        janela.reset(WImpFolha::abre());
        // The unique_ptr now owns the window. A failed ASSERT here skips the test body but still
        // runs TearDown, which is why that method tests janela for null.
        ASSERT_NE(janela, nullptr);
        janela->ImpContaC->setChecked(true);
        janela->chkIgnoraMargens->setChecked(false);
        ImpressaoDuplex = false;
    }

    // Resets the paper list and the duplex flag, which would otherwise carry over to later tests.
    // The preview is closed while its window still exists, and the window is destroyed before the
    // base class takes down its own state.
    void TearDown() override
    {
        PapeisImpressora::substitui({});
        if (janela && janela->PrtFolha().janelaPrevisao())
            janela->PrtFolha().janelaPrevisao()->close();
        janela.reset();
        ImpressaoDuplex = false;
        FolhasTeste::TearDown();
    }

    // n headings of one line each, 10.00 a line; a withholding of kind 1
    // on the first line when asked (cents).
    void folha(int rubricas, int64_t desconto = 0)
    {
        // Account numbers are padded to two digits: heading 3 is 01.01.01.010103.A and heading 12
        // is 01.01.01.010112.A, so their text order is also their numeric order.
        for (int i = 1; i <= rubricas; ++i) {
            const QString conta = QStringLiteral("01.01.01.0101%1.A").arg(i, 2, 10, QChar(u'0'));
            rubrica(conta, QStringLiteral("Rubrica %1").arg(i));
            linha({Folha, conta, "00000001", "2026-03-02", QStringLiteral("F%1").arg(i), 1000, "+",
                   i == 1 ? desconto : 0, 0, "F", "2026-03-07"});
        }
        // The kind is set in a second step, and the filter reaches only the first line, since the
        // others hold 0 in descv.
        if (desconto != 0)
            Sql::executa(*db, "UPDATE movfolha SET descc = 1 WHERE descv <> 0");
    }

    // Gross total read from the database, so it follows whatever lines the test wrote: thirteen
    // headings give 130.00. It is both an argument of the print and the source of the expected
    // amounts in words.
    Montante total() const
    {
        return Montante::daBD(Sql::valor(*db, "SELECT SUM(valor) FROM movfolha WHERE numfolha = ?", {Folha}));
    }

    void manda(int16_t EC) { janela->ImpFolhaA3(EC, Folha, total(), "Março", CarregaRubricas(*db, Folha)); }
    // The document made; only for a print that made one.
    const DocumentoImpressao& imprime(int16_t EC = 1)
    {
        manda(EC);
        ControloImpressao* controlo = janela->PrtFolha().VSPrinter();
        // A gtest ASSERT cannot be used in a function that returns a value, so a missing document
        // is reported by throwing, which fails the running test instead of dereferencing null.
        if (!controlo)
            throw std::logic_error("nenhum documento foi feito");
        return controlo->documento();
    }

    // The check box decides the margins both for the print and for reading it back. Taking off the
    // same margins lets one expected position, such as 12, 6 for "Visto: Rui", hold with and
    // without them.
    Formulario::Margens margens() const
    {
        return janela->chkIgnoraMargens->isChecked() ? Formulario::Margens{} : Formulario::MargensJob;
    }

    std::vector<Texto> textos(int pagina = 1) const
    {
        return Formulario::textos(janela->PrtFolha().VSPrinter()->documento(), pagina, margens());
    }

    std::vector<Regra> regras(int pagina = 1) const
    {
        return Formulario::regras(janela->PrtFolha().VSPrinter()->documento(), pagina, margens());
    }

    // The texts of the left half and of the right half.
    std::vector<Texto> metade(bool direita, int pagina = 1) const
    {
        // Goes by t.x in form coordinates. The cover begins at 210 and the threshold sits 10 mm
        // before it, so a text placed at 210 counts as right even after rounding, while the left
        // column's anchors, from 0 to 70, stay left.
        std::vector<Texto> r;
        for (const Texto& t : textos(pagina))
            if ((t.x >= 200) == direita)
                r.push_back(t);
        return r;
    }

    static bool tem(const std::vector<Texto>& t, const QString& texto)
    {
        return std::any_of(t.begin(), t.end(), [&](const Texto& x) { return x.texto == texto; });
    }

    static QString palavras(Montante m) { return LinhasPorExtenso(m, 80).value(0); }

    std::unique_ptr<WImpFolha> janela;
};

} // namespace

// The sides and pages of each answer: two-sided printing asks nothing and
// gives the cover side, then the detail side on a new page whose margins are
// set to 0 again; otherwise the side chosen, from page 1; "Cancelar" an
// empty page, shown on screen even when the printer was asked for.
TEST_F(ImpFolhaA3, LadosEPaginas)
{
    struct Caso {
        const char* nome;
        bool duplex;
        bool ignoraMargens;
        int resposta; // -1: no question expected
        int16_t EC;
        std::vector<const char*> paginas; // "rosto", "detalhe" or "vazia"
    };
    // Answers 1, 2 and 0 choose cover, detail and cancel; the two-sided rows queue none. EC 1 asks
    // for the preview and EC 2 for the printer.
    const Caso casos[] = {
        {"contínuo", true, false, -1, 1, {"rosto", "detalhe"}},
        {"contínuo sem margens", true, true, -1, 1, {"rosto", "detalhe"}},
        {"rosto e observações", false, false, 1, 1, {"rosto"}},
        {"movimentos e valores", false, true, 2, 1, {"detalhe"}},
        {"cancelar", false, false, 0, 1, {"vazia"}},
        {"cancelar na impressora", false, false, 0, 2, {"vazia"}},
    };
    folha(1);
    // The last row asks for the printer, and a printer without A3 would be turned away before the
    // question is put. Offering A3 lets that row get as far as "Cancelar".
    PapeisImpressora::substitui([] { return QList<QPageSize>{QPageSize(QPageSize::A4), QPageSize(QPageSize::A3)}; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ImpressaoDuplex = c.duplex;
        janela->chkIgnoraMargens->setChecked(c.ignoraMargens);
        RespostasDialogo respostas;
        if (c.resposta >= 0)
            respostas.responde(c.resposta);
        const DocumentoImpressao& doc = imprime(c.EC);
        EXPECT_EQ(respostas.titulos(), c.resposta >= 0 ? QStringList{"Imprimir"} : QStringList{});
        cPrinter& prt = janela->PrtFolha();
        ASSERT_TRUE(prt.janelaPrevisao() && prt.janelaPrevisao()->isVisible());
        EXPECT_EQ(doc.nome, "Folha de Pagamentos a Fornecedores");
        ASSERT_EQ(doc.numeroPaginas(), int(c.paginas.size()));
        for (int p = 1; p <= doc.numeroPaginas(); ++p) {
            EXPECT_EQ(doc.pagina(p).papel, QSizeF(420, 297)) << p;
            const std::vector<Texto> t = textos(p);
            const std::string pagina = c.paginas[std::size_t(p - 1)];
            if (pagina == "vazia") {
                EXPECT_TRUE(t.empty());
                continue;
            }
            // The cover and the observations share one side, so the form code and the observations
            // title must both be there or both be absent.
            const bool rosto = pagina == "rosto";
            EXPECT_EQ(tem(t, "MOD. F - 4"), rosto) << p;
            EXPECT_EQ(tem(t, "OBSERVAÇÕES"), rosto) << p;
            EXPECT_TRUE(std::none_of(t.begin(), t.end(), [](const Texto& x) { return x.texto.startsWith("Página"); }));
            // The detail side's first line, where the margins say.
            if (!rosto) {
                EXPECT_TRUE(Formulario::contem(t, {{"Visto: Rui", T10, 12, 6}})) << p;
            }
        }
        prt.janelaPrevisao()->close();
    }
}

// A printer without A3, or no printer at all: the message alone, before any
// question; preview and PDF need no printer.
TEST_F(ImpFolhaA3, ImpressoraSemPapelA3)
{
    folha(1);
    const std::vector<std::optional<QList<QPageSize>>> impressoras = {QList<QPageSize>{QPageSize(QPageSize::A4)},
                                                                      std::nullopt};
    for (const auto& papeis : impressoras) {
        PapeisImpressora::substitui([papeis] { return papeis; });
        RespostasDialogo respostas;
        manda(2);
        EXPECT_EQ(respostas.textos(), QStringList{"A impressora definida não permite Papel A3"});
        EXPECT_EQ(janela->PrtFolha().janelaPrevisao(), nullptr);
    }
    // The preview asks nothing of the printer.
    RespostasDialogo respostas;
    // The function of the last round, which reports no printer, is still in place, so this preview
    // shows that EC 1 goes ahead without one.
    respostas.responde(1);
    EXPECT_EQ(imprime(1).numeroPaginas(), 1);
    EXPECT_EQ(respostas.titulos(), QStringList{"Imprimir"});
}

// The cover on the right half: the A4 cover moved 210 mm right, with the A3
// places of the sheet line, the heading table, the notes and the footer.
TEST_F(ImpFolhaA3, CapaNaMetadeDireita)
{
    folha(1);
    ImpressaoDuplex = false;
    RespostasDialogo respostas;
    respostas.responde(1);
    const DocumentoImpressao& doc = imprime();
    const double mx = 420 - Formulario::MargemEsquerdaJob - MargemDireitaJob;
    EXPECT_TRUE(Formulario::contem(
        metade(true),
        {{"REGIÃO", {"arial", 12, true}, (210 + mx) / 2, 23, Alinha::Centro},
         {"Autorização nº", A10N, 340, 53},
         {"Folha nº ", A10N, 230, 63},
         {"O _______________________", A9, 230, 103},
         {"Ano Económico de 2026", A10, 210, 163},
         {"Mês(es) de Março", A10N, 340, 163},
         {"Folha n.º " + Folha + " ,para pagamento de despesas - ", A10N, 210, 171},
         {"Cap 01", C10, 210, 178},
         {"10,00", C10N, 395, 178, Alinha::Direita},
         {"TOTAL", C10N, 345, 182},
         {"(a) Código e designação (Presidência do Governo, Secretaria Regional)", C6, 210, 238},
         {"(b) Código e designação do Serviço processador", C6, 210, 243},
         {"Processado por computador", C9, 210, 253},
         {"MOD. F - 4", C9, 210, 258}},
        0.05));
    // A Regra gives two end points and a thickness. contem() asks only that these be present, so
    // other rules on the side, such as the signature rule of the left half, do not matter.
    EXPECT_TRUE(Formulario::contem(regras(), std::vector<Regra>{{367, 54, 387, 54, 0.1},
                                                                {300, 150, 398, 150, 0.1},
                                                                {210, 155, 398, 155, 0.1},
                                                                {210, 173, 398, 173, 0.1},
                                                                {210, 230, 398, 230, 0.1},
                                                                {210, 231, 398, 231, 0.1},
                                                                {210, 249, 398, 249, 0.1}},
                                   0.05));
    // textos() and regras() leave pictures out, so the image is taken straight from the page
    // items. Its rect still includes the left margin, which is removed by hand below.
    std::vector<QRectF> imagens;
    for (const ItemPagina& item : doc.pagina(1).itens)
        if (const auto* i = std::get_if<ImagemItem>(&item))
            imagens.push_back(i->rect);
    ASSERT_EQ(imagens.size(), 1u);
    EXPECT_NEAR(imagens[0].left() - Formulario::MargemEsquerdaJob, 298, 0.01);
    EXPECT_NEAR(imagens[0].top(), 5, 0.01);
}

// Twelve headings fill the table: the last row at 222 and "TOTAL" at 226. A
// thirteenth goes on to the right half of a new page with the total line,
// before the detail side.
TEST_F(ImpFolhaA3, RubricasQueNaoCabem)
{
    // Row n is at 178 + 4 * (n - 1): the twelfth at 222 and "TOTAL" at 226, just above the rule at
    // 230. A thirteenth row would take 226 and push the total onto that rule.
    for (const int n : {12, 13}) {
        SCOPED_TRACE(n);
        // Both tables are emptied because folha() starts again from heading 1 and would otherwise
        // write the same accounts and lines a second time.
        Sql::executa(*db, "DELETE FROM movfolha");
        Sql::executa(*db, "DELETE FROM plano");
        folha(n);
        ImpressaoDuplex = true;
        const DocumentoImpressao& doc = imprime();
        const std::vector<Texto> p1 = metade(true);
        if (n == 12) {
            EXPECT_EQ(doc.numeroPaginas(), 2);
            EXPECT_TRUE(Formulario::contem(p1, {{"Alínea A", C10, 303, 222}, {"TOTAL", C10N, 345, 226}}, 0.05));
            janela->PrtFolha().janelaPrevisao()->close();
            continue;
        }
        ASSERT_GE(doc.numeroPaginas(), 3);
        EXPECT_FALSE(tem(p1, "TOTAL"));
        EXPECT_TRUE(Formulario::iguais(metade(false, 2), {}));
        // The thirteenth row starts at the first row's place, and the total is that of the whole
        // sheet, 13 x 10.00 = 130,00, not of the rows on this page.
        EXPECT_TRUE(Formulario::contem(metade(true, 2), {{"10,00", C10N, 395, 178, Alinha::Direita},
                                                         {"TOTAL", C10N, 345, 182},
                                                         {"130,00", C10N, 395, 182, Alinha::Direita}},
                                       0.05));
        EXPECT_TRUE(tem(textos(3), "Visto: Rui"));
    }
}

// The observations half of each worked content: the title at x 70, the texts
// cut at 180 mm, the signatures in bold, the gross amount line below the
// seal, the closing note 15 mm above the foot.
TEST_F(ImpFolhaA3, ObservacoesNaMetadeEsquerda)
{
    struct Caso {
        const char* nome;
        // Heights in millimetres that move together: counted from responsavel, localData is 20
        // lower, assina 30, regra 44, selo 50 and bruto 60. For "vazia" that gives 28, 48, 58, 72,
        // 78 and 88.
        double responsavel, localData, assina, regra, selo, bruto;
    };
    // Text lines start at 15 and step by 4. Three lines end at 23 and the name follows 7 lower, at
    // 30. Of fifty lines, the forty-second is at 15 + 41 * 4 = 179 and the next would be at 183,
    // past the 180 limit, so the name goes to 186.
    const Caso casos[] = {{"vazia", 28, 48, 58, 72, 78, 88},
                          {"bloco", 39, 59, 69, 83, 89, 99},
                          {"texto", 30, 50, 60, 74, 80, 90},
                          {"texto longo", 186, 206, 216, 230, 236, 246}};
    folha(1);
    const QString conta = QStringLiteral("01.01.01.010101.A");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM folhaobs");
        Sql::executa(*db, "DELETE FROM folhatexto");
        const std::string nome = c.nome;
        if (nome == "bloco")
            ObservacoesFolha::le(*db, ObservacoesFolha::Chave::porFornecedor(Folha, conta, "00000001"))
                .grava(*db, {"linha um", "linha dois"});
        if (nome.starts_with("texto")) {
            QStringList linhas;
            for (int i = 1; i <= (nome == "texto" ? 3 : 50); ++i)
                linhas << QStringLiteral("linha %1").arg(i);
            Sql::executa(*db, "INSERT INTO folhatexto (folha, texto) VALUES (?, ?)",
                         {Folha, linhas.join(QStringLiteral("\r\n"))});
        }
        RespostasDialogo respostas;
        respostas.responde(1);
        imprime();
        const std::vector<Texto> t = metade(false);
        // The amount in words comes 4 mm below the gross line. The closing note is tied to the
        // foot, at 297 - 15 = 282, so it does not move with the content.
        EXPECT_TRUE(Formulario::contem(t,
                                       {{"OBSERVAÇÕES", C12N, 70, 5},
                                        {"Rui", C12N, 70, c.responsavel},
                                        {LocalData, C10N, 10, c.localData},
                                        {"O Director", C12N, 70, c.assina},
                                        {Selo, C10N, 70, c.selo},
                                        {Iliquido, C10N, 10, c.bruto},
                                        {palavras(total()), C10N, 10, c.bruto + 4},
                                        {Nota, C10N, 10, 297 - 15}},
                                       0.05));
        EXPECT_TRUE(Formulario::contem(regras(), std::vector<Regra>{{70, c.regra, 155, c.regra, 0.1}}, 0.05));
        EXPECT_FALSE(tem(t, "Ana"));
        EXPECT_FALSE(tem(t, Liquido));
        if (nome == "bloco") {
            EXPECT_TRUE(Formulario::contem(t, {{"1-", C10, 0, 15}, {"linha dois", C10, 10, 19}}, 0.05));
        }
        if (nome == "texto longo") {
            EXPECT_TRUE(Formulario::contem(t, {{"linha 42", T10, 6, 179}}, 0.05));
            EXPECT_FALSE(tem(t, "linha 43"));
        }
        janela->PrtFolha().janelaPrevisao()->close();
    }
}

// A special text of long lines, of wide letters or of words, breaks where
// the left half ends, with or without the job's margins and with or without
// withholdings: nothing runs into the cover's half and nothing is lost, and
// the text after each line break starts a line.
TEST_F(ImpFolhaA3, TextoEspecialLargoPartidoNaMetade)
{
    // There are no spaces here, so this line can only be broken between letters, whereas the next
    // one can be broken at a space.
    const QString capitais = QString(125, u'M');
    // Hides the fixture's palavras() for the rest of this test.
    const QString palavras = QStringLiteral("PAGAMENTO DA FACTURA DE MATERIAL DE ESCRITÓRIO E CONSUMÍVEIS "
                                            "FORNECIDOS AOS SERVIÇOS CENTRAIS DURANTE O MÊS DE MARÇO");
    for (const bool semMargens : {false, true})
        for (const int64_t desconto : {int64_t(0), int64_t(150)}) {
            SCOPED_TRACE(testing::Message() << "sem margens " << semMargens << ", desconto " << desconto);
            for (const char* tabela : {"movfolha", "plano", "folhatexto"})
                Sql::executa(*db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
            // A desconto of 0 takes the plain path and 150 the withholdings variant; both are held
            // to the same line breaks.
            folha(1, desconto);
            Sql::executa(*db, "INSERT INTO folhatexto (folha, texto) VALUES (?, ?)",
                         {Folha, capitais + QStringLiteral("\r\n") + palavras + QStringLiteral("\r\nfim")});
            janela->chkIgnoraMargens->setChecked(semMargens);
            RespostasDialogo respostas;
            respostas.responde(1);
            imprime();
            cPrinter& prt = janela->PrtFolha();
            // WidthOfString() measures in the printer's current font, so the font of the special
            // text is selected first.
            prt.PFont("Times New Roman", 10);
            QStringList linhas;
            // Regular Times New Roman in this band of heights picks out the special text; the
            // titles, signatures and amounts expected on this side are in other fonts.
            for (const Texto& t : textos())
                if (t.fonte.nome == T10.nome && !t.fonte.negrito && t.y > 14 && t.y < 100) {
                    EXPECT_NEAR(t.x, 6, 0.05) << t.texto.toStdString();
                    // 210 is where the cover's half begins, so a line that starts at x 6 has 204
                    // mm to itself.
                    EXPECT_LE(t.x + prt.WidthOfString(t.texto), 210 + 0.05) << t.texto.toStdString();
                    linhas << t.texto;
                }
            // Each of the two long lines takes two.
            ASSERT_EQ(linhas.size(), 5);
            // Joining with nothing in between must give back the exact original, so even the space
            // at a break has to be kept in one of the two pieces.
            EXPECT_EQ(linhas.mid(0, 2).join(QString()), capitais);
            EXPECT_EQ(linhas.mid(2, 2).join(QString()), palavras);
            EXPECT_EQ(linhas.back(), "fim");
            prt.janelaPrevisao()->close();
        }
}

// A sheet with a withholding prints through the withholdings variant: its
// own side question, the block on the cover, and on the left half the net
// line (the gross less the cover's withholdings) before the gross line.
TEST_F(ImpFolhaA3, FolhaComDescontos)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, int64_t>> descontos; // kind, cents
        std::vector<Texto> bloco;
        int64_t liquido; // cents
    };
    // Kinds are listed from 210 in steps of 4, the total of withholdings comes 6 below the last
    // one and the net amount 5 below that. One kind gives 210, 216 and 221; four put the last at
    // 222, then 228 and 233. The net is 10.00 less the sum: 8,50 and 6,00.
    const std::vector<Caso> casos = {
        {"um tipo",
         {{1, 150}},
         {{"Caixa Geral de Aposentações", C10, 230, 210},
          {"1,50", C10, 395, 210, Alinha::Direita},
          {"Tot. Descontos", C10N, 330, 216},
          {"1,50", C10N, 395, 216, Alinha::Direita},
          {"LÍQUIDO", C10N, 345, 221},
          {"8,50", C10N, 395, 221, Alinha::Direita}},
         850},
        {"quatro tipos",
         {{1, 100}, {2, 100}, {3, 100}, {4, 100}},
         {{"Imposto de Rendimento de Pessoas Singulares", C10, 230, 222},
          {"Tot. Descontos", C10N, 330, 228},
          {"4,00", C10N, 395, 228, Alinha::Direita},
          {"LÍQUIDO", C10N, 345, 233},
          {"6,00", C10N, 395, 233, Alinha::Direita}},
         600},
    };
    folha(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the sheet back to its single line F1 without withholdings, removing the D lines
        // that an earlier round added.
        Sql::executa(*db, "DELETE FROM movfolha WHERE numfact <> 'F1'");
        Sql::executa(*db, "UPDATE movfolha SET descv = 0, descc = 0");
        bool primeira = true;
        // The first kind goes on the existing line. Each further kind gets a line of its own,
        // written with value 0 so that the gross stays at 10.00.
        for (const auto& [tipo, centimos] : c.descontos) {
            if (primeira) {
                Sql::executa(*db, "UPDATE movfolha SET descv = ?, descc = ?",
                             {Montante::deCentimos(centimos).paraBD(), tipo});
                primeira = false;
                continue;
            }
            linha({Folha, "01.01.01.010101.A", "00000001", "2026-03-02", QStringLiteral("D%1").arg(tipo), 0, "+",
                   centimos, 0, "F", "2026-03-07"});
            Sql::executa(*db, "UPDATE movfolha SET descc = ? WHERE numfact = ?", {tipo, QStringLiteral("D%1").arg(tipo)});
        }
        RespostasDialogo respostas;
        respostas.responde(1);
        imprime();
        EXPECT_EQ(respostas.titulos(), QStringList{"Imprimir"});
        // The block changes with the case, while the texts added here keep their places in both.
        // Some stand higher than on the plain cover: the year is at 147 instead of 163.
        std::vector<Texto> capa = c.bloco;
        capa.push_back({"Descontos:", C10, 230, 206});
        capa.push_back({"Ilíquido", C10N, 345, 165});
        capa.push_back({RostoFolha::linhasExtenso(total())[0], C9, 290, 82});
        capa.push_back({"O _______________________", A10, 230, 98});
        capa.push_back({"Verificado o cabimento", A10, 235, 122});
        capa.push_back({"Ano Económico de 2026", A10, 210, 147});
        EXPECT_TRUE(Formulario::contem(metade(true), capa, 0.05));
        EXPECT_TRUE(Formulario::contem(regras(), std::vector<Regra>{{300, 138, 400, 138, 0.1},
                                                                    {210, 155, 400, 155, 0.1},
                                                                    {210, 237, 400, 237, 0.1},
                                                                    {210, 239, 400, 239, 0.1},
                                                                    {70, 69, 155, 69, 0.1}},
                                       0.05));
        const std::vector<Texto> esquerda = metade(false);
        EXPECT_TRUE(Formulario::contem(esquerda,
                                       {{"OBSERVAÇÕES", C12N, 70, 8},
                                        {"Rui", C12N, 70, 28},
                                        {LocalData, C10, 10, 48},
                                        {"O Director", C12, 70, 58},
                                        {Selo, C10, 70, 73},
                                        {Liquido, C10, 10, 81},
                                        {palavras(Montante::deCentimos(c.liquido)), C10N, 10, 85},
                                        {Iliquido, C10, 10, 89},
                                        {palavras(total()), C10N, 10, 93},
                                        {Nota, C10N, 10, 297 - 15}},
                                       0.05));
        janela->PrtFolha().janelaPrevisao()->close();
    }
}

// The exported PDF puts the cover side where the form has it, read as a
// reviewer reads it with pdftotext -bbox, with and without the margins.
TEST_F(ImpFolhaA3, PosicoesNoPdf)
{
    folha(1);
    for (const bool ignora : {false, true}) {
        SCOPED_TRACE(ignora ? "margens ignoradas" : "margens do trabalho");
        janela->chkIgnoraMargens->setChecked(ignora);
        RespostasDialogo respostas;
        respostas.responde(1);
        const DocumentoImpressao& doc = imprime();
        const QString pdf = QDir(pasta()).filePath(ignora ? "sem.pdf" : "com.pdf");
        ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
        janela->PrtFolha().janelaPrevisao()->close();
        // Skipping leaves the test at once, so without pdftotext only the first round's export is
        // checked, and no positions.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext não está instalado";
        const auto palavrasPdf = Formulario::palavrasPdf(pdf, 1);
        ASSERT_TRUE(palavrasPdf);
        // Positions in the PDF are those on paper, so the left margin of 6 is allowed for unless
        // it was ignored; the top needs no allowance.
        const Formulario::Margens m{ignora ? 0.0 : 6.0, 0};
        // With no observations written, the left half follows the "vazia" heights of
        // ObservacoesNaMetadeEsquerda: 28, 58 and 88.
        EXPECT_TRUE(Formulario::contemNoPdf(*palavrasPdf,
                                            {{"OBSERVAÇÕES", C12N, 70, 5},
                                             {"Rui", C12N, 70, 28},
                                             {"O Director", C12N, 70, 58},
                                             {Iliquido, C10N, 10, 88},
                                             {"Autorização nº", A10N, 340, 53},
                                             {"Ano Económico de 2026", A10, 210, 163},
                                             {"TOTAL", C10N, 345, 182},
                                             {"MOD. F - 4", C9, 210, 258}},
                                            m));
    }
}
