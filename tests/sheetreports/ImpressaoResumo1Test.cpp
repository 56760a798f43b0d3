/*
 * Prints the sheet's first summary and compares its pages with expected texts and boxes written
 * out by hand. The fixture's static helpers return lists of texts and boxes placed in millimetres
 * for the header, one row, the total and the footnotes, and the tests join them into whole pages.
 * Each test stores suppliers, headings and sheet lines, selects the sheet with escolhe(), then
 * calls imprime(1, r) and inspects the document it returns. Amounts go in as cents and are
 * expected with two decimals, so 10000 reads 100,00. Texts and boxes hold their coordinates
 * separately, so a moved column must be changed in both.
 */
#include "AjudaResumos.h"

#include "controls/Alert.h"

using Formulario::Alinha;
using Formulario::Texto;

namespace {

const QString Arial = QStringLiteral("Arial");
const FonteTexto A12N{Arial, 12, true};
const FonteTexto A12{Arial, 12};
const FonteTexto A10N{Arial, 10, true};
const FonteTexto A10{Arial, 10};
const FonteTexto A8N{Arial, 8, true};
const FonteTexto A8{Arial, 8};
const FonteTexto A7{Arial, 7};

// Payee text expected on the Treasury line, where an ordinary line has the supplier's name.
const QString Tesouraria = QStringLiteral("O Tes. da Deleg. de Contab. Pública de Ponta Delgada");

class ImpressaoResumo1 : public ResumosTeste {
protected:
    // The page header of a group's form; empty values print nothing.
    static std::vector<Texto> cabecalho(const QString& codigo, const QString& titulo, const QString& despesa)
    {
        // These texts print for every group. The sheet number and date are literals here, so the
        // sheet the tests store must carry these same values.
        std::vector<Texto> t = {
            {"Região Autónoma", A12N, 5, 5},
            {"Secretaria Regional", A12N, 5, 10},
            {"Direcção Regional", A10N, 5, 15},
            {"Serviço Local", A10N, 5, 25},
            {"Nota: Ler atentamente", A8N, 138, 20},
            {"as instruções", A8N, 145, 23},
            {"Deleg.  Contab./Tesouraria", A8N, 222, 22},
            {"De:", A8N, 222, 33},
            {"AUT. Nº                    Data:", A8, 222, 43},
            {"FOLHA Nº:", A10N, 77, 35},
            {"0000000007", A8, 96, 35},
            {"DATA:", A10N, 115, 35},
            {"10-03-2026", A10, 127, 35},
            {"Designação do Programa:", A8N, 6, 44},
            {"Código:", A8N, 117, 44},
            {codigo, A8N, 130, 44},
            {"RESERVADO AO SERVIÇO PROCESSADOR", A12, 60, 54},
            {"Res. Contab. / Tesouraria", A8N, 230, 53},
            {"Código do Plano", A8N, 7, 58},
            {"Factura / Portaria", A8N, 175, 58},
            {"RECIBO / CHEQUE", A8N, 230, 58},
            {"Prog.", A8N, 8, 63},
            {"Proj.", A8N, 18, 63},
            {"Acção", A8N, 28, 63},
            {"Interv.", A8N, 42, 58},
            {"Comunit.", A8N, 40, 63},
            {"Código", A8N, 59, 58},
            {"Prog. Oper.", A8N, 56, 63},
            {"Destinatário", A8N, 103, 58},
            {"(Designação)", A8N, 103, 63},
            {"Nº", A8N, 165, 63},
            {"DATA", A8N, 179, 63},
            {"VALOR", A8N, 198, 63},
            {"Nº", A8N, 233, 63},
            {"DATA", A8N, 256, 63},
        };
        // The title sits on the same height as its label, "Designação do Programa:", which prints
        // even when the title is empty.
        if (!titulo.isEmpty())
            t.push_back({titulo, A8, 44, 44});
        if (!despesa.isEmpty())
            t.push_back({despesa, A12N, 15, 36});
        return t;
    }

    static std::vector<Caixa> caixasCabecalho()
    {
        // Each box is x, y, width, height. The lowest header boxes end at y 64 (59 + 5, or 54 +
        // 10), which is where the first body row starts.
        return {
            {135, 15, 40, 10}, {220, 15, 55, 20}, {220, 38, 55, 6}, {5, 30, 70, 6},   {75, 30, 75, 6},
            {5, 39, 110, 6},   {115, 39, 35, 6},  {5, 48, 213, 6},  {220, 48, 55, 6}, {5, 54, 33, 5},
            {154, 54, 64, 5},  {220, 54, 55, 5},  {5, 59, 11, 5},   {16, 59, 11, 5},  {27, 59, 11, 5},
            {38, 54, 15, 10},  {53, 54, 20, 10},  {73, 54, 81, 10}, {154, 59, 21, 5}, {175, 59, 15, 5},
            {190, 59, 28, 5},  {220, 59, 27, 5},  {247, 59, 28, 5},
        };
    }

    // The eleven boxes of a body or Treasury line at y.
    static std::vector<Caixa> caixasLinha(double y)
    {
        // Pairs of left edge and width. Each box starts where the one before ends, except for the
        // 2 mm gap between 218 and 220 that sets the last two boxes apart; linha() puts no text in
        // those two.
        return linhaDeCaixas({{5, 11},
                              {16, 11},
                              {27, 11},
                              {38, 15},
                              {53, 20},
                              {73, 81},
                              {154, 21},
                              {175, 15},
                              {190, 28},
                              {220, 27},
                              {247, 28}},
                             y);
    }

    // A body line's texts: the code's pieces, community intervention,
    // operational programme, payee, invoice and its date, net amount.
    static std::vector<Texto> linha(double y, const QStringList& codigo, const QString& interv, const QString& oper,
                                    const QString& nome, const QString& factura, const QString& data,
                                    const QString& valor)
    {
        // Texts start 1 mm inside their box and 4 mm below the row's top, so a column moved in
        // caixasLinha() moves here too.
        std::vector<Texto> t;
        // One position per code piece: codigo may hold at most three. An empty piece keeps its
        // place in the list, so {"02", "05", ""} leaves the third cell blank without shifting the
        // others.
        const double xCodigo[] = {6, 17, 28};
        for (int i = 0; i < codigo.size(); ++i)
            if (!codigo[i].isEmpty())
                t.push_back({codigo[i], A8, xCodigo[i], y + 4});
        const std::pair<QString, double> resto[] = {{interv, 39}, {oper, 54}, {nome, 74}, {factura, 155}};
        for (const auto& [texto, x] : resto)
            if (!texto.isEmpty())
                t.push_back({texto, A8, x, y + 4});
        // The date is set apart from the loop above because it prints in the 7 point font.
        if (!data.isEmpty())
            t.push_back({data, A7, 176, y + 4});
        // Right-aligned 1 mm inside the box edge at 218. It is added without an empty check, as a
        // neutral line still prints 0,00.
        t.push_back({valor, A8, 217, y + 4, Alinha::Direita});
        return t;
    }

    static std::vector<Texto> rodape()
    {
        return {{"a) Secretaria Regional", A8, 5, 188}, {"b) Direcção Regional", A8, 5, 192}, {"c) Serviço", A8, 5, 196}};
    }

    static std::vector<Texto> total(const QString& rotulo, double x, const QString& valor, double y)
    {
        // Here y is the text's own height, with no 4 mm added as in linha(), because the total has
        // no box. The caller passes x since the longer sub-total label starts further left, at 142
        // instead of 152.
        return {{rotulo + Folha, A8, x, y}, {valor, A8, 217, y, Alinha::Direita}};
    }
};

} // namespace

// One group: the header from its programme heading, a boxed line per sheet
// line with its net amount (a neutral line 0,00, a "-" line negative, a code
// too short for the action cell), the Treasury line with the withholdings
// under the last line's code, the total of every signed value 6 mm lower
// and the footnotes; landscape, no page numbers, no listing footer; the same
// texts on the exported PDF.
TEST_F(ImpressaoResumo1, FormularioDeUmGrupo)
{
    fornecedorNib("00000001", "Alfa Construções");
    fornecedorNib("00000002", "Beta");
    rubrica("01.02", "Obras Públicas", "CA");
    // Net 100000 - 10000 = 90000, printed 900,00. The 10000 withheld comes back as the Treasury
    // line's 100,00.
    linhaFolha({.numfolha = Folha, .valor = 100000, .descv = 10000, .conta = "01.02.03.040506.A",
                .numfact = "F-1", .datafact = "2026-03-01", .intervcom = "IC1", .codprogoper = "PO1"});
    // Stored second but expected third: rows follow the account code, and this one sorts after the
    // same code without its last piece.
    linhaFolha({.numfolha = Folha, .afecta = "-", .valor = 5000, .conta = "01.02.05.040506.B",
                .fornecedor = "00000002", .numfact = "F-2", .datafact = "2026-03-02"});
    // The account stops before the action piece, which leaves that cell blank. No supplier is
    // given, so the helper's default applies and the row is expected under Alfa Construções.
    linhaFolha({.numfolha = Folha, .afecta = "N", .valor = 2000, .conta = "01.02.05.040506", .numfact = "F-3",
                .datafact = "2026-03-03"});
    escolhe();

    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(1, r);
    ASSERT_NE(doc, nullptr);
    // Only the destination question was shown; its texts are still in Alerta for the checks below.
    EXPECT_EQ(r.vistos(), 1);
    EXPECT_EQ(Alerta.Titulo, "Imprimir");
    EXPECT_EQ(Alerta.Messa, "Tipo de Impressão Pretendida ?");
    EXPECT_EQ(Alerta.Opcao1, "Ecran");
    EXPECT_EQ(Alerta.Opcao2, "Impressora");
    EXPECT_EQ(doc->nome, "Impressão do Resumo da Folha");
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_EQ(doc->pagina(1).papel, QSizeF(297, 210));

    // Rows are 5 mm apart from y 64. The Treasury row at 79 would be followed by one at 84, and
    // the total goes 6 mm below that, at 90. Its amount is 900,00 + 0,00 - 50,00 + 100,00 =
    // 950,00.
    const std::vector<Texto> corpo = [] {
        std::vector<Texto> t;
        for (const auto& parte :
             {linha(64, {"02", "03", "A"}, "IC1", "PO1", "Alfa Construções", "F-1", "01-03-2026", "900,00"),
              linha(69, {"02", "05", ""}, "", "", "Alfa Construções", "F-3", "03-03-2026", "0,00"),
              linha(74, {"02", "05", "B"}, "", "", "Beta", "F-2", "02-03-2026", "-50,00"),
              linha(79, {"02", "05", "B"}, "", "", Tesouraria, "", "", "100,00"),
              total("Total da Folha nº ", 152, "950,00", 90)})
            t.insert(t.end(), parte.begin(), parte.end());
        return t;
    }();
    EXPECT_TRUE(pagina(*doc, 1, junta<Texto>({cabecalho("02", "Obras Públicas", "DESPESAS DE CAPITAL"), corpo, rodape()})));
    std::vector<Caixa> caixas = caixasCabecalho();
    // The Treasury row at 79 is boxed like the others; the total at 90 adds no box.
    for (double y : {64, 69, 74, 79})
        caixas = junta<Caixa>({caixas, caixasLinha(y)});
    EXPECT_TRUE(caixasIguais(*doc, 1, caixas));

    // The PDF comparison uses the header and body texts and leaves the footnotes out.
    confereNoPdf(*doc, 1, junta<Texto>({cabecalho("02", "Obras Públicas", "DESPESAS DE CAPITAL"), corpo}));
}

// A line that would start 30 mm above the printable foot or lower goes to a
// new page after the group's running net sub-total and the footnotes; the
// Treasury line breaks the same way. Each group starts a page of its own; a
// programme heading missing from the chart leaves title and label empty.
TEST_F(ImpressaoResumo1, QuebrasEGrupos)
{
    fornecedorNib("00000001", "Alfa");
    // Only 01.01 gets a heading. Programme 01.02 stays out of the chart on purpose, which is what
    // makes the second group's title and label empty.
    rubrica("01.01", "Administração", "CO");
    // One line more than a page holds: 24 rows fill y 64 to 179, and the 25th would start at 184.
    for (int i = 1; i <= 25; ++i)
        linhaFolha({.numfolha = Folha, .conta = "01.01.01.010101.A", .numfact = QString("A%1").arg(i)});
    // Exactly a full page of lines, so the row that no longer fits is the Treasury line. Each line
    // nets 100 - 10 = 90 cents.
    for (int i = 1; i <= 24; ++i)
        linhaFolha({.numfolha = Folha, .descv = 10, .conta = "01.02.01.010101.A", .numfact = QString("B%1").arg(i)});
    escolhe();

    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(1, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 4);
    // Builds rows de to ate of one page. The height counts from de, not from 1, so the call for
    // row 25 alone starts again at y 64.
    const auto linhas = [](const QString& letra, int de, int ate, const QString& valor, const QStringList& codigo) {
        std::vector<Texto> t;
        for (int i = de; i <= ate; ++i) {
            const auto l = linha(64 + 5 * (i - de), codigo, "", "", "Alfa", letra + QString::number(i), "01-03-2026",
                                 valor);
            t.insert(t.end(), l.begin(), l.end());
        }
        return t;
    };
    const auto cabA = cabecalho("01", "Administração", "DESPESAS CORRENTES");
    const auto cabB = cabecalho("02", "", "");
    const QStringList codA = {"01", "01", "A"};
    const QStringList codB = {"02", "01", "A"};
    // The sub-total stands 5 mm below the 184 where the next row would have started, not 6 mm like
    // a final total.
    EXPECT_TRUE(pagina(*doc, 1,
                       junta<Texto>({cabA, linhas("A", 1, 24, "1,00", codA), total("Sub Total da Folha nº ", 142, "24,00", 189),
                        rodape()})));
    // The total covers the whole group, 24,00 carried over plus 1,00. Nothing was withheld in this
    // group, so no Treasury line is expected.
    EXPECT_TRUE(pagina(*doc, 2,
                       junta<Texto>({cabA, linhas("A", 25, 25, "1,00", codA), total("Total da Folha nº ", 152, "25,00", 75),
                        rodape()})));
    EXPECT_TRUE(pagina(*doc, 3,
                       junta<Texto>({cabB, linhas("B", 1, 24, "0,90", codB), total("Sub Total da Folha nº ", 142, "21,60", 189),
                        rodape()})));
    // The Treasury line opens the new page with 24 x 0,10 = 2,40, bringing the carried 21,60 to
    // 24,00.
    EXPECT_TRUE(pagina(*doc, 4,
                       junta<Texto>({cabB, linha(64, codB, "", "", Tesouraria, "", "", "2,40"),
                        total("Total da Folha nº ", 152, "24,00", 75), rodape()})));
    // Boxes are compared for the second group, whose pages cover both a full page and one with the
    // Treasury row alone.
    std::vector<Caixa> caixas = caixasCabecalho();
    for (int i = 0; i < 24; ++i)
        caixas = junta<Caixa>({caixas, caixasLinha(64 + 5 * i)});
    EXPECT_TRUE(caixasIguais(*doc, 3, caixas));
    EXPECT_TRUE(caixasIguais(*doc, 4, junta<Caixa>({caixasCabecalho(), caixasLinha(64)})));
}
