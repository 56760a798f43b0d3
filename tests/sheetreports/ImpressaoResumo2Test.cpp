/*
 * Prints the sheet's second summary, the list of suppliers and amounts to transfer, and compares
 * it with expected pages. Static helpers supply the header, a supplier row and the total as
 * separate text and box lists, which the tests join page by page. Each test stores its suppliers
 * and sheet lines, selects the sheet, then calls imprime(2, r). Several sheet lines may end in one
 * printed row, so expected amounts are sums per supplier, given in cents and printed with two
 * decimals.
 */
#include "AjudaResumos.h"

using Formulario::Alinha;
using Formulario::Texto;

namespace {

const QString Arial = QStringLiteral("Arial");
const FonteTexto A10N{Arial, 10, true};
const FonteTexto A10{Arial, 10};
const FonteTexto A9{Arial, 9};
const FonteTexto A8N{Arial, 8, true};
const FonteTexto A8{Arial, 8};

class ImpressaoResumo2 : public ResumosTeste {
protected:
    static std::vector<Texto> cabecalho()
    {
        // The title is centred on x 142, half of a 284 mm width; the other texts are placed by
        // their left edge.
        return {
            {"RELAÇÃO DOS FORNECEDORES E QUANTIAS A TRANSFERIR", A10N, 284 / 2.0, 5, Alinha::Centro},
            {"Região Autónoma", A10N, 15, 10},
            {"Secretaria Regional", A10N, 15, 15},
            {"Direcção Regional", A9, 15, 20},
            {"Serviço Local", A9, 15, 30},
            {"FOLHA Nº:", A10N, 230, 29},
            {"0000000007", A10, 249, 29},
            {"Class. orgânica", A8N, 20, 38},
            {"Class.", A8N, 55, 38},
            {"N.I.B.", A8N, 95, 38},
            {"Cap.", A8N, 17, 45},
            {"Div.", A8N, 27, 45},
            {"Sub.", A8N, 37, 45},
            {"Código", A8N, 49, 45},
            {"Al.", A8N, 67, 45},
            {"Zona", A8N, 79, 43},
            {"interbancár.", A8N, 75, 47},
            {"Número", A8N, 99, 43},
            {"de conta", A8N, 99, 47},
            {"Dig", A8N, 118, 43},
            {"Ctr", A8N, 118, 47},
            {"Número", A8N, 131, 40},
            {"Fiscal", A8N, 132, 44},
            {"Nome do Fornecedor", A8N, 176, 43},
            {"Importância", A8N, 243, 39},
            {"(euros)", A8N, 245, 43},
        };
    }

    static std::vector<Caixa> caixasCabecalho()
    {
        // Boxes are x, y, width, height. The upper group titles sit over the 9 mm column titles,
        // and both the split and the undivided columns end at y 48, where the first supplier row
        // begins.
        return {
            {15, 34, 30, 5},  {45, 34, 29, 5},  {74, 34, 50, 5},  {15, 39, 10, 9},    {25, 39, 10, 9},
            {35, 39, 10, 9},  {45, 39, 19, 9},  {64, 39, 10, 9},  {74, 39, 18, 9},    {92, 39, 25, 9},
            {117, 39, 7, 9},  {124, 34, 25, 14}, {149, 34, 85, 14}, {234, 34, 34, 14},
        };
    }

    static std::vector<Caixa> caixasLinha(double y)
    {
        // Left edge and width of each column. They join without gaps from 15 to 268 and must keep
        // matching the header boxes above them.
        return linhaDeCaixas({{15, 10},
                              {25, 10},
                              {35, 10},
                              {45, 19},
                              {64, 10},
                              {74, 18},
                              {92, 25},
                              {117, 7},
                              {124, 25},
                              {149, 85},
                              {234, 34}},
                             y);
    }

    // A supplier line's texts at y: the classification's five pieces, the
    // bank number's three, tax number, name and amount; empty ones print
    // nothing.
    static std::vector<Texto> linha(double y, const QStringList& celulas, const QString& valor)
    {
        // One position per cell, 1 mm inside its box, so celulas may hold at most ten. Blank cells
        // must be passed as empty strings, or the later ones would land in the wrong columns.
        const double x[] = {16, 26, 36, 46, 65, 75, 93, 118, 125, 150};
        std::vector<Texto> t;
        for (int i = 0; i < celulas.size(); ++i)
            if (!celulas[i].isEmpty())
                t.push_back({celulas[i], A8, x[i], y + 4});
        // The amount is no part of celulas: it is right-aligned at 263, 5 mm inside the last box,
        // and prints even when it is 0,00.
        t.push_back({valor, A8, 263, y + 4, Alinha::Direita});
        return t;
    }

    static std::vector<Texto> total(const QString& rotulo, const QString& valor, double y)
    {
        // Here y is the top of the total's boxes and the text goes 4 mm lower, as in a supplier
        // row.
        return {{rotulo + Folha, A8, 150, y + 4}, {valor, A8, 263, y + 4, Alinha::Direita}};
    }

    // The total is boxed only under the name and amount columns.
    static std::vector<Caixa> caixasTotal(double y) { return linhaDeCaixas({{149, 85}, {234, 34}}, y); }
};

} // namespace

// One boxed line per supplier in code order: the classification of its
// lowest heading, its bank number in three cells (short or empty as
// stored), tax number, name and the net of all its lines (0,00 when they
// are all neutral, negative under "-"); the sheet's total 2 mm below; the
// same texts on the exported PDF.
TEST_F(ImpressaoResumo2, ListaDeFornecedores)
{
    // The 21 digits are cut into 8, 11 and 2: 00070000, 00123456789 and 01.
    fornecedorNib("00000001", "Alfa Lda", "000700000012345678901", "500000001");
    // Four digits do not fill the first cell, so all of them stay there and the other two are
    // blank.
    fornecedorNib("00000002", "Beta", "1234");
    fornecedorNib("00000003", "Gama");
    // This line and the next belong to the first supplier, by the helper's default. They make one
    // row of 10000 + (5000 - 500) = 14500, or 145,00, and the row shows the second line's heading
    // because 01.01 sorts before 01.02.
    linhaFolha({.numfolha = Folha, .valor = 10000, .conta = "01.02.03.040506.B"});
    linhaFolha({.numfolha = Folha, .valor = 5000, .descv = 500, .conta = "01.01.02.010203.A"});
    linhaFolha({.numfolha = Folha, .afecta = "N", .valor = 2000, .conta = "02.01.01.010101.C",
                .fornecedor = "00000002"});
    // With no account given, the default 01.01.01.010101.A applies. It is the lowest heading on
    // the sheet, yet the row prints last, which shows that supplier code decides the order.
    linhaFolha({.numfolha = Folha, .afecta = "-", .valor = 3000, .fornecedor = "00000003"});
    escolhe();

    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(2, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->nome, "Impressão do Resumo da Folha");
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_EQ(doc->pagina(1).papel, QSizeF(297, 210));
    // The total is 145,00 + 0,00 - 30,00 = 115,00. The last row at 58 ends at 63, and 2 mm more
    // gives 65.
    const std::vector<Texto> esperados = junta<Texto>({
        cabecalho(),
        linha(48, {"01", "01", "02", "010203", "A", "00070000", "00123456789", "01", "500000001", "Alfa Lda"},
              "145,00"),
        linha(53, {"02", "01", "01", "010101", "C", "1234", "", "", "", "Beta"}, "0,00"),
        linha(58, {"01", "01", "01", "010101", "A", "", "", "", "", "Gama"}, "-30,00"),
        total("Total da Folha nº ", "115,00", 65),
    });
    EXPECT_TRUE(pagina(*doc, 1, esperados));
    EXPECT_TRUE(caixasIguais(*doc, 1,
                             junta<Caixa>({caixasCabecalho(), caixasLinha(48), caixasLinha(53), caixasLinha(58),
                                           caixasTotal(65)})));

    confereNoPdf(*doc, 1, esperados);
}

// A supplier line that would start 20 mm above the printable foot or lower
// goes to a new page after the running sub-total, 2 mm down; the next page
// repeats the header and the total follows the last supplier.
TEST_F(ImpressaoResumo2, QuebraDePagina)
{
    for (int i = 1; i <= 30; ++i) {
        // Padding to eight digits keeps text order equal to number order; unpadded, "10" would
        // sort before "2" and the expected rows would not match.
        const QString codigo = QString::number(i).rightJustified(8, u'0');
        fornecedorNib(codigo, "Fornecedor " + QString::number(i));
        linhaFolha({.numfolha = Folha, .fornecedor = codigo});
    }
    escolhe();

    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(2, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 2);
    const auto fornecedor = [](int i, double y) {
        return linha(y, {"01", "01", "01", "010101", "A", "", "", "", "", "Fornecedor " + QString::number(i)},
                     "1,00");
    };
    std::vector<Texto> primeira = cabecalho();
    std::vector<Caixa> caixas = caixasCabecalho();
    // 29 rows fill y 48 to 188. The 30th would start at 193, so it moves to the next page and the
    // sub-total takes 193 + 2 = 195.
    for (int i = 1; i <= 29; ++i) {
        const double y = 48 + 5 * (i - 1);
        primeira = junta<Texto>({primeira, fornecedor(i, y)});
        caixas = junta<Caixa>({caixas, caixasLinha(y)});
    }
    EXPECT_TRUE(pagina(*doc, 1, junta<Texto>({primeira, total("Sub-Total da Folha nº ", "29,00", 195)})));
    EXPECT_TRUE(caixasIguais(*doc, 1, junta<Caixa>({caixas, caixasTotal(195)})));
    // The final total counts both pages, 29,00 + 1,00, and stands at 48 + 5 + 2 = 55.
    EXPECT_TRUE(pagina(*doc, 2, junta<Texto>({cabecalho(), fornecedor(30, 48), total("Total da Folha nº ", "30,00", 55)})));
    EXPECT_TRUE(caixasIguais(*doc, 2, junta<Caixa>({caixasCabecalho(), caixasLinha(48), caixasTotal(55)})));
}
