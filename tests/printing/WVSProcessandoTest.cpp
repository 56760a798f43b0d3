#include "QtGTest.h"

#include "printing/WVSPrint.h"
#include "printing/WVSProcessando.h"
#include "printing/cPrinter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

TEST(WVSProcessando, CancelarRespondeNaChamadaSeguinte)
{
    EXPECT_TRUE(WVSProcessando::ActInfo(QStringLiteral("Imprimindo Página 1"), QStringLiteral("Balancete")));
    WVSProcessando* caixa = WVSProcessando::instancia();
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Imprimindo..."));
    EXPECT_EQ(caixa->lblTitulo->text(), QStringLiteral("Balancete"));
    EXPECT_EQ(caixa->lblInfo->text(), QStringLiteral("Imprimindo Página 1"));

    // The click lands while ActInfo lets events through: that call still goes on.
    QTimer::singleShot(0, caixa->cmdCancelar, &QPushButton::click);
    EXPECT_TRUE(WVSProcessando::ActInfo(QStringLiteral("Imprimindo Página 1"), QStringLiteral("Balancete")));
    EXPECT_FALSE(WVSProcessando::ActInfo(QStringLiteral("Imprimindo Página 1"), QStringLiteral("Balancete")));

    WVSProcessando::Descarrega();
    EXPECT_EQ(WVSProcessando::instancia(), nullptr);
    EXPECT_TRUE(WVSProcessando::ActInfo(QStringLiteral("Imprimindo Página 1"), QStringLiteral("Outro")));
    WVSProcessando::Descarrega();
}

TEST(WVSProcessando, ChamadaDentroDosEventosNaoVoltaABombear)
{
    // A call made from the events the box lets through (another listing
    // started meanwhile) updates the box without pumping events again.
    bool aninhadaBombeou = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { aninhadaBombeou = true; });
        EXPECT_TRUE(WVSProcessando::ActInfo(QStringLiteral("Imprimindo Página 2"), QStringLiteral("Aninhado")));
        EXPECT_FALSE(aninhadaBombeou);
    });
    WVSProcessando::ActInfo(QStringLiteral("Imprimindo Página 1"), QStringLiteral("Exterior"));
    EXPECT_EQ(WVSProcessando::instancia()->lblTitulo->text(), QStringLiteral("Aninhado"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(aninhadaBombeou);
    WVSProcessando::Descarrega();
}

TEST(WVSProcessando, WaitDoTrabalhoParaAListagemECaixaSaiNoFim)
{
    cPrinter job;
    ASSERT_EQ(job.Init(nullptr, QStringLiteral("Extracto de Conta")), 0);
    int linhas = 0;
    for (int i = 0; i < 100; ++i) {
        if (!job.Wait())
            break;
        if (i == 10)
            QTimer::singleShot(0, WVSProcessando::instancia()->cmdCancelar, &QPushButton::click);
        ++linhas;
    }
    EXPECT_EQ(linhas, 12); // the row after the press is still printed
    EXPECT_EQ(WVSProcessando::instancia(), nullptr);

    // The next document's box goes on; ending the document takes it down.
    cPrinter outro;
    ASSERT_EQ(outro.Init(nullptr, QStringLiteral("Outro")), 0);
    EXPECT_TRUE(outro.Wait());
    EXPECT_EQ(WVSProcessando::instancia()->lblInfo->text(), QStringLiteral("Imprimindo Página 1"));
    outro.VSPrinter()->terminaDocumento();
    EXPECT_EQ(WVSProcessando::instancia(), nullptr);
}

} // namespace
