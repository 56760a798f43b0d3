#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "printing/VistaPrevisao.h"
#include "printing/WVSFind.h"
#include "printing/WVSPrint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace {

constexpr double Tw = ControloImpressao::TwipsPorMm;

// A text in a box given in millimetres, aligned by the control's code.
void texto(ControloImpressao& vp, const QString& t, double x, double y, double largura, double altura,
           int alinhamento = 6)
{
    vp.alinhamento = alinhamento;
    vp.caixaTexto(t, x * Tw, y * Tw, largura * Tw, altura * Tw);
}

TEST(ProcuraNoDocumento, HitsRunTopToBottomThenLeftToRightThenOnLaterPages)
{
    ControloImpressao vp;
    vp.iniciaDocumento();
    texto(vp, QStringLiteral("Total da página"), 20, 100, 80, 6);
    texto(vp, QStringLiteral("Total"), 120, 40, 30, 6);
    texto(vp, QStringLiteral("Subtotal e total"), 20, 40, 80, 6); // two hits on one line
    vp.novaPagina();
    texto(vp, QStringLiteral("Nada aqui"), 20, 40, 80, 6);
    vp.novaPagina();
    texto(vp, QStringLiteral("TOTAL GERAL"), 20, 250, 80, 6);
    vp.terminaDocumento();

    struct Achado {
        int pagina;
        double esquerdaMm; // roughly, to tell the hits apart
        double topoMm;
    };
    std::vector<Achado> achados;
    double posicao = 0;
    int pagina = 1;
    for (int i = 0; i < 10; ++i) {
        const int r = vp.procura(QStringLiteral("total"), false, pagina, 3, posicao);
        if (r == -1)
            break;
        if (r != pagina) { // on to a later page: from its top, as the dialog does
            pagina = r;
            posicao = 0;
            continue;
        }
        achados.push_back({r, vp.encontrado().left() / Tw, vp.encontrado().top() / Tw});
        posicao = vp.encontrado().bottom();
    }
    ASSERT_EQ(achados.size(), 5u);
    EXPECT_EQ(achados[0].pagina, 1);
    EXPECT_NEAR(achados[0].esquerdaMm, 25, 2); // "Sub|total"
    EXPECT_GT(achados[1].esquerdaMm, achados[0].esquerdaMm + 5); // "e total", same line
    EXPECT_DOUBLE_EQ(achados[1].topoMm, achados[0].topoMm);
    EXPECT_NEAR(achados[2].esquerdaMm, 120, 0.01);
    EXPECT_GT(achados[3].topoMm, achados[2].topoMm + 50);
    EXPECT_EQ(achados[4].pagina, 3);

    // Matching case leaves out the capitals; an empty text finds nothing.
    posicao = 0;
    EXPECT_EQ(vp.procura(QStringLiteral("GERAL"), true, 1, 3, posicao), 3);
    posicao = 0;
    EXPECT_EQ(vp.procura(QStringLiteral("geral"), true, 1, 3, posicao), -1);
    EXPECT_EQ(vp.procura(QString(), false, 1, 3, posicao), -1);
    // A range past the document, or upside down, finds nothing.
    EXPECT_EQ(vp.procura(QStringLiteral("total"), false, 4, 9, posicao), -1);
    EXPECT_EQ(vp.procura(QStringLiteral("total"), false, 3, 1, posicao), -1);
}

// The hit's rectangle is the matched part of the text where the box's
// alignment puts it.
TEST(ProcuraNoDocumento, RectangleFollowsTheAlignmentInTheBox)
{
    // Which sides of the rectangle meet the box's (or its centre lines).
    enum Lado { Esquerda = 1, Direita = 2, Topo = 4, Fundo = 8, CentroX = 16, CentroY = 32 };
    struct Caso {
        int alinhamento;
        const char* texto;
        int lados;
    };
    const Caso casos[] = {
        {0, "Total no topo", Esquerda | Topo},
        {8, "Soma Total", Direita | Fundo},
        {4, "Total", CentroX | CentroY},
        {6, "Linha um\nTotal na segunda", Esquerda | Fundo}, // the block sits on the bottom
    };
    const QRectF caixa(30, 60, 120, 20); // mm
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        ControloImpressao vp;
        vp.iniciaDocumento();
        vp.setFonte(FonteTexto{QStringLiteral("Arial"), 12});
        texto(vp, QString::fromUtf8(c.texto), caixa.left(), caixa.top(), caixa.width(), caixa.height(), c.alinhamento);
        vp.terminaDocumento();
        double posicao = 0;
        ASSERT_EQ(vp.procura(QStringLiteral("Total"), true, 1, 1, posicao), 1);
        const QRectF r(vp.encontrado().topLeft() / Tw, vp.encontrado().size() / Tw);
        EXPECT_NEAR(vp.medeTexto(QStringLiteral("Total")).width() / Tw, r.width(), 0.05);
        const std::pair<int, std::pair<double, double>> medidas[] = {
            {Esquerda, {r.left(), caixa.left()}},          {Direita, {r.right(), caixa.right()}},
            {Topo, {r.top(), caixa.top()}},                {Fundo, {r.bottom(), caixa.bottom()}},
            {CentroX, {r.center().x(), caixa.center().x()}}, {CentroY, {r.center().y(), caixa.center().y()}},
        };
        for (const auto& [lado, valores] : medidas) {
            if (c.lados & lado) {
                EXPECT_NEAR(valores.first, valores.second, 0.2) << "lado " << lado;
            }
        }
        EXPECT_EQ(posicao, vp.encontrado().bottom());
    }
}

// Measured against the picture the renderer draws: the ink of the word lies
// inside the rectangle, and the ink of the words around it outside.
TEST(ProcuraNoDocumento, RectangleHoldsTheInkOfTheWord)
{
    ControloImpressao vp;
    vp.iniciaDocumento();
    vp.setFonte(FonteTexto{QStringLiteral("Times New Roman"), 14});
    texto(vp, QStringLiteral("AAAA WWWW AAAA"), 30, 60, 150, 10, 7); // centred, bottom
    vp.terminaDocumento();
    double posicao = 0;
    ASSERT_EQ(vp.procura(QStringLiteral("WWWW"), true, 1, 1, posicao), 1);
    const QRectF hit(vp.encontrado().topLeft() / Tw, vp.encontrado().size() / Tw);

    constexpr double dpi = 300;
    const QImage img = RenderizadorPagina::imagem(vp.documento().pagina(1), dpi);
    const double pxPorMm = dpi / 25.4;
    // Ink bounds, in mm, within the text's row.
    double esquerda = 1e9, direita = -1e9;
    int dentro = 0, fora = 0;
    for (int y = int(60 * pxPorMm); y < int(70 * pxPorMm); ++y)
        for (int x = int(20 * pxPorMm); x < int(190 * pxPorMm); ++x) {
            if (qGray(img.pixel(x, y)) > 128)
                continue;
            const QPointF mm(x / pxPorMm, y / pxPorMm);
            if (hit.adjusted(-0.1, -0.1, 0.1, 0.1).contains(mm)) {
                ++dentro;
                esquerda = std::min(esquerda, mm.x());
                direita = std::max(direita, mm.x());
            } else if (mm.y() > hit.top() && mm.y() < hit.bottom()) {
                ++fora;
            }
        }
    EXPECT_GT(dentro, 100);
    EXPECT_GT(fora, 100); // the "AAAA" on both sides
    // The W's ink reaches both ends of the rectangle.
    EXPECT_NEAR(esquerda, hit.left(), 0.4);
    EXPECT_NEAR(direita, hit.right(), 0.4);
}

// A preview of three pages: three hits of "total" on page 1 (two on one
// line), none on page 2, one in capitals low on page 3.
class ProcurarTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        janela_ = new WVSPrint;
        ControloImpressao& vp = *janela_->VP;
        vp.iniciaDocumento();
        texto(vp, QStringLiteral("Subtotal e total"), 20, 40, 80, 6);
        texto(vp, QStringLiteral("Total da página"), 20, 100, 80, 6);
        vp.novaPagina();
        texto(vp, QStringLiteral("Nada aqui"), 20, 40, 80, 6);
        vp.novaPagina();
        texto(vp, QStringLiteral("TOTAL GERAL"), 20, 270, 80, 6);
        vp.terminaDocumento();
        vp.setModoZoom(4);
        janela_->resize(900, 500);
        janela_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela_.data()));
    }
    void TearDown() override
    {
        if (janela_)
            janela_->close();
    }

    // Opens "Procurar" from the preview's toolbar; `accao` works it.
    void procura(std::function<void(WVSFind&)> accao)
    {
        respostas.responde([accao](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            accao(static_cast<WVSFind&>(d));
            d.reject();
            return d.result();
        });
        janela_->accProcurar->trigger();
    }

    int molduras(int pagina) const
    {
        int n = 0;
        for (const ItemPagina& item : janela_->VP->documento().pagina(pagina).itens)
            if (const auto* r = std::get_if<RectanguloItem>(&item))
                n += r->caneta.color() == QColor(Qt::red) && r->pincel.style() == Qt::NoBrush;
        return n;
    }

    // Whether a hit and the 1000 twips below it are in the view, at actual
    // size with the page's top 12 pixels down.
    bool emVista(const QRectF& twips) const
    {
        const double pxPorTwip = janela_->vista->logicalDpiY() / 25.4 / Tw;
        const int topo = 12 + int(twips.top() * pxPorTwip);
        const int fundo = 12 + int((twips.bottom() + 1000) * pxPorTwip);
        const int de = janela_->vista->verticalScrollBar()->value();
        return topo >= de && fundo <= de + janela_->vista->viewport()->height();
    }

    RespostasDialogo respostas;
    QPointer<WVSPrint> janela_;
};

TEST_F(ProcurarTeste, WalksThePageThenTheNextPageWithAHitThenEnds)
{
    ASSERT_TRUE(janela_->accProcurar->isEnabled());
    std::vector<QRectF> vistos;
    procura([&](WVSFind& f) {
        EXPECT_EQ(f.txtPagIni->text(), QStringLiteral("1"));
        EXPECT_EQ(f.txtPagFim->text(), QStringLiteral("3"));
        EXPECT_TRUE(f.txtTexto->text().isEmpty());
        f.txtTexto->setText(QStringLiteral("total"));
        f.chkMarca->setChecked(true);
        for (int i = 0; i < 3; ++i) {
            f.cmdProcurar->click();
            EXPECT_EQ(janela_->VP->paginaVista(), 1);
            vistos.push_back(janela_->VP->encontrado());
        }
        EXPECT_EQ(molduras(1), 3);
        EXPECT_TRUE(emVista(vistos.back()));

        f.cmdProcurar->click();
        EXPECT_EQ(janela_->VP->paginaVista(), 3);
        EXPECT_EQ(f.txtPagIni->text(), QStringLiteral("3"));
        EXPECT_EQ(janela_->fraButPag->title(), QStringLiteral("Página 3 de 3"));
        EXPECT_EQ(molduras(3), 1);
        // The hit low on the page is scrolled into view with room below it.
        EXPECT_TRUE(emVista(janela_->VP->encontrado()));
        EXPECT_EQ(respostas.vistos(), 1); // only the dialog itself so far

        f.cmdProcurar->click();
        ASSERT_EQ(respostas.vistos(), 2);
        EXPECT_EQ(respostas.textos().at(1), QStringLiteral("Fim de Pesquisa!"));
        // The next press starts again on the page in the first-page field.
        f.cmdProcurar->click();
        EXPECT_EQ(janela_->VP->paginaVista(), 3);
        EXPECT_EQ(respostas.vistos(), 2);
    });
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_EQ(vistos[0].top(), vistos[1].top());
    EXPECT_LT(vistos[0].left(), vistos[1].left());
    EXPECT_GT(vistos[2].top(), vistos[1].top());
}

TEST_F(ProcurarTeste, MatchCaseAndPageFields)
{
    procura([&](WVSFind& f) {
        f.txtTexto->setText(QStringLiteral("geral"));
        f.cmdProcurar->click();
        EXPECT_EQ(janela_->VP->paginaVista(), 3);
        EXPECT_EQ(molduras(3), 0); // not asked to mark

        // Typing in the first-page field restarts the walk on its page.
        f.txtPagIni->setFocus();
        f.txtPagIni->selectAll();
        QTest::keyClicks(f.txtPagIni, QStringLiteral("1"));
        f.chkDifMn->setChecked(true);
        f.cmdProcurar->click();
        ASSERT_EQ(respostas.vistos(), 2);
        EXPECT_EQ(respostas.textos().at(1), QStringLiteral("Fim de Pesquisa!"));
        f.chkDifMn->setChecked(false);
        f.cmdProcurar->click();
        EXPECT_EQ(respostas.vistos(), 2);
        EXPECT_EQ(f.txtPagIni->text(), QStringLiteral("3"));

        // A page field that holds no number becomes "1" and keeps the focus.
        f.txtPagFim->setFocus();
        f.txtPagFim->selectAll();
        QTest::keyClicks(f.txtPagFim, QStringLiteral("abc"));
        QTest::keyClick(f.txtPagFim, Qt::Key_Tab);
        QTRY_VERIFY(f.txtPagFim->hasFocus());
        EXPECT_EQ(f.txtPagFim->text(), QStringLiteral("1"));
    });
}

} // namespace
