/*
 * Checks the preview window as a user meets it: opening state, page buttons, zoom list, drawing
 * and keyboard shortcuts. Each test has the fixture print a document of a chosen length through a
 * cPrinter job, show it and hand over the resulting window, which is then clicked, typed at or
 * grabbed as an image. The fixture closes the window afterwards unless the test has already
 * destroyed it.
 */
#include "AjudaImpressao.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "printing/VistaPrevisao.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

namespace {

// A preview on screen with `paginas` pages, each with a title, as Show leaves it.
class PrevisaoTeste : public ::testing::Test {
protected:
    // Each page gets a title and 60 lines placed 4 apart, from 30 down to 30 + 59 * 4 = 266, so
    // there is ink over much of its height. The wait for exposure lets callers click and grab at
    // once.
    WVSPrint* abre(int paginas)
    {
        EXPECT_EQ(job_.Init(nullptr, QStringLiteral("Diário de Fornecedores")), 0);
        for (int p = 1; p <= paginas; ++p) {
            if (p > 1)
                job_.PNP();
            job_.PFont(QStringLiteral("Arial"), 14, true);
            job_.C(QStringLiteral("Diário de Fornecedores"), 15);
            job_.PFont();
            for (int l = 0; l < 60; ++l)
                job_.L(QStringLiteral("Linha %1 da página %2").arg(l).arg(p), 30 + l * 4, 0);
        }
        EXPECT_TRUE(job_.Show());
        janela_ = job_.janelaPrevisao();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela_.data()));
        return janela_;
    }
    void TearDown() override
    {
        if (janela_)
            janela_->close();
    }

    cPrinter job_;
    // Clears itself when the window is destroyed, which TearDown relies on and the Esc test
    // checks.
    QPointer<WVSPrint> janela_;
};

TEST_F(PrevisaoTeste, AbreNoZoomPedidoENaPrimeiraPagina)
{
    WVSPrint* w = abre(3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Diário de Fornecedores"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w->VP->modoZoom(), 4);
    EXPECT_EQ(w->cmbZoom->currentText(), QStringLiteral("Tamanho Real"));
    EXPECT_EQ(w->fraButPag->title(), QStringLiteral("Página 1 de 3"));
    EXPECT_FALSE(w->cmdFirst->isEnabled());
    EXPECT_FALSE(w->cmdPrev->isEnabled());
    EXPECT_TRUE(w->cmdNext->isEnabled());
    EXPECT_TRUE(w->cmdLast->isEnabled());

    // The zoom list drives the control once the window is active.
    w->cmbZoom->setCurrentIndex(1);
    EXPECT_EQ(w->VP->modoZoom(), 2);
    w->VP->setModoZoom(3);
    EXPECT_EQ(w->cmbZoom->currentText(), QStringLiteral("Página Inteira"));
}

TEST_F(PrevisaoTeste, BotoesDePaginaMudamDePagina)
{
    WVSPrint* w = abre(3);
    struct Passo {
        // A pointer to member lets the table name a button without a window; `w->*p.botao` picks
        // it from the open one.
        QPushButton* WVSPrint::*botao;
        int pagina;
        bool inicio, fim; // "<<" and "<" enabled; ">" and ">>" enabled
    };
    // The order matters, since each row starts on the page where the last one ended: 1 to 2, 3, 2
    // and back to 1.
    const Passo passos[] = {
        {&WVSPrint::cmdNext, 2, true, true},
        {&WVSPrint::cmdLast, 3, true, false},
        {&WVSPrint::cmdPrev, 2, true, true},
        {&WVSPrint::cmdFirst, 1, false, true},
    };
    for (const Passo& p : passos) {
        QTest::mouseClick(w->*p.botao, Qt::LeftButton);
        EXPECT_EQ(w->VP->paginaVista(), p.pagina);
        EXPECT_EQ(w->fraButPag->title(), QStringLiteral("Página %1 de 3").arg(p.pagina));
        EXPECT_EQ(w->cmdFirst->isEnabled(), p.inicio);
        EXPECT_EQ(w->cmdPrev->isEnabled(), p.inicio);
        EXPECT_EQ(w->cmdNext->isEnabled(), p.fim);
        EXPECT_EQ(w->cmdLast->isEnabled(), p.fim);
    }
}

TEST_F(PrevisaoTeste, DocumentoDeUmaPaginaNaoTemPaginasParaOndeIr)
{
    WVSPrint* w = abre(1);
    EXPECT_EQ(w->fraButPag->title(), QStringLiteral("Página 1 de 1"));
    // A single page is both first and last, so both pairs of buttons are off.
    for (QPushButton* b : {w->cmdFirst, w->cmdPrev, w->cmdNext, w->cmdLast})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(PrevisaoTeste, MostraAPrimeiraPaginaDesenhada)
{
    WVSPrint* w = abre(3);
    w->VP->setModoZoom(3);
    const QImage ecra = w->grab().toImage();
    // Within the view, the page is white paper with ink on it.
    const QRect vista(w->vista->viewport()->mapTo(w, QPoint(0, 0)), w->vista->viewport()->size());
    int brancos = 0;
    int tinta = 0;
    for (int y = vista.top(); y < vista.bottom(); y += 2)
        for (int x = vista.left(); x < vista.right(); x += 2) {
            const int g = qGray(ecra.pixel(x, y));
            // Each comparison adds 0 or 1. Greys from 100 to 250 count as neither paper nor ink,
            // which leaves out the softened edges of letters.
            brancos += g > 250;
            tinta += g < 100;
        }
    EXPECT_GT(brancos, 1000);
    EXPECT_GT(tinta, 20);
}

TEST_F(PrevisaoTeste, DocumentoLongoSoDesenhaAsPaginasEmVista)
{
    WVSPrint* w = abre(200);
    w->grab();
    EXPECT_GE(w->vista->paginasDesenhadas(), 1);
    EXPECT_LE(w->vista->paginasDesenhadas(), 2);
    QTest::mouseClick(w->cmdLast, Qt::LeftButton);
    w->grab();
    EXPECT_EQ(w->fraButPag->title(), QStringLiteral("Página 200 de 200"));
    // Room for two pages at the start of the document and two at its end; drawing the pages in
    // between would go far past it.
    EXPECT_LE(w->vista->paginasDesenhadas(), 4);
}

TEST_F(PrevisaoTeste, AtalhosSoCtrlIImprimeEscFecha)
{
    WVSPrint* w = abre(2);
    RespostasDialogo respostas;
    const bool semImpressora = QPrinterInfo::defaultPrinter().isNull();
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(respostas.vistos(), 0); // Tab is only Tab
    if (semImpressora) {
        QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
        ASSERT_EQ(respostas.vistos(), 1);
        EXPECT_TRUE(respostas.textos().at(0).contains(QStringLiteral("impressora")));
    }
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier); // the printer dialog, cancelled
    EXPECT_EQ(respostas.vistos(), semImpressora ? 2 : 1);
    QTest::keyClick(w, Qt::Key_Escape);
    // Deferred deletion waits for the event loop, so it is delivered by hand before checking that
    // the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela_.isNull());
}

} // namespace
