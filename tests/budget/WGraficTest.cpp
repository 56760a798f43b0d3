// The budget-against-spending chart, opened through its hidden menu entry:
// the selection window, the two series in the chart window and its print.
#include "BaseOrcamento.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "budget/ui/WGrafic.h"
#include "budget/ui/WGrafic1.h"
#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/DocumentoImpressao.h"
#include "printing/cPrinter.h"
#include "shell/AreaFundo.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>

#include <memory>

namespace {

// Test fixture that starts the main window on a database with two budget rows and one expense,
// opens the selection window through the menu entry "l07" and keeps it in w. Processing there
// fills the chart window, which grafico() looks up among the main window's children.
class Grafico : public BaseOrcamento {
protected:
    void SetUp() override
    {
        BaseOrcamento::SetUp();
        PreencheMeses();
        // Runs before the menu entry is chosen, and is paired with Janelas::limpa() in TearDown.
        RegistaPrograma();
        movimento(Rubrica, "I", M("12000"), "C1   ", "2026-01-02");
        movimento(Rubrica, "R", M("3000"), "C1", "2026-06-15");
        Mov m;
        // 2500.37 is not a round number in thousands, so the chart's rounding to four decimals can
        // be seen: 2.50037 becomes 2.5004.
        m.valor = M("2500.37");
        m.data = "2026-03-10";
        m.centro = "C1";
        poe(db(), m);
        principal = std::make_unique<WOrvandel>();
        // The unique_ptr owns the window; if closing deleted it too, it would be destroyed twice.
        principal->setAttribute(Qt::WA_DeleteOnClose, false);
        principal->show();
        QApplication::setActiveWindow(principal.get());
        // Keyboard focus needs an active window, and the tests on the code fields depend on focus
        // moving.
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        principal->escolhe("l07");
        QMdiSubWindow* sub = principal->mdiArea->activeSubWindow();
        ASSERT_TRUE(sub);
        w = qobject_cast<WGrafic*>(sub->widget());
        ASSERT_TRUE(w);
    }
    void TearDown() override
    {
        // The windows go first, while the window registry and the database they may use are still
        // there. w points into this tree and is invalid from here on.
        principal.reset();
        Janelas::limpa();
        BaseOrcamento::TearDown();
    }
    static void assenta()
    {
        // Handling one event can queue another, such as a change of focus or a message, so a
        // single pass may not be enough.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
    void escreve(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        // The text typed next replaces what the field held.
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        // Return leaves the field, which is what sets off its check.
        QTest::keyClick(campo, Qt::Key_Return);
        assenta();
    }
    // Null when the chart window is not open.
    WGrafic1* grafico() const
    {
        QMdiSubWindow* sub = principal->janela("WGrafic1");
        return sub ? qobject_cast<WGrafic1*>(sub->widget()) : nullptr;
    }

    // Answers the message boxes in place of the user and keeps their texts and count, so a test
    // can also show that no message appeared.
    RespostasDialogo respostas;
    std::unique_ptr<WOrvandel> principal;
    WGrafic* w = nullptr;
};

// Ten significant digits without trailing zeros: 12 gives "12" and 2.5004 gives "2.5004", with no
// binary remainder to upset the comparison.
QStringList valores(const QBarSet* s)
{
    QStringList r;
    for (int i = 0; i < s->count(); ++i)
        r << QString::number(s->at(i), 'g', 10);
    return r;
}

} // namespace

TEST_F(Grafico, MostraAsDuasSeriesDeJaneiroADezembro)
{
    EXPECT_EQ(w->windowTitle(), "Análise Gráfica do Movimento do Orçamento");
    // The entry is hidden, yet choosing it by name in SetUp opened the window.
    EXPECT_FALSE(principal->accao("l07")->isVisible());
    // With all cost centres chosen, the code field and its button have nothing to do and stay
    // disabled.
    EXPECT_TRUE(w->TCCusto->isChecked());
    EXPECT_FALSE(w->CCusto->isEnabled());
    EXPECT_FALSE(w->P1->isEnabled());
    w->Processar->click();
    EXPECT_EQ(respostas.vistos(), 0);
    WGrafic1* g = grafico();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->windowTitle(), "Gráfico Processado");
    // The chart comes from its plug-in.
    auto* vista = qobject_cast<QChartView*>(g->Grafico);
    ASSERT_TRUE(vista);
    // Kept for the second processing below, where the same chart is expected to show the new
    // title.
    QChart* c = vista->chart();
    EXPECT_EQ(c->title(), "Todas as Rúbricas , Todos os C.Custo");
    ASSERT_EQ(c->series().size(), 1);
    auto* barras = qobject_cast<QBarSeries*>(c->series().first());
    ASSERT_TRUE(barras);
    ASSERT_EQ(barras->count(), 2);
    EXPECT_EQ(barras->barSets()[0]->label(), "Orçamentado");
    EXPECT_EQ(barras->barSets()[1]->label(), "Executado");
    // Amounts are in thousands: 12000 in January and 3000 in June. Months without movements still
    // get a zero, so there are always twelve bars.
    EXPECT_EQ(valores(barras->barSets()[0]), QString("12,0,0,0,0,3,0,0,0,0,0,0").split(','));
    EXPECT_EQ(valores(barras->barSets()[1]), QString("0,0,2.5004,0,0,0,0,0,0,0,0,0").split(','));
    // These arrays are indexed by month number, so 1 is January and 3 is March, while the bar sets
    // count from zero.
    EXPECT_EQ(GraficoOrcamento[1], M("12"));
    EXPECT_EQ(GraficoExecucao[3], M("2.5004"));
    auto* meses = qobject_cast<QBarCategoryAxis*>(c->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(meses);
    EXPECT_EQ(meses->categories(),
              QString("Jan,Fev,Mar,Abr,Mai,Jun,Jul,Ago,Set,Out,Nov,Dez").split(','));
    auto* eixo = qobject_cast<QValueAxis*>(c->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(eixo);
    EXPECT_EQ(eixo->titleText(), "Valores Contos");
    EXPECT_TRUE(c->legend()->isVisible());
    EXPECT_EQ(g->MImp->actions().value(0)->text(), "Imprimir");

    // A picture of the chart, for whoever wants to look at it.
    const QString captura = qEnvironmentVariable("PUBL_CAPTURA_GRAFICO");
    // Skipped unless the environment variable names a file.
    if (!captura.isEmpty()) {
        QTest::qWait(200);
        g->window()->grab().save(captura);
    }

    // Printed as shown: the picture on a landscape page.
    cPrinter job;
    ASSERT_TRUE(g->preparaImpressao(job, "S"));
    // The document has to be closed before its pages are read.
    job.VSPrinter()->terminaDocumento();
    const DocumentoImpressao& doc = job.VSPrinter()->documento();
    ASSERT_EQ(doc.numeroPaginas(), 1);
    int imagens = 0;
    // A page can hold other kinds of item, so just the pictures are counted.
    for (const ItemPagina& item : doc.pagina(1).itens)
        if (std::holds_alternative<ImagemItem>(item))
            ++imagens;
    EXPECT_EQ(imagens, 1);
    EXPECT_GT(doc.pagina(1).papel.width(), doc.pagina(1).papel.height());

    // One heading at one cost centre: "&Processar" shows the same window again.
    w->TContas->setChecked(false);
    w->CConta->setText(Outra);
    w->TCCusto->setChecked(false);
    w->CCusto->setText("C2");
    w->Processar->click();
    // The same pointer means that the open window was filled again and no second one was created.
    EXPECT_EQ(grafico(), g);
    EXPECT_EQ(c->title(), "Rúbrica: 01.02.03.040506.B, C.Custo: C2");
    // Fetched again, because processing may have replaced the series; the old pointer should not
    // be relied on.
    barras = qobject_cast<QBarSeries*>(c->series().first());
    EXPECT_EQ(valores(barras->barSets()[0]), QString("0,0,0,0,0,0,0,0,0,0,0,0").split(','));
}

TEST_F(Grafico, CamposDeCodigoAoSair)
{
    w->TContas->setChecked(false);
    // Clearing the box takes the user straight to the code field.
    EXPECT_EQ(QApplication::focusWidget(), w->CConta);
    escreve(w->CConta, "99");
    EXPECT_EQ(respostas.textos(), QStringList{"Conta não encontrada no plano ! "});
    // The refused code stays for correction and the focus returns to it. The budget entry window
    // clears its field instead.
    EXPECT_EQ(w->CConta->text(), "99");
    EXPECT_EQ(QApplication::focusWidget(), w->CConta);
    // This code is in the chart of accounts but takes no movements, so it gets a different message
    // from an unknown one.
    escreve(w->CConta, "01.01");
    EXPECT_EQ(respostas.textos().last(), "So pode introduzir o orçamento em contas de movimento ! ");
    escreve(w->CConta, Rubrica);
    EXPECT_EQ(w->DConta->text(), "Material de escritório");
    w->TCCusto->setChecked(false);
    escreve(w->CCusto, "X9");
    EXPECT_EQ(respostas.textos().last(), "Codigo não encontrado na tabela ! ");
    EXPECT_EQ(w->CCusto->text(), "X9");
    escreve(w->CCusto, "C2");
    EXPECT_EQ(w->DCCusto->text(), "Oficinas");
    // One message for each refused code, "99", "01.01" and "X9"; the accepted codes raised none.
    EXPECT_EQ(respostas.vistos(), 3);
    // Checking the box again keeps the code, disabled.
    w->TCCusto->setChecked(true);
    EXPECT_FALSE(w->CCusto->isEnabled());
    EXPECT_EQ(w->CCusto->text(), "C2");
}

// A heading whose kind is stored as "m" is not a movement heading.
TEST_F(Grafico, RubricaDeTipoMinusculoRecusada)
{
    // The heading does exist, so a refusal can come only from its kind.
    Sql::executa(db(), "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01.010102.M', 'Minúscula', 'm')");
    w->TContas->setChecked(false);
    escreve(w->CConta, "01.01.01.010102.M");
    EXPECT_EQ(respostas.textos(), QStringList{"So pode introduzir o orçamento em contas de movimento ! "});
    // The title is not filled in for a refused heading, even though it has one.
    EXPECT_EQ(w->DConta->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->CConta);
}
