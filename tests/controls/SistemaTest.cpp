/*
 * Checks the parts of EDivSistema that deal with the machine: printer settings, free disk space,
 * waiting on the clock and printing cheques. Cheque cases go through one helper with fixed
 * positions and payee, so that a case varies the amount and sometimes the date. The layout is
 * checked on the list of texts and the page count on a PDF drawn in memory, which leaves the
 * printer path to the last test alone.
 */
#include "QtGTest.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "controls/EDiv.h"
#include "core/MainMod.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// The result is dereferenced at once, so the text must be one that Montante can parse, with a
// point for the decimals.
Montante M(const char* texto) { return *Montante::deTexto(QString::fromLatin1(texto)); }

std::vector<EDivSistema::TextoCheque> cheque(const char* valor, const QString& data = "2006-03-05")
{
    return EDivSistema::TextosCheque(M(valor), 120, 5, "Lisboa", 10, 20, data, "100", "20", 15, 30, "Fornecedor Um",
                                     25, 40);
}

} // namespace

TEST(EDivSistema, ImpressoraInexistente)
{
    // Starting both at 7 shows that a failed call still writes zeros to its outputs.
    int16_t papel = 7;
    int16_t orientacao = 7;
    EXPECT_FALSE(Diversos.GetPrinterSettings("Impressora que não existe", 0, papel, orientacao));
    EXPECT_EQ(papel, 0);
    EXPECT_EQ(orientacao, 0);
}

TEST(EDivSistema, ValoresFixos)
{
    EXPECT_EQ(Diversos.FillListaPrinterPaperSize(),
              "9:A4 210x297mm;40:Letter 8.5x12;1:Letter 8.5x11;3:Tabloid 11x17;11:A5 148x210;256:Definido;");
    EXPECT_FALSE(Diversos.SetImpressoraDefault("x"));
    EXPECT_FALSE(Diversos.ISDesign());
    EXPECT_EQ(EDivSistema::AZUL, 0xC00000);
    EXPECT_EQ(EDivSistema::AMARELO, 0x00FFFF);
}

TEST(EDivSistema, EspacoLivrePorUnidade)
{
    const double bytes = Diversos.FreeSpace(QDir::tempPath(), 0);
    EXPECT_GT(bytes, 0);
    // Free space can change between two calls, hence the 1% margin. Unit 2 divides by 1024000 and
    // not 1048576; the two differ by about 2.4%, so the margin still tells them apart.
    EXPECT_NEAR(Diversos.FreeSpace(QDir::tempPath(), 1), bytes / 1024, bytes / 1024 * 0.01);
    EXPECT_NEAR(Diversos.FreeSpace(QDir::tempPath(), 2), bytes / 1024000, bytes / 1024000 * 0.01);
    // An unknown unit and a missing path both give 0 instead of an error.
    EXPECT_EQ(Diversos.FreeSpace(QDir::tempPath(), 3), 0);
    EXPECT_EQ(Diversos.FreeSpace("/caminho/que/nao/existe", 0), 0);
}

TEST(EDivSistema, EsperaAteMudarOSegundo)
{
    SEM_ANO("espera pelo relógio");
    // Nothing to wait for: back at once (a wait of a second would mean the
    // clock was waited on).
    QElapsedTimer t;
    t.start();
    Diversos.Espera(0);
    Diversos.Espera(-3);
    EXPECT_LT(t.elapsed(), 500);
    // The wait ends only once the clock's second has moved on, however
    // loaded the machine; a wait that never ends is the test's timeout.
    for (int16_t n : {1, 2}) {
        // Whole seconds are compared, not elapsed time: a wait of 1 begun at 10.9 s may rightly
        // end at 11.0 s.
        const qint64 antes = QDateTime::currentSecsSinceEpoch();
        Diversos.Espera(n);
        EXPECT_GE(QDateTime::currentSecsSinceEpoch(), antes + n);
    }
}

TEST(ImpCheques, TextosDoCheque)
{
    // Set before the call because the amount's text depends on them: 1234.5 comes out as 1.234,50.
    SimboloDecimal = ",";
    SimboloMilhares = ".";
    AgrupamentoDigitos = "3";
    const auto textos = cheque("1234.5");
    ASSERT_EQ(textos.size(), 6u);
    EXPECT_EQ(textos[0].texto, "1.234,50");
    EXPECT_EQ(textos[0].x, 120);
    EXPECT_EQ(textos[1].texto, "Lisboa");
    EXPECT_EQ(textos[2].texto, "5   3  2006");
    EXPECT_EQ(textos[2].x, 100);
    EXPECT_EQ(textos[2].y, 20);
    EXPECT_EQ(textos[3].texto, "Fornecedor Um");
    // Words that fit in 48 characters go whole on the first line.
    const auto curto = cheque("21");
    EXPECT_EQ(curto[4].texto, "Vinte e Um Euros");
    EXPECT_EQ(curto[5].texto, "");
    // The second line of words sits 5 below the 30 given for the first, even when it is empty.
    EXPECT_EQ(curto[5].y, 35);

    // A longer text is cut after the last blank within 48 characters.
    const auto longo = cheque("123456.78");
    // This piece has 40 characters with its final blank; the next word, of 9, would end at 49.
    EXPECT_EQ(longo[4].texto, "Cento e Vinte e Tres Mil Quatrocentos e ");
    EXPECT_EQ(longo[5].texto, "Cinquenta e Seis Euros e Setenta e Oito Centimos");

    // Day-first dates are read too and give the same text as the year-first default.
    EXPECT_EQ(cheque("1", "05-03-2006")[2].texto, "5   3  2006");
    EXPECT_THROW(cheque("1", "amanhã"), std::invalid_argument);
}

TEST(ImpCheques, UmaPaginaPorVia)
{
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&saida);
    pdf.setPageSize(QPageSize(QSizeF(170, 80), QPageSize::Millimeter));
    EDivSistema::DesenhaCheques(pdf, cheque("21"), 3);
    const QByteArray dados = saida.data();
    // The last class keeps out the /Pages node of the page tree, which would add one to the count.
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(dados).count(pagina), 3);
}

TEST(ImpCheques, SemImpressoraAvisa)
{
    // With a default printer the call below could print a real cheque.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "há uma impressora instalada";
    RespostasDialogo respostas;
    EXPECT_FALSE(Diversos.ImpCheques(8, 17, M("21"), 120, 5, "Lisboa", 10, 20, "2006-03-05", "100", "20", 15, 30,
                                     "Fornecedor Um", 25, 40, 1));
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_TRUE(respostas.textos().front().contains("impressora"));
}
