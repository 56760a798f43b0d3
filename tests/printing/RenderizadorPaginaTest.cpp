#include "AjudaImpressao.h"
#include "Formulario.h"
#include "QtGTest.h"

#include "printing/ProcuraTexto.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Two pages, the second landscape-free A4: a title, a rule, a box and a text.
void documentoPequeno(cPrinter& job)
{
    job.PFont(QStringLiteral("Arial"), 14, true);
    job.C(QStringLiteral("Balancete de Fornecedores"), 20);
    job.PFont();
    job.L(QStringLiteral("Papelaria Central, Lda."), 40, 0);
    job.r(QStringLiteral("1.234,56"), 40, job.MX());
    ControloImpressao& vp = *job.VSPrinter();
    vp.larguraCaneta = cPrinter::ConvertmmTW(0.5);
    vp.desenhaLinha(vp.margemEsquerda, cPrinter::ConvertmmTW(45), cPrinter::ConvertmmTW(203), cPrinter::ConvertmmTW(45));
    job.PNP();
    job.L(QStringLiteral("Segunda página"), 30, 0);
}

TEST(RenderizadorPagina, PdfLevaOsTextos)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    ControloImpressao vp;
    cPrinter job;
    ASSERT_EQ(job.Init(&vp, QStringLiteral("Balancete")), 0);
    documentoPequeno(job);
    vp.terminaDocumento();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("balancete.pdf"));
    QString erro;
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(vp.documento(), pdf, &erro)) << erro.toStdString();

    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* esperado :
         {"Balancete de Fornecedores", "Papelaria Central, Lda.", "1.234,56", "Segunda página"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count(u'\f'), 2); // one form feed per page

    EXPECT_FALSE(RenderizadorPagina::exportaPdf(vp.documento(), dir.filePath(QStringLiteral("nao/existe.pdf")), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

// The file is written under a scratch name beside the target and renamed:
// an earlier file is replaced whole, and a failure leaves nothing behind.
TEST(RenderizadorPagina, PdfSubstituiInteiroOuNadaDeixa)
{
    ControloImpressao vp;
    cPrinter job;
    ASSERT_EQ(job.Init(&vp, QStringLiteral("Balancete")), 0);
    documentoPequeno(job);
    vp.terminaDocumento();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("balancete.pdf"));
    {
        QFile antigo(pdf);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    QString erro;
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(vp.documento(), pdf, &erro)) << erro.toStdString();
    QFile lido(pdf);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lido.readAll().startsWith("%PDF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"balancete.pdf"});

    // A folder where the file should go: nothing replaced, nothing left.
    const QString pasta = dir.filePath(QStringLiteral("pasta.pdf"));
    ASSERT_TRUE(QDir().mkdir(pasta));
    EXPECT_FALSE(RenderizadorPagina::exportaPdf(vp.documento(), pasta, &erro));
    EXPECT_EQ(erro, "Não foi possível substituir o ficheiro: pode estar em uso por outro programa.");
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"balancete.pdf"});
}

TEST(RenderizadorPagina, PaginaEmPng)
{
    ControloImpressao vp;
    cPrinter job;
    ASSERT_EQ(job.Init(&vp, QStringLiteral("Balancete"), 0, QStringLiteral("S"), 1), 0);
    documentoPequeno(job);
    vp.terminaDocumento();

    const QImage img = RenderizadorPagina::imagem(vp.documento().pagina(1), 96);
    EXPECT_EQ(img.size(), QSize(qRound(297 / 25.4 * 96), qRound(210 / 25.4 * 96))); // landscape A4
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("pagina1.png"));
    ASSERT_TRUE(img.save(png));
    const QImage lida(png);
    ASSERT_FALSE(lida.isNull());

    // The rule at 45 mm is drawn dark across the page; the paper above the
    // title is white.
    const int yRegra = qRound(45 / 25.4 * 96);
    const int xMeio = lida.width() / 2;
    int escuros = 0;
    for (int y = yRegra - 2; y <= yRegra + 2; ++y)
        escuros += qGray(lida.pixel(xMeio, y)) < 100;
    EXPECT_GT(escuros, 0);
    EXPECT_EQ(lida.pixel(xMeio, 5), qRgb(255, 255, 255));
    // The title's ink lies around its centre, between 13 and 20 mm down.
    int tinta = 0;
    for (int y = qRound(13 / 25.4 * 96); y <= qRound(20 / 25.4 * 96); ++y)
        for (int x = xMeio - 100; x <= xMeio + 100; ++x)
            tinta += qGray(lida.pixel(x, y)) < 128;
    EXPECT_GT(tinta, 50);
}

// Texts narrowed into columns too small for them at the smallest size are
// drawn, and found, within their boxes: in the PDF each is a word of its
// own, clear of the next column's.
TEST(RenderizadorPagina, TextoEstreitadoDentroDaCaixa)
{
    ControloImpressao vp;
    cPrinter job;
    ASSERT_EQ(job.Init(&vp, QStringLiteral("Mapa")), 0);
    job.PFont(QStringLiteral("Times New Roman"), 9);
    const QString valor = QStringLiteral("1.000.000.000,00");
    // Columns 12 mm wide from x 40, each amount 10 mm wide ending 2 mm inside.
    for (int c = 1; c <= 3; ++c)
        job.rAjustado(valor, 50, 40 + 12 * c - 1, 10);
    vp.terminaDocumento();
    std::vector<QRectF> caixas;
    for (const ItemPagina& item : vp.documento().pagina(1).itens)
        if (const auto* t = std::get_if<TextoItem>(&item)) {
            EXPECT_LT(t->escalaHorizontal, 1);
            caixas.push_back(t->caixa);
        }
    ASSERT_EQ(caixas.size(), 3u);

    const std::vector<QRectF> achados =
        ProcuraTexto::ocorrencias(vp.documento().pagina(1), valor, Qt::CaseSensitive);
    ASSERT_EQ(achados.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(achados[i].left(), caixas[i].left(), 0.05) << i;
        EXPECT_NEAR(achados[i].right(), caixas[i].right(), 0.05) << i;
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("mapa.pdf"));
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(vp.documento(), pdf));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    ASSERT_EQ(palavras->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Formulario::Palavra& p = (*palavras)[i];
        EXPECT_EQ(p.texto, valor) << i;
        EXPECT_NEAR(p.xMin, caixas[i].left(), 0.2) << i;
        EXPECT_NEAR(p.xMax, caixas[i].right(), 0.2) << i;
    }
}

} // namespace
