#include "AjudaMapaSubsidios.h"
#include "Formulario.h"

#include "controls/EDiv.h"
#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"
#include "maps/ui/CabecalhoMapa.h"
#include "maps/ui/ImpressaoMapaSubsidios.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <cmath>
#include <sstream>

using Formulario::Alinha;
using Formulario::Texto;
using MapaSubsidios::Linha;

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Times = QStringLiteral("Times New Roman");
const FonteTexto A12N{Arial, 12, true};
const FonteTexto A10N{Arial, 10, true};
const FonteTexto T7{Times, 7};
const FonteTexto T6{Times, 6};
const FonteTexto T6N{Times, 6, true};
constexpr double MX = 284;
constexpr double MY = 210;

const QString H1 = QStringLiteral("01.01.01.010101.A");
const QString H2 = QStringLiteral("02.03.04.050607.B");

// The framed columns: x and width.
const std::vector<std::pair<double, double>> Celulas = {{0, 50},   {50, 15},  {65, 20},  {85, 30},
                                                         {115, 30}, {145, 60}, {205, 15}, {220, 6},
                                                         {226, 6},  {232, 10}, {242, 6},  {248, 25}};

struct Caixa {
    double x, y, largura, altura;
};

class MapaSubsidiosImpresso : public MapaSubsidiosTeste {
protected:
    static ImpressaoMapaSubsidios::Dados dados(bool quebra = false)
    {
        ImpressaoMapaSubsidios::Dados d;
        d.cabecalhos = {"Região Autónoma", "Secretaria Regional", "Direcção Regional", "Serviço de Apoios", ""};
        d.local = "Ponta Delgada";
        d.ano = "2026";
        d.locais = {"0001", "", ""};
        d.quebraPagina = quebra;
        return d;
    }

    // A row of the heading, one line in every column.
    static Linha linha(const QString& rubrica, int euros, const QString& nome = "Associação Cultural")
    {
        Linha l;
        l.rubrica = rubrica;
        l.nome = nome;
        l.contribuinte = "501234567";
        l.nomeIlha = "São Miguel";
        l.encLegal = "Decreto 1/2026";
        l.jof = "JO II 12";
        l.finalidade = "Festas";
        l.valor = Montante::deUnidades(euros);
        l.folhaNum = "0000000123";
        return l;
    }

    const DocumentoImpressao& desenha(const std::vector<Linha>& linhas, bool quebra = false)
    {
        prt = std::make_unique<cPrinter>();
        EXPECT_EQ(prt->Init(nullptr, "Mapa de Subsídios não Rembolsáveis", 0, "S", 1), 0);
        EXPECT_EQ(prt->MX(), MX);
        EXPECT_EQ(prt->MY(), MY);
        ImpressaoMapaSubsidios::desenha(*prt, dados(quebra), linhas);
        return prt->VSPrinter()->documento();
    }

    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    static std::vector<Caixa> caixas(const DocumentoImpressao& doc, int pagina)
    {
        std::vector<Caixa> r;
        for (const ItemPagina& item : doc.pagina(pagina).itens)
            if (const auto* c = std::get_if<RectanguloItem>(&item)) {
                const QRectF q = c->rect.translated(-Formulario::MargemEsquerdaJob, 0);
                r.push_back({q.x(), q.y(), q.width(), q.height()});
            }
        return r;
    }
    // The twelve frames of a row on line y, `altura` below it.
    static testing::AssertionResult linhaDeCaixas(const std::vector<Caixa>& vistas, double y, double altura)
    {
        std::ostringstream faltam;
        for (const auto& celula : Celulas) {
            const double x = celula.first, largura = celula.second;
            const bool achada = std::any_of(vistas.begin(), vistas.end(), [&](const Caixa& c) {
                return std::abs(c.x - x) < 0.01 && std::abs(c.y - (y - 3)) < 0.01 &&
                       std::abs(c.largura - largura) < 0.01 && std::abs(c.altura - (altura + 3)) < 0.01;
            });
            if (!achada)
                faltam << " (" << x << ", " << y - 3 << ", " << largura << ", " << altura + 3 << ")";
        }
        if (faltam.str().empty())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "faltam" << faltam.str();
    }

    // The one-line texts of a row of linha() on line y.
    static std::vector<Texto> textosLinha(double y, const QString& valor, const QString& nome = "Associação Cultural")
    {
        return {{nome, T6, 1, y},
                {"501234567", T6, 51, y},
                {"São Miguel", T6, 66, y},
                {"Decreto 1/2026", T6, 86, y},
                {"JO II 12", T6, 116, y},
                {"Festas", T6, 146, y},
                {valor, T6, 220, y, Alinha::Direita},
                {"01", T6, 223, y, Alinha::Centro},
                {"01.01", T6, 229, y, Alinha::Centro},
                {"010101", T6, 237, y, Alinha::Centro},
                {"01", T6, 245, y, Alinha::Centro},
                {"0000000123 - Ponta Delgada", T6, 249, y}};
    }
    static Texto totalRubrica(double y, const QString& rubrica)
    {
        return {"Total da Rubrica (" + rubrica + ") :", T6N, 208, y, Alinha::Direita};
    }

    // Where a text is: its page and y (to the hundredth); page 0 when nowhere.
    static std::pair<int, double> onde(const DocumentoImpressao& doc, const QString& texto)
    {
        for (int p = 1; p <= doc.numeroPaginas(); ++p)
            for (const Texto& t : textos(doc, p))
                if (t.texto == texto)
                    return {p, std::round(t.y * 100) / 100};
        return {0, 0};
    }
    static bool temRodape(const DocumentoImpressao& doc, int pagina)
    {
        const std::vector<Formulario::Regra> regras = Formulario::regras(doc, pagina, Formulario::MargensJob);
        const bool regua = std::any_of(regras.begin(), regras.end(), [](const Formulario::Regra& r) {
            return std::abs(r.y1 - (MY - 12)) < 0.01 && std::abs(r.x2 - MX) < 0.01;
        });
        const std::vector<Texto> t = textos(doc, pagina);
        return regua && std::any_of(t.begin(), t.end(), [](const Texto& x) {
                   return x.texto.startsWith("Processado por Computador") && std::abs(x.y - (MY - 3)) < 0.01;
               });
    }
    // The line height of the rows' 6-point paragraphs, in millimetres.
    double alturaLinha()
    {
        ControloImpressao vp;
        vp.setFonte(T6);
        return vp.alturaLinha() / ControloImpressao::TwipsPorMm;
    }

    std::unique_ptr<cPrinter> prt;
};

} // namespace

// The page as laid out: the logo, the heading lines, the title with the
// open year and the twelve framed captions; rows 3 mm apart, each framed
// from 3 mm above its line, the heading code in its four parts; a heading's
// total on the line after its rows, the next heading 6 mm below, the grand
// total 6 mm under the last; the footer.
TEST_F(MapaSubsidiosImpresso, PaginaComoDesenhada)
{
    const DocumentoImpressao& doc = desenha({linha(H1, 1000), linha(H1, 234), linha(H2, 5)});
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(297, 210));
    const std::vector<Texto> t = textos(doc, 1);
    std::vector<Texto> esperados = {
        {"Região Autónoma", A12N, MX / 2, 27, Alinha::Centro},
        {"Secretaria Regional", A12N, MX / 2, 32, Alinha::Centro},
        {"Direcção Regional", A10N, MX / 2, 37, Alinha::Centro},
        {"Serviço de Apoios", A10N, MX / 2, 42, Alinha::Centro},
        {"SUBSÍDIOS NÃO REEMBOLSÁVEIS CONCEDIDOS E PAGOS EM 2026", A10N, MX / 2, 53, Alinha::Centro},
        {"NIF", T7, 57.5, 64, Alinha::Centro},
        {"Finalidade", T7, 175, 64, Alinha::Centro},
        {"Cap.", T7, 223, 64, Alinha::Centro},
        {"Rubrica", T7, 237, 64, Alinha::Centro},
        totalRubrica(79, H1),
        {"1.234,00", T6N, 220, 79, Alinha::Direita},
        totalRubrica(88, H2),
        {"5,00", T6N, 220, 88, Alinha::Direita},
        {"Total Geral :", T6N, 208, 94, Alinha::Direita},
        {"1.239,00", T6N, 220, 94, Alinha::Direita},
    };
    for (const auto& l : {textosLinha(73, "1.000,00"), textosLinha(76, "234,00")})
        esperados.insert(esperados.end(), l.begin(), l.end());
    std::vector<Texto> terceira = textosLinha(85, "5,00");
    terceira[7].texto = "02";
    terceira[8].texto = "03.04";
    terceira[9].texto = "050607";
    terceira[10].texto = "03";
    esperados.insert(esperados.end(), terceira.begin(), terceira.end());
    EXPECT_TRUE(Formulario::contem(t, esperados));
    // The fifth heading line is blank: nothing at 47.
    EXPECT_TRUE(Formulario::entre(t, 46.9, 47.1).empty());

    const std::vector<Caixa> c = caixas(doc, 1);
    for (const auto& celula : Celulas) {
        const double x = celula.first, largura = celula.second;
        EXPECT_TRUE(std::any_of(c.begin(), c.end(), [&](const Caixa& k) {
            return std::abs(k.x - x) < 0.01 && std::abs(k.y - 59) < 0.01 && std::abs(k.largura - largura) < 0.01 &&
                   std::abs(k.altura - 10) < 0.01;
        })) << x;
    }
    for (double y : {73, 76, 85})
        EXPECT_TRUE(linhaDeCaixas(c, y, 0)) << y;
    EXPECT_EQ(c.size(), 12u * 4);

    int imagens = 0;
    for (const ItemPagina& item : doc.pagina(1).itens)
        if (const auto* i = std::get_if<ImagemItem>(&item)) {
            ++imagens;
            // Its middle where the layout's 10 mm picture at x 137 had it.
            EXPECT_NEAR(i->rect.center().x() - Formulario::MargemEsquerdaJob, 142, 0.01);
            EXPECT_NEAR(i->rect.top(), 10, 0.01);
        }
    EXPECT_EQ(imagens, 1);
    EXPECT_TRUE(temRodape(doc, 1));
}

// A purpose that wraps onto three lines makes the whole row, and each of
// its twelve frames, two line heights taller; the next row stands 3 mm
// under its last line.
TEST_F(MapaSubsidiosImpresso, LinhaMaisAlta)
{
    std::vector<Linha> linhas = {linha(H1, 1), linha(H1, 2), linha(H1, 3)};
    linhas[1].finalidade = "Apoio às actividades culturais e recreativas da associação durante o ano de 2026, "
                           "incluindo as festas populares e a participação em encontros regionais";
    const DocumentoImpressao& doc = desenha(linhas);
    const std::vector<Texto> t = textos(doc, 1);
    std::vector<double> linhasFinalidade;
    for (const Texto& x : t)
        if (std::abs(x.x - 146) < 0.01 && x.y > 75 && x.y < 83)
            linhasFinalidade.push_back(x.y);
    ASSERT_EQ(linhasFinalidade.size(), 3u);
    const double h = alturaLinha();
    EXPECT_NEAR(linhasFinalidade[1] - linhasFinalidade[0], h, 0.01);
    const double altura = std::nearbyint(2 * h);
    EXPECT_GT(altura, 0);
    const std::vector<Caixa> c = caixas(doc, 1);
    EXPECT_TRUE(linhaDeCaixas(c, 73, 0));
    EXPECT_TRUE(linhaDeCaixas(c, 76, altura));
    EXPECT_TRUE(linhaDeCaixas(c, 79 + altura, 0));
    EXPECT_TRUE(Formulario::contem(t, textosLinha(79 + altura, "3,00")));
}

// With "Nova página na mudança de rubrica" each heading begins a page under
// the whole header, every page ends with the footer, and there is no grand
// total.
TEST_F(MapaSubsidiosImpresso, PaginaPorRubrica)
{
    const DocumentoImpressao& doc = desenha({linha(H1, 1), linha(H1, 2), linha(H2, 5, "Clube")}, true);
    ASSERT_EQ(doc.numeroPaginas(), 2);
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(temRodape(doc, p));
        EXPECT_TRUE(Formulario::contem(
            textos(doc, p), {{"SUBSÍDIOS NÃO REEMBOLSÁVEIS CONCEDIDOS E PAGOS EM 2026", A10N, MX / 2, 53,
                              Alinha::Centro}}));
    }
    EXPECT_EQ(onde(doc, "Total da Rubrica (" + H1 + ") :"), std::make_pair(1, 79.0));
    EXPECT_EQ(onde(doc, "Clube"), std::make_pair(2, 73.0));
    EXPECT_EQ(onde(doc, "Total da Rubrica (" + H2 + ") :"), std::make_pair(2, 76.0));
    EXPECT_EQ(onde(doc, "Total Geral :").first, 0);
}

// Where rows break: after a row whose next line reaches MY - 20 (190) the
// page ends with the footer and the next row stands at 73 under a new
// header; a row whose frames would reach the footer's rule (MY - 12) goes
// whole to the next page and stands at 76; a tall row that fits stays, and
// the row after it stands at 76 of the next page.
TEST_F(MapaSubsidiosImpresso, QuebrasDePagina)
{
    const double h = alturaLinha();
    // The purpose of n lines.
    const auto alta = [](int n) {
        QStringList partes;
        for (int i = 0; i < n; ++i)
            partes << QStringLiteral("linha %1").arg(i + 1);
        return partes.join('\n');
    };
    struct Caso {
        int antes;  // one-line rows before the last
        int linhas; // lines of the last row's purpose
    };
    // 39 one-line rows fill a page (73 to 187).
    const Caso casos[] = {{39, 1}, {38, 1}, {38, 2}, {38, 3}, {38, 4}, {38, 5}, {38, 6}, {38, 8}, {30, 8}};
    int movidas = 0;
    int ficaram = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.antes << " + " << c.linhas);
        std::vector<Linha> linhas;
        for (int i = 0; i < c.antes; ++i)
            linhas.push_back(linha(H1, 1, QStringLiteral("Entidade %1").arg(i)));
        linhas.push_back(linha(H1, 2, "Última"));
        linhas.back().finalidade = alta(c.linhas);
        linhas.push_back(linha(H1, 3, "Seguinte"));
        const DocumentoImpressao& doc = desenha(linhas);

        const double y = 73 + 3 * c.antes;
        const double fundo = y + std::nearbyint((c.linhas - 1) * h);
        const bool movida = c.antes > 0 && fundo >= MY - 12;
        const auto [pagina, yUltima] = onde(doc, "Última");
        const auto [paginaSeguinte, ySeguinte] = onde(doc, "Seguinte");
        if (movida) {
            ++movidas;
            EXPECT_EQ(pagina, 2);
            EXPECT_DOUBLE_EQ(yUltima, 76);
            EXPECT_TRUE(Formulario::contem(textos(doc, 2), {{"Última", T6, 1, 76}}));
        } else {
            ++ficaram;
            EXPECT_EQ(pagina, y < 190 ? 1 : 2);
            EXPECT_DOUBLE_EQ(yUltima, y < 190 ? y : 73);
        }
        // The row after: on the same page 3 mm under, or at the top of the
        // next one (73 when the 3 mm step broke the page, 76 when the row's
        // height did).
        const double fundoUltima = yUltima + std::nearbyint((c.linhas - 1) * h);
        if (fundoUltima + 3 < 190) {
            EXPECT_EQ(paginaSeguinte, pagina);
            EXPECT_DOUBLE_EQ(ySeguinte, fundoUltima + 3);
        } else {
            EXPECT_EQ(paginaSeguinte, pagina + 1);
            EXPECT_DOUBLE_EQ(ySeguinte, fundoUltima < 190 ? 73 : 76);
        }
        // No frame passes the footer's rule; every page has its footer.
        for (int p = 1; p <= doc.numeroPaginas(); ++p) {
            EXPECT_TRUE(temRodape(doc, p)) << "página " << p;
            for (const Caixa& k : caixas(doc, p))
                EXPECT_LT(k.y + k.altura, MY - 12) << "página " << p;
        }
    }
    EXPECT_GT(movidas, 0);
    EXPECT_GT(ficaram, 3);
}

// The exported PDF shows the header, a row and the totals where the
// recorded page puts them.
TEST_F(MapaSubsidiosImpresso, NoPdf)
{
    const DocumentoImpressao& doc = desenha({linha(H1, 1000), linha(H1, 234)});
    const QString pdf = QDir(pasta()).filePath("mapa.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    std::vector<Texto> esperados = {
        {"Região Autónoma", A12N, MX / 2, 27, Alinha::Centro},
        {"SUBSÍDIOS NÃO REEMBOLSÁVEIS CONCEDIDOS E PAGOS EM 2026", A10N, MX / 2, 53, Alinha::Centro},
        {"Finalidade", T7, 175, 64, Alinha::Centro},
        totalRubrica(79, H1),
        {"1.234,00", T6N, 220, 79, Alinha::Direita},
        {"Total Geral :", T6N, 208, 85, Alinha::Direita},
    };
    const std::vector<Texto> l = textosLinha(73, "1.000,00");
    esperados.insert(esperados.end(), l.begin(), l.end());
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras, esperados, Formulario::MargensJob));
}

// Large amounts, up to the largest a field takes, read apart in the exported
// PDF: a heading's total and the grand total each a word of its own where a smaller one ends, clear of its
// caption; a row's amount within its column's frame. The largest that fits
// prints as before, in the map's 6 points.
TEST_F(MapaSubsidiosImpresso, ValoresLargosLegiveisNoPdf)
{
    const double margem = Formulario::MargemEsquerdaJob;
    const Montante maior = Montante::deBruto(std::numeric_limits<int64_t>::max());
    for (const Montante valor : {*Montante::deTexto("9999999.99"), Montante::deUnidades(10000000),
                                 Montante::deUnidades(100000000), maior, -maior}) {
        Linha l = linha(H1, 0);
        l.valor = valor;
        const QString texto = Diversos.FDNum(l.valor, 2);
        SCOPED_TRACE(texto.toStdString());
        const DocumentoImpressao& doc = desenha({l});
        if (l.valor.abs() < Montante::deUnidades(10000000)) {
            EXPECT_TRUE(Formulario::contem(textos(doc, 1), {{texto, T6, 220, 73, Alinha::Direita},
                                                            {texto, T6N, 220, 76, Alinha::Direita},
                                                            {texto, T6N, 220, 82, Alinha::Direita}}));
        }
        const QString pdf = QDir(pasta()).filePath("mapa.pdf");
        ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext não está instalado";
        const auto palavras = Formulario::palavrasPdf(pdf, 1);
        ASSERT_TRUE(palavras);
        // The row, its heading's total and the grand total.
        for (const double y : {73, 76, 82}) {
            SCOPED_TRACE(y);
            const std::vector<Formulario::Palavra> vistas = Formulario::linhaPdf(*palavras, y);
            const auto v = std::find_if(vistas.begin(), vistas.end(), [&](const auto& p) { return p.texto == texto; });
            ASSERT_NE(v, vistas.end());
            EXPECT_NEAR(v->xMax - margem, 219, 0.3);
            if (y == 73) {
                EXPECT_GE(v->xMin - margem, 205);
            } else {
                // The caption's last word, the colon, ends before it.
                ASSERT_NE(v, vistas.begin());
                EXPECT_EQ((v - 1)->texto, ":");
                EXPECT_LT((v - 1)->xMax, v->xMin);
            }
        }
    }
}
