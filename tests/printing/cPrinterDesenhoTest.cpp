/*
 * Draws boxes, lines, circles and pictures through a cPrinter job and checks the items this leaves
 * in the recorded document, then the margins, the paper size and the text measures. Each test
 * starts the job with Init on a control of its own and reads a page back by kind of item with
 * itensDe. Positions and sizes are checked in millimetres, with the left margin already added to
 * x, while the control keeps its pen width in twips.
 */
#include "AjudaImpressao.h"
#include "QtGTest.h"

#include "printing/cPrinter.h"

#include <QImage>

namespace {

// The control comes before the job, so it is destroyed after it: Init hands the job this control's
// address.
struct Trabalho {
    ControloImpressao vp;
    cPrinter job;
    const DocumentoImpressao& doc() const { return vp.documento(); }
};

// Copies the page's items of type T in the order they were recorded, so the result stays valid
// while later calls add items. T must be one of the variant's types or get_if does not compile.
template <typename T>
std::vector<T> itensDe(const DocumentoImpressao& doc, int pagina)
{
    std::vector<T> r;
    for (const ItemPagina& item : doc.pagina(pagina).itens)
        if (const auto* i = std::get_if<T>(&item))
            r.push_back(*i);
    return r;
}

TEST(cPrinterDesenho, CaixaLinhaECirculoComAEspessuraPedidaERepostaDepois)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.job.PFill(0, 0, 16777215, 0, 0.3);
    // The last argument of PFill is the pen width in millimetres: 0.3 becomes 17.01 twips.
    const double caneta = t.vp.larguraCaneta;
    EXPECT_NEAR(caneta, 0.3 * 56.7, 0.01);

    t.job.PBox(70, 0, 45, 15);
    EXPECT_EQ(t.vp.larguraCaneta, caneta);
    const auto caixas = itensDe<RectanguloItem>(t.doc(), 1);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_NEAR(caixas[0].rect.left(), 6, 0.01); // the default left margin
    EXPECT_NEAR(caixas[0].rect.top(), 70, 0.01);
    EXPECT_NEAR(caixas[0].rect.width(), 45, 0.01);
    EXPECT_NEAR(caixas[0].rect.height(), 15, 0.01);
    EXPECT_NEAR(caixas[0].caneta.widthF(), 0.1, 0.01);

    // Lines and circles take their width in tenths of a millimetre, so 5 draws 0.5 mm and 2 draws
    // 0.2 mm, whatever PFill set.
    t.job.PLine(10, 0, 10, 50, 5);
    t.job.PCircle(40, 40, 10, 2);
    EXPECT_EQ(t.vp.larguraCaneta, caneta);
    t.job.PFill(0, 2); // dotted pen: lines at the thinnest width
    t.job.PLine(20, 0, 20, 50, 5);
    t.job.PCircle(40, 40, 10, 2); // a circle keeps its width whatever the style

    const auto linhas = itensDe<LinhaItem>(t.doc(), 1);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_NEAR(linhas[0].caneta.widthF(), 0.5, 0.01);
    EXPECT_TRUE(perto(linhas[0].linha, QLineF(6, 10, 56, 10)));
    EXPECT_EQ(linhas[1].caneta.widthF(), 0);
    EXPECT_EQ(linhas[1].caneta.style(), Qt::DotLine);
    const auto circulos = itensDe<ElipseItem>(t.doc(), 1);
    ASSERT_EQ(circulos.size(), 2u);
    for (const ElipseItem& c : circulos) {
        EXPECT_NEAR(c.rect.center().x(), 46, 0.01);
        EXPECT_NEAR(c.rect.width(), 20, 0.01);
        EXPECT_NEAR(c.caneta.widthF(), 0.2, 0.01);
    }
}

TEST(cPrinterDesenho, ImagensGuardadasPorNumero)
{
    Trabalho t;
    QImage vermelha(10, 10, QImage::Format_RGB32);
    vermelha.fill(Qt::red);
    QImage azul(20, 10, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    EXPECT_EQ(t.job.PNewImg(vermelha), 1);
    EXPECT_EQ(t.job.PNewImg(azul), 2);
    ASSERT_EQ(t.job.Init(&t.vp), 0); // the pictures outlive a new document

    // The arguments are number, y, x, width and height: x 10 lands at 16 with the 6 mm margin.
    EXPECT_TRUE(t.job.PDrawImg(2, 5, 10, 40.0, 20.0));
    EXPECT_TRUE(t.job.PDrawImg(1, 30, 0));
    EXPECT_FALSE(t.job.PDrawImg(1, 30, 0, 40.0)); // one side only
    EXPECT_FALSE(t.job.PDrawImg(3, 30, 0));
    EXPECT_FALSE(t.job.PDrawImg(0, 30, 0));

    const auto imagens = itensDe<ImagemItem>(t.doc(), 1);
    ASSERT_EQ(imagens.size(), 2u);
    EXPECT_EQ(imagens[0].imagem.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(perto(imagens[0].rect, QRectF(16, 5, 40, 20)));
    EXPECT_EQ(imagens[1].imagem.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_NEAR(imagens[1].rect.left(), 6, 0.01);
}

TEST(cPrinterDesenho, MargensDoInitEVoltaDelasNaPaginaNova)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    // Filled with -1 because four of the expected margins are 0: a value never written would show.
    float m[6] = {-1, -1, -1, -1, -1, -1};
    t.job.GetMargens(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
    const float iniciais[6] = {0, 6, 0, 7, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(m[i], iniciais[i], 0.01) << i;

    // Only the left margin given: header and footer go to 0, the rest stay.
    t.job.SetMargens(3, 10, 5, 9, 4, 2);
    t.job.SetMargens({}, 20);
    t.job.GetMargens(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
    const float depois[6] = {3, 20, 5, 9, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(m[i], depois[i], 0.01) << i;

    // Only the left margin can show the return here, going from 0 back to 6; the bottom one is 0
    // before and after.
    t.job.SetMargens(0, 0, 0, 0);
    t.job.PNP();
    float esquerda = -1;
    float inferior = -1;
    t.job.GetMargens(nullptr, &esquerda, &inferior);
    EXPECT_NEAR(esquerda, 6, 0.01);
    EXPECT_NEAR(inferior, 0, 0.01);
    t.job.PBox(0, 0, 10, 10);
    EXPECT_NEAR(itensDe<RectanguloItem>(t.doc(), 2).at(0).rect.left(), 6, 0.01);
}

TEST(cPrinterDesenho, PapelDoChamadorEMedidas)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    // Only the height is given, so the width stays at A4's 210.
    t.job.SetPageSize(150);
    float altura = 0;
    float largura = 0;
    t.job.GetPageSize(&altura, &largura);
    EXPECT_NEAR(altura, 150, 0.01);
    EXPECT_NEAR(largura, 210, 0.01);
    EXPECT_EQ(t.vp.tamanhoPapel(), ControloImpressao::PapelProprio);
    EXPECT_EQ(t.job.MY(), 150);

    t.job.PFont(QStringLiteral("Courier New"), 10);
    // A monospaced font: every character as wide as the next.
    EXPECT_NEAR(t.job.WidthOfString(QStringLiteral("abcd")), 2 * t.job.WidthOfString(QStringLiteral("ab")), 0.01);
    EXPECT_NEAR(t.job.HeightOfString(QStringLiteral("a\nb")), 2 * t.job.HeightOfString(QStringLiteral("a")), 0.01);
}

} // namespace
