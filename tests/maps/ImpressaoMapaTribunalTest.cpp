/*
 * Checks the printed expenditure map against positions in millimetres, fonts, boxes and rules
 * written out by hand. A drawing test builds a map with linhas, alters it where needed and passes
 * it to desenha, which prints it through a cPrinter and hands back the recorded document. The
 * helpers linha, total, assinatura and cabecalho build the expected texts in the same
 * margin-relative coordinates that textos reads back. Two tests go on to export the document to
 * PDF and compare the words extracted from it. The written date and the logo's centring are
 * checked without drawing.
 */
#include "AjudaMapaTribunal.h"
#include "Formulario.h"

#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"
#include "maps/ui/CabecalhoMapa.h"
#include "maps/ui/ImpressaoMapaTribunal.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <sstream>

using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

namespace {

// The font constants below are named by the initial of the family and the size; a closing N marks
// those whose third field is true.
const QString Arial = QStringLiteral("Arial");
const QString Times = QStringLiteral("Times New Roman");
const FonteTexto A12N{Arial, 12, true};
const FonteTexto A12{Arial, 12};
const FonteTexto A11{Arial, 11};
const FonteTexto A10N{Arial, 10, true};
const FonteTexto T12N{Times, 12, true};
const FonteTexto T10N{Times, 10, true};
const FonteTexto T10{Times, 10};
const FonteTexto T9N{Times, 9, true};
const FonteTexto T9{Times, 9};
const FonteTexto T7{Times, 7};
// Width and height that the expected positions are computed from. The width counts from the left
// margin, while the height equals that of the 210 x 297 paper, so y values are measured from the
// top of the page.
constexpr double MX = 197;
constexpr double MY = 297;

// The framed column headings: box, heading (first line y, x, width) and
// the letter of an amount column.
struct Coluna {
    double x, y, largura, altura;
    QString titulo;
    double yTitulo, xTitulo, larguraTitulo;
    QString letra;
};
// The key columns are 15 wide and fill 0 to 45 under one shared heading box; the amount columns
// are 22 wide and start at 45 + 22 * c. The lowest boxes end at 95, where the first row starts. A
// heading's width leaves 1 mm free on both sides of its box, as in 22 - 2 = 20.
const std::vector<Coluna> Colunas = {
    {0, 70, 45, 15, "Classificação Económica", 80, 1, 43, ""},
    {0, 85, 15, 10, "Programa", 92, 1, 13, ""},
    {15, 85, 15, 10, "Divisão", 92, 16, 13, ""},
    {30, 85, 15, 10, "Código", 92, 31, 13, ""},
    {45, 70, 22, 25, "Orçamento", 84, 46, 20, "(a)"},
    {67, 70, 22, 25, "Autorizado e Autorizado para Pagamento (ilíquido)", 76, 68, 20, "(b)"},
    {89, 70, 22, 25, "Anulações", 84, 90, 20, "(c)"},
    {111, 70, 22, 25, "Reposições", 84, 112, 20, "(d)"},
    {133, 70, 22, 25, "Processado e Autorizado para pagamento (líquido)", 76, 134, 20, "(e)"},
    {155, 70, 22, 25, "Pago", 84, 156, 20, "(f)"},
};

// Pairs of y and text. An entry is one drawn line rather than one paragraph: a) starts at 20 and
// goes on at 25. Trailing and double spaces belong to the expected text, so tidying them here
// changes what the tests demand.
const std::vector<std::pair<double, QString>> Instrucoes = {
    {20, "a) - Esta coluna destina-se à escrituração das verbas atribuidas exclusivamente ao serviço a que este mapa "
         "se refere e que deverão ser do Orçamento da Z.E.V. depois de corrigidas em "},
    {25, "harmonia com as alterações posteriores. "},
    {30, "b) - Nesta coluna deverão ser escrituradas pelo iliquido, isto é, sem deduções de qualquer natureza, as "
         "importâncias processadas e autorizadas para pagamento."},
    {35, "c) - Esta coluna é destinada ao lançamento das importâncias relativas a possiveis anulações efectuadas nas "
         "autorizações de pagamento."},
    {40, "d) - Esta coluna destina-se à  escrituração das quantias respeitantes às reposições efectuadas até 31 de "
         "Dezembro ou ainda posteriormente, caso devam sê-lo por virtude de despacho "},
    {45, "ministrial, não compreendendo os saldos repostos no Tesouro pelos serviços com autonomia administrativa e "
         "que resultem dos excedentes das dotações orçamentais privativas. "},
    {50, "e) - Nesta coluna escritura-se as importâncias autorizadas depois de deduzidas as respectivas reposições e "
         "anulações quando porventura as tenha havido."},
    {55, "f) - Esta coluna destina-se apenas às despesas directamente pelos serviços, quer dizer, não devem ser "
         "inscritas nela as despesas que, embora processadas pelo serviço, tenham sido "},
    {60, "pagas por outras entidades."},
    {65, "g) - A assinatura do funcionário que superintende no serviço deverá ser autenticada com o respectivo selo "
         "branco, bem visível."},
    {75, "NOTAS"},
    {80, "A importâncias a mencionar relativamente a cada rubrica deverão sê-lo pela totalidade anual."},
    {85, "No espaço reservado às Observações deverá o serviço prestar todos os esclarecimentos julgados úteis, "
         "relativamente às quantias descritas no anverso."},
    {90, "As emendas e razuras deverão ser ressalvadas pelo funcionário que subscreve o mapa."},
};

// A box by its top-left corner and size, in millimetres from the margins.
struct Caixa {
    double x, y, largura, altura;
};

// Fixture for the drawn map: it supplies sample data, draws it, and builds the expected texts and
// boxes. Row helpers take the top y of the row, and the text baseline lies 5 mm lower, on the
// bottom edge of the row's box.
class MapaTribunalImpresso : public MapaTribunalTeste {
protected:
    // The header's year, 2026, differs from the year of the issue date, 2007, so a page that took
    // one for the other would not match cabecalho or assinatura.
    static ImpressaoMapaTribunal::Dados dados()
    {
        ImpressaoMapaTribunal::Dados d;
        d.cab1 = "Região Autónoma";
        d.cab2 = "Secretaria Regional";
        d.cab3 = "Direcção de Serviços";
        d.local = "Ponta Delgada";
        d.ano = "2026";
        d.capitulo = "01";
        d.dataEmissao = "2007-03-05";
        d.responsavel = "Maria Silva";
        return d;
    }

    // n rows of programme 01 and division 01, each with (a) 1.150,00 and
    // (b), (e) and (f) 10,00.
    static MapaTribunal::Mapa linhas(int n)
    {
        MapaTribunal::Mapa m;
        for (int i = 0; i < n; ++i) {
            MapaTribunal::Linha l;
            // The number is padded to six digits, so row 0 gives "010101.A" and row 35 gives
            // "010136.A". The page break test rebuilds these codes from the row index, so both
            // places must use the same formula.
            l.economico = QStringLiteral("%1.A").arg(10101 + i, 6, 10, QChar(u'0'));
            l.codigo = "01.01.01." + l.economico;
            l.programa = "01";
            l.divisao = "01";
            const Montante pago = Montante::deUnidades(10);
            // In the order of the columns (a) to (f); the empty entries for (c) and (d) are the
            // amounts expected as "0,00".
            l.figuras = {Montante::deUnidades(1150), pago, {}, {}, pago, pago};
            // The totals are summed while the rows are built. A test that changes figuras
            // afterwards must set totais again, or the TOTAL row will still show the old sums.
            for (std::size_t c = 0; c < l.figuras.size(); ++c)
                m.totais[c] += l.figuras[c];
            m.linhas.push_back(l);
        }
        return m;
    }

    // Draws the map on a new printer and returns its document. Each call replaces the printer held
    // in prt, so use the reference from the latest call and not one kept from before.
    const DocumentoImpressao& desenha(const MapaTribunal::Mapa& m,
                                      const ImpressaoMapaTribunal::Dados& d = dados())
    {
        prt = std::make_unique<cPrinter>();
        // Page numbers are turned off because the tests count the texts of a page, and one more
        // text would make the counts differ.
        prt->setPrintPageNumbers(false);
        EXPECT_EQ(prt->Init(nullptr, "Mapa da Despesa em Conta", 0, "S"), 0);
        // The expected positions rest on these two sizes, so a printer reporting another page size
        // shows up here first, and not only as a long list of misplaced texts.
        EXPECT_EQ(prt->MX(), MX);
        EXPECT_EQ(prt->MY(), MY);
        ImpressaoMapaTribunal::desenha(*prt, d, m);
        return prt->VSPrinter()->documento();
    }

    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }

    // The texts of one row at the top y; the keys where given.
    static std::vector<Texto> linha(double y, const QString& economico, const std::array<QString, 6>& valores,
                                    const QString& programa = {}, const QString& divisao = {})
    {
        // An empty programme or division adds no expected text. That alone does not prove the key
        // is absent from the page; the callers do so by counting texts.
        std::vector<Texto> t;
        if (!programa.isEmpty())
            t.push_back({programa, T9, 7.5, y + 5, Alinha::Centro});
        if (!divisao.isEmpty())
            t.push_back({divisao, T9, 22.5, y + 5, Alinha::Centro});
        t.push_back({economico, T9, 37.5, y + 5, Alinha::Centro});
        // Amounts are right-aligned 1 mm inside the right rule of their box: column (a) spans 45
        // to 67 and its text ends at 66, column (b) ends at 88, and column (f) at 176.
        for (std::size_t c = 0; c < valores.size(); ++c)
            t.push_back({valores[c], T9, 66 + 22 * double(c), y + 5, Alinha::Direita});
        return t;
    }
    static std::vector<Texto> total(double y, const std::array<QString, 6>& valores)
    {
        // The word is centred at 22.5, the middle of the single 45 mm box that takes the place of
        // the three key boxes in this row.
        std::vector<Texto> t = {{"TOTAL", T9N, 22.5, y + 5, Alinha::Centro}};
        for (std::size_t c = 0; c < valores.size(); ++c)
            t.push_back({valores[c], T9N, 66 + 22 * double(c), y + 5, Alinha::Direita});
        return t;
    }
    static std::vector<Texto> assinatura()
    {
        // The two lines stand at 267 and 277 whatever the number of rows. The space before the
        // comma is part of the text.
        return {{"Ponta Delgada , 5 de Março de 2007", T10, 125, MY - 30, Alinha::Centro},
                {"Maria Silva", T10, 125, MY - 20, Alinha::Centro}};
    }
    // The header's texts but the wrapped column headings.
    static std::vector<Texto> cabecalho()
    {
        std::vector<Texto> t = {
            {"Região Autónoma", A12N, MX / 2, 27, Alinha::Centro},
            {"Secretaria : Secretaria Regional", A12, 0, 42},
            {"Serviço / Departamento : Direcção de Serviços", A11, 0, 47},
            {"Ano de 2026", A10N, MX / 2, 58, Alinha::Centro},
            {"Mapa da Despesa em conta do Capítulo 01 do Orçamento da Z.E.V.", A10N, MX / 2, 64, Alinha::Centro},
        };
        // Only the amount columns have a letter. It is centred in its box with its baseline on the
        // bottom edge: (a) at 45 + 11 = 56, y 95.
        for (const Coluna& c : Colunas)
            if (!c.letra.isEmpty())
                t.push_back({c.letra, T9, c.x + c.largura / 2, 95, Alinha::Centro});
        return t;
    }

    // The page's boxes are exactly these, in any order, outlines of 0.1 mm.
    static testing::AssertionResult caixas(const DocumentoImpressao& doc, int pagina, std::vector<Caixa> esperadas)
    {
        std::ostringstream erros;
        for (const ItemPagina& item : doc.pagina(pagina).itens) {
            const auto* c = std::get_if<RectanguloItem>(&item);
            if (!c)
                continue;
            // Only x is shifted, since y already counts from the top of the page.
            const QRectF r = c->rect.translated(-Formulario::MargemEsquerdaJob, 0);
            // A box with the wrong pen or a fill is reported but still goes on to be matched, so
            // it is not listed as missing as well.
            if (std::abs(c->caneta.widthF() - 0.1) > 0.01 || c->pincel.style() != Qt::NoBrush ||
                c->caneta.color() != Qt::black)
                erros << "\n  caixa cheia ou de outra caneta em (" << r.x() << ", " << r.y() << ")";
            const auto achada = std::find_if(esperadas.begin(), esperadas.end(), [&r](const Caixa& e) {
                return std::abs(r.x() - e.x) < 0.01 && std::abs(r.y() - e.y) < 0.01 &&
                       std::abs(r.width() - e.largura) < 0.01 && std::abs(r.height() - e.altura) < 0.01;
            });
            // A matched box is taken off the list, so two identical boxes on the page need two
            // entries and a box drawn twice is reported as one too many. Whatever is left at the
            // end was never drawn.
            if (achada == esperadas.end())
                erros << "\n  a mais (" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
            else
                esperadas.erase(achada);
        }
        for (const Caixa& e : esperadas)
            erros << "\n  falta (" << e.x << ", " << e.y << ", " << e.largura << ", " << e.altura << ")";
        if (erros.str().empty())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << erros.str();
    }
    static std::vector<Caixa> caixasCabecalho()
    {
        std::vector<Caixa> r;
        for (const Coluna& c : Colunas)
            r.push_back({c.x, c.y, c.largura, c.altura});
        return r;
    }
    // Appends the boxes of one row at the top y: three key boxes of 15 mm, or one of 45 mm for the
    // TOTAL, followed by the six amount boxes.
    static void linhaDeCaixas(std::vector<Caixa>& r, double y, bool total = false)
    {
        if (total)
            r.push_back({0, y, 45, 5});
        else
            for (double x : {0, 15, 30})
                r.push_back({x, y, 15, 5});
        for (int c = 0; c < 6; ++c)
            r.push_back({45 + 22.0 * c, y, 22, 5});
    }

    // The top of the TOTAL row and the page it is on.
    static std::pair<int, double> ondeTotal(const DocumentoImpressao& doc)
    {
        // Pages count from 1, and the first text that is exactly "TOTAL" wins. Its baseline less 5
        // gives the top of the row. Without such a text the result is page 0, which matches no
        // expected page.
        for (int p = 1; p <= doc.numeroPaginas(); ++p)
            for (const Texto& t : textos(doc, p))
                if (t.texto == u"TOTAL")
                    return {p, t.y - 5};
        return {0, 0};
    }

    // Owns the printer behind the document returned by desenha, and so has to outlive the checks
    // made on it.
    std::unique_ptr<cPrinter> prt;
};

// The amounts of a row from linhas as they are printed, in the order (a) to (f).
const std::array<QString, 6> Valores = {"1.150,00", "10,00", "0,00", "0,00", "10,00", "10,00"};

} // namespace

// One page of three groups: the header as laid out, the logo's box from x 83
// (where the layout's 10 mm picture at (MX - 10) / 2 had its middle), each
// key on the first row of its group (a new programme shows its division
// too), the TOTAL row 2 mm below, the signature block at MY - 30 and MY - 20.
// Then the instructions page, verbatim, its ruled box and the block again.
TEST_F(MapaTribunalImpresso, PaginasComoDesenhadas)
{
    MapaTribunal::Mapa m = linhas(4);
    // The third row changes only the division, so only that key is expected again; the fourth
    // changes the programme and keeps division 02, yet both keys are expected.
    m.linhas[2].divisao = "02";
    m.linhas[3].programa = "02";
    m.linhas[3].divisao = "02";
    m.linhas[0].figuras[MapaTribunal::Orcamento] = Montante::deUnidades(-1234567);
    // linhas had already summed the old figure, so the total is set anew: -1234567 + 3450 =
    // -1231117, printed as "-1.231.117,00".
    m.totais[MapaTribunal::Orcamento] = Montante::deUnidades(-1234567 + 3 * 1150);
    const DocumentoImpressao& doc = desenha(m);
    ASSERT_EQ(doc.numeroPaginas(), 2);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(210, 297));

    std::vector<Texto> esperados = cabecalho();
    auto junta = [&esperados](const std::vector<Texto>& t) { esperados.insert(esperados.end(), t.begin(), t.end()); };
    std::array<QString, 6> primeira = Valores;
    primeira[0] = "-1.234.567,00";
    junta(linha(95, "010101.A", primeira, "01", "01"));
    junta(linha(100, "010102.A", Valores));
    junta(linha(105, "010103.A", Valores, {}, "02"));
    junta(linha(110, "010104.A", Valores, "02", "02"));
    // The last row starts at 110 and ends at 115, and the 2 mm gap puts the TOTAL at 117. The
    // other sums are 4 * 10 = 40.
    junta(total(117, {"-1.231.117,00", "40,00", "0,00", "0,00", "40,00", "40,00"}));
    junta(assinatura());
    // The headings wrap within their boxes, centred, from their first line.
    std::vector<Texto> vistos = textos(doc, 1);
    for (const Coluna& c : Colunas) {
        SCOPED_TRACE(c.titulo.toStdString());
        QStringList partes;
        // Starts beyond the foot of the page, so a heading of which no line was found fails the
        // position check below.
        double primeiraLinha = 1000;
        for (auto t = vistos.begin(); t != vistos.end();) {
            // The x of the centre is not enough to tell headings apart: "Classificação Económica"
            // and "Divisão" are both centred at 22.5, and only the y range separates them. The
            // column letters share the centre of their heading too; they stand at 95, on the box's
            // bottom edge, and the 0.01 taken off keeps them out.
            if (t->y < c.y + c.altura - 0.01 && std::abs(t->x - (c.xTitulo + c.larguraTitulo / 2)) < 0.01 &&
                t->fonte == T9 && t->y >= c.yTitulo - 0.01) {
                partes << t->texto;
                primeiraLinha = std::min(primeiraLinha, t->y);
                EXPECT_EQ(t->alinha, Alinha::Centro);
                // Heading lines are removed once collected, so that vistos ends up with just the
                // texts that esperados lists.
                t = vistos.erase(t);
            } else {
                ++t;
            }
        }
        // Joining with one space gives back the title only if the lines were broken at spaces and
        // drawn in order, with no word lost.
        EXPECT_EQ(partes.join(' '), c.titulo);
        EXPECT_NEAR(primeiraLinha, c.yTitulo, 0.01);
    }
    EXPECT_TRUE(Formulario::contem(vistos, esperados));
    // contem looks for the expected texts; the equal count then makes any additional text on the
    // page fail.
    EXPECT_EQ(vistos.size(), esperados.size());

    std::vector<Caixa> esperadas = caixasCabecalho();
    for (double y : {95, 100, 105, 110})
        linhaDeCaixas(esperadas, y);
    linhaDeCaixas(esperadas, 117, true);
    EXPECT_TRUE(caixas(doc, 1, esperadas));

    const ImagemItem* logo = nullptr;
    int imagens = 0;
    for (const ItemPagina& item : doc.pagina(1).itens)
        if (const auto* i = std::get_if<ImagemItem>(&item)) {
            logo = i;
            ++imagens;
        }
    ASSERT_EQ(imagens, 1);
    const QRectF r = logo->rect.translated(-Formulario::MargemEsquerdaJob, 0);
    // The box is 32 wide, so its middle is at 83 + 16 = 99. That is the middle of a 10 mm picture
    // placed at 94, which is what xCentrado gives for a width of 197.
    EXPECT_NEAR(r.left(), 83, 0.01);
    EXPECT_NEAR(r.top(), 10, 0.01);
    EXPECT_NEAR(r.width(), 32, 0.01);
    EXPECT_NEAR(r.height(), 12, 0.01);

    // The instructions page.
    std::vector<Texto> instrucoes = {{"INSTRUÇÕES", T12N, MX / 2, 10, Alinha::Centro}};
    for (const auto& [y, t] : Instrucoes)
        instrucoes.push_back({t, T7, 0, y});
    instrucoes.push_back({"Observações", T10N, 2, 105});
    const std::vector<Texto> bloco = assinatura();
    instrucoes.insert(instrucoes.end(), bloco.begin(), bloco.end());
    EXPECT_TRUE(Formulario::iguais(textos(doc, 2), instrucoes));
    EXPECT_TRUE(caixas(doc, 2, {{0, 100, MX, 126}}));
    // One vertical rule at x 20 and the horizontal ones from 106 to 226 in steps of 5: 120 / 5 + 1
    // = 25, which makes 26 in all. The last one falls on the bottom of the box, 100 + 126.
    std::vector<Regra> regras = {{20, 106, 20, 226, 0.1}};
    for (double y = 106; y <= 226; y += 5)
        regras.push_back({0, y, MX, y, 0.1});
    EXPECT_EQ(regras.size(), 26u);
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 2, Formulario::MargensJob), regras));
    for (const ItemPagina& item : doc.pagina(2).itens)
        EXPECT_FALSE(std::holds_alternative<ImagemItem>(item));
}

// Where the rows break: the row whose advance reaches MY - 30 (267) ends its
// page; the next page starts at 95 under the full header with both keys
// again. The TOTAL row, 2 mm below the last row, moves to 95 of a new page
// when its box would end below MY - 35 (262), and the signature block follows
// it there.
TEST_F(MapaTribunalImpresso, QuebrasDePagina)
{
    // paginasMapa leaves out the instructions page, and yTotal is the top of the TOTAL row, not
    // its baseline.
    struct Caso {
        int linhas;
        int paginasMapa;
        int paginaTotal;
        double yTotal;
    };
    // A page takes 35 rows: after 34 the next top is 95 + 170 = 265, still short of 267, and after
    // 35 it is 270. With 32 rows the TOTAL goes to 255 + 2 = 257. With 33 or 34 it is the TOTAL
    // itself that moves, landing at 95 without the gap. With 35 the rows have already opened the
    // new page, so the gap counts from there and gives 97.
    const Caso casos[] = {
        {1, 1, 1, 102},  {32, 1, 1, 257}, // box ends at 262
        {33, 2, 2, 95},                   // at 262 it would end at 267
        {34, 2, 2, 95},  {35, 2, 2, 97},  // the 35th row's advance broke the page
        {36, 2, 2, 102}, {70, 3, 3, 97},  {71, 3, 3, 102},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        const DocumentoImpressao& doc = desenha(linhas(c.linhas));
        // The instructions page follows the map pages, hence one more.
        ASSERT_EQ(doc.numeroPaginas(), c.paginasMapa + 1);
        const auto [pagina, y] = ondeTotal(doc);
        EXPECT_EQ(pagina, c.paginaTotal);
        EXPECT_NEAR(y, c.yTotal, 0.01);
        for (int p = 1; p <= c.paginasMapa; ++p) {
            const std::vector<Texto> t = textos(doc, p);
            // Every map page has the full header.
            EXPECT_TRUE(Formulario::contem(t, cabecalho())) << "página " << p;
            // Indices from 0 of the first and last row on page p. With 36 rows, page 2 has 35 for
            // both.
            const int primeira = 35 * (p - 1);
            const int ultima = std::min(c.linhas, primeira + 35) - 1;
            // A page with only the TOTAL has no rows to look for: with 33 rows, page 2 would start
            // at row 35 while the last is 32.
            if (primeira > ultima)
                continue;
            const QString eco = QStringLiteral("%1.A").arg(10101 + primeira, 6, 10, QChar(u'0'));
            EXPECT_TRUE(Formulario::contem(t, linha(95, eco, Valores, "01", "01"))) << "página " << p;
            const QString ultimo = QStringLiteral("%1.A").arg(10101 + ultima, 6, 10, QChar(u'0'));
            // No keys are passed, as the last row normally shows none; when the page has a single
            // row, the same line was already checked with its keys. A full page has its last row
            // at 95 + 5 * 34 = 265.
            EXPECT_TRUE(Formulario::contem(t, linha(95 + 5 * (ultima - primeira), ultimo, Valores)));
            // The keys on the first row only.
            int chaves = 0;
            // Counts the texts that are exactly "01" in the row font. One programme and one
            // division make 2, and a key repeated on a later row would raise the count. The
            // chapter's 01 is inside a longer text and is not counted.
            for (const Texto& x : t)
                chaves += x.texto == u"01" && x.fonte == T9 ? 1 : 0;
            EXPECT_EQ(chaves, 2) << "página " << p;
        }
        EXPECT_TRUE(Formulario::contem(textos(doc, c.paginaTotal), assinatura()));
    }
}

// The signature date: the day without its leading zero and the month's full
// name; no date, nothing.
TEST(ImpressaoMapaTribunalData, PorExtenso)
{
    // 30 February has the right form but is no real date, so it gives an empty text just as the
    // empty string does.
    const std::pair<const char*, const char*> casos[] = {
        {"2007-03-05", "5 de Março de 2007"},
        {"2026-12-31", "31 de Dezembro de 2026"},
        {"2026-01-09", "9 de Janeiro de 2026"},
        {"", ""},
        {"2026-02-30", ""},
    };
    for (const auto& [data, texto] : casos)
        EXPECT_EQ(ImpressaoMapaTribunal::dataPorExtenso(data), QString::fromUtf8(texto)) << data;
}

// The header's logo stays centred where the layouts centre their 10 mm
// picture: a half millimetre goes to the even one.
TEST(CabecalhoMapa, LogotipoCentrado)
{
    // The two halves go in opposite directions, 93.5 up and 92.5 down, so a rounding that takes
    // halves upwards would give 93 for the second. The third width, (284 - 10) / 2 = 137, needs no
    // rounding.
    EXPECT_EQ(CabecalhoMapa::xCentrado(197), 94); // 93.5
    EXPECT_EQ(CabecalhoMapa::xCentrado(195), 92); // 92.5
    EXPECT_EQ(CabecalhoMapa::xCentrado(284), 137);
}

// The exported PDF shows the header, a row, the TOTAL row, the signature
// and the instructions where the pages put them.
TEST_F(MapaTribunalImpresso, NoPdf)
{
    const DocumentoImpressao& doc = desenha(linhas(2));
    const QString pdf = QDir(pasta()).filePath("mapa.pdf");
    // The export is asserted before the search for pdftotext, so it is still tested on a machine
    // without that tool; only the reading of the words is skipped.
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    std::vector<Texto> pagina1 = cabecalho();
    // Two rows end at 105, so the TOTAL is at 107 with 2 * 1150 = 2300 and 2 * 10 = 20. The
    // wrapped column headings are not among the texts looked for here.
    for (const auto& t : {linha(95, "010101.A", Valores, "01", "01"),
                          total(107, {"2.300,00", "20,00", "0,00", "0,00", "20,00", "20,00"}), assinatura()})
        pagina1.insert(pagina1.end(), t.begin(), t.end());
    const auto palavras1 = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras1);
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras1, pagina1, Formulario::MargensJob));
    std::vector<Texto> pagina2 = {{"INSTRUÇÕES", T12N, MX / 2, 10, Alinha::Centro},
                                  {"Observações", T10N, 2, 105}};
    for (const auto& [y, t] : Instrucoes)
        pagina2.push_back({t, T7, 0, y});
    const auto palavras2 = Formulario::palavrasPdf(pdf, 2);
    ASSERT_TRUE(palavras2);
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras2, pagina2, Formulario::MargensJob));
}

// Amounts from a thousand million on, in the rows and the TOTAL, read apart
// in the exported PDF: each a word of its own, right-aligned where a smaller
// one stands and clear of its box's left rule.
TEST_F(MapaTribunalImpresso, ValoresLargosLegiveisNoPdf)
{
    MapaTribunal::Mapa m = linhas(2);
    const Montante milMilhoes = Montante::deUnidades(1000000000);
    m.linhas[0].figuras.fill(milMilhoes);
    m.linhas[1].figuras.fill(milMilhoes);
    m.linhas[1].figuras[MapaTribunal::Anulacoes] = -milMilhoes;
    // Cleared and summed again because the totals from linhas belong to the figures just
    // overwritten.
    m.totais = {};
    for (const MapaTribunal::Linha& l : m.linhas)
        for (std::size_t c = 0; c < l.figuras.size(); ++c)
            m.totais[c] += l.figuras[c];
    const DocumentoImpressao& doc = desenha(m);
    const QString pdf = QDir(pasta()).filePath("mapa.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);

    const QString mil = "1.000.000.000,00";
    const QString doisMil = "2.000.000.000,00";
    const std::array<QString, 6> primeira = {mil, mil, mil, mil, mil, mil};
    const std::array<QString, 6> segunda = {mil, mil, "-" + mil, mil, mil, mil};
    const std::array<QString, 6> totais = {doisMil, doisMil, "0,00", doisMil, doisMil, doisMil};
    std::vector<Texto> esperados;
    for (const auto& t : {linha(95, "010101.A", primeira, "01", "01"), linha(100, "010102.A", segunda),
                          total(107, totais)})
        esperados.insert(esperados.end(), t.begin(), t.end());
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras, esperados, Formulario::MargensJob));

    // Each row's words are its texts, left to right, each amount inside its box.
    const struct {
        double y;
        // The y values are baselines: the row tops 95, 100 and 107 plus 5. None of the texts
        // contains a space, so each should come out of the PDF as one word.
        QStringList textos;
    } linhasPdf[] = {{100, QStringList{"01", "01", "010101.A"} + QStringList(primeira.begin(), primeira.end())},
                     {105, QStringList{"010102.A"} + QStringList(segunda.begin(), segunda.end())},
                     {112, QStringList{"TOTAL"} + QStringList(totais.begin(), totais.end())}};
    for (const auto& l : linhasPdf) {
        SCOPED_TRACE(l.y);
        std::vector<Formulario::Palavra> naLinha;
        // Words belong to the row when their lower edge is within 0.5 mm of its baseline. They are
        // then sorted by x, so the comparison does not depend on the order in which they were
        // extracted.
        for (const Formulario::Palavra& p : *palavras)
            if (std::abs(p.yMax - l.y) < 0.5)
                naLinha.push_back(p);
        std::sort(naLinha.begin(), naLinha.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        QStringList vistos;
        for (const Formulario::Palavra& p : naLinha) {
            vistos << p.texto;
            // Column index of the word just added, negative while it is a key, a code or "TOTAL".
            // The first row has 9 texts, so its fourth word gives 4 - 1 - 3 = 0, column (a), whose
            // box starts at 45.
            const qsizetype c = vistos.size() - 1 - (l.textos.size() - 6);
            if (c >= 0) {
                EXPECT_GE(p.xMin - Formulario::MargemEsquerdaJob, 45 + 22 * double(c)) << p.texto.toStdString();
            }
        }
        // Two amounts run together would give one word fewer, and an amount split in two one more,
        // so either fails here.
        EXPECT_EQ(vistos, l.textos);
    }
}

// An amount that fits its box, touching its left rule, prints as r prints
// it, in the map's own 9 points: 123.456.789,01 in a row and in the TOTAL.
TEST_F(MapaTribunalImpresso, ValorQueCabeNoTamanhoDoMapa)
{
    MapaTribunal::Mapa m = linhas(1);
    // The input text has a point for the decimals and no thousands separators, unlike the printed
    // form. The result is dereferenced at once, so the text must be one that deTexto accepts.
    const Montante valor = *Montante::deTexto("123456789.01");
    m.linhas[0].figuras.fill(valor);
    // With a single row the total equals the row's own amount.
    m.totais.fill(valor);
    const DocumentoImpressao& doc = desenha(m);
    const QString v = "123.456.789,01";
    // linha and total expect the 9 point fonts, so an amount reduced in size to fit would not be
    // found. This is checked on the drawn document, with no PDF needed.
    std::vector<Texto> esperados = linha(95, "010101.A", {v, v, v, v, v, v}, "01", "01");
    const std::vector<Texto> t = total(102, {v, v, v, v, v, v});
    esperados.insert(esperados.end(), t.begin(), t.end());
    EXPECT_TRUE(Formulario::contem(textos(doc, 1), esperados));
}
