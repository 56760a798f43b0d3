/*
 * Takes the pay-sheet window WFOLHA through processing and its undo, removal of lines, totals by
 * rubrica and the search by supplier, checking the results in the widgets and in the database
 * rows. The fixture writes two sheets for 2026, and abre() opens the window on one of them. Modal
 * boxes are answered from the RespostasDialogo queue, so an answer has to be queued before the
 * click that raises its box. Later checks in a test build on the state left by earlier ones, so
 * the steps cannot be reordered.
 */
#include "BaseTeste.h"
#include "Dados.h"
#include "FalhaForcada.h"
#include "RespostasDialogo.h"

#include "core/MainMod.h"
#include "core/Sql.h"
#include "sheets/ui/WFOLHA.h"
#include "sheets/ui/WTotRub.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// A year of its own, not today's: nothing here depends on the clock.
const QString Ano = "2026";

class ProcessamentoJanela : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(Ano.toInt());
        entraComo("01", "ANA");
        // These globals decide how amounts and dates are written; the expected texts, such as
        // 201,000 with a decimal comma, hold only with them set.
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        Dados::fornecedor(*db, "00000001", "Fornecedor Um");
        for (const char* n : {"F1", "F2"}) {
            Dados::documento(*db, {.numero = n, .situacao = "T"});
            // Two lines of 100,50 bring sheet 125 to 201,00, which the list shows with three
            // decimals as 201,000.
            Dados::linhaFolha(*db, {.numfolha = "0000000125", .fornecedor = "00000001", .numfact = n,
                                    .centimos = 10050, .datafolha = Ano + "-03-10"});
        }
        // Supplier 00000002 is named here but not created, which the supplier search relies on to
        // be refused. The amount is the helper's default, listed as 100,000.
        Dados::linhaFolha(*db, {.numfolha = "0000000130", .fornecedor = "00000002", .numfact = "G1",
                                .datafolha = Ano + "-03-11"});
    }
    void TearDown() override
    {
        // The window goes first, while the state it was opened on still stands.
        w.reset();
        BaseTeste::TearDown();
    }

    void abre(const QString& numero)
    {
        w.reset(WFOLHA::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // The number is set and opened by a direct call, so no key press or focus change plays a
        // part.
        w->LNumero->setText(numero);
        w->AbreFolha();
    }

    // Joins number, amount and state of each listed sheet, skipping column 1, as in "0000000125
    // 201,000 Aberta".
    QStringList folhas()
    {
        QStringList r;
        const QAbstractItemModel* m = w->Folhas->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 0).data().toString() + " " + m->index(i, 2).data().toString() + " "
                     + m->index(i, 3).data().toString();
        return r;
    }

    QSqlDatabase* db = nullptr;
    std::unique_ptr<WFOLHA> w;
};

} // namespace

TEST_F(ProcessamentoJanela, ProcessaEReabreComAListaDeFolhas)
{
    abre("0000000125");
    w->SSTab1->setCurrentIndex(0); // the list of sheets is read as its tab shows
    EXPECT_EQ(folhas(), QStringList({"0000000125 201,000 Aberta", "0000000130 100,000 Aberta"}));
    RespostasDialogo respostas;
    respostas.responde(0); // declined: nothing written
    w->Processar->click();
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM History").toInt(), 0);
    respostas.responde(1);
    w->Processar->click();
    EXPECT_EQ(w->SitFolha->text(), "Processada");
    EXPECT_FALSE(w->EliProcessar->isHidden());
    EXPECT_EQ(folhas(), QStringList({"0000000125 201,000 Processada", "0000000130 100,000 Aberta"}));
    // One letter per document, F1 then F2: T while the sheet is open, P once it is processed, T
    // again after the undo.
    EXPECT_EQ(linhasJuntas(*db, "SELECT situacao FROM movfor ORDER BY rowid", ""), "PP");
    respostas.responde(1);
    w->EliProcessar->click();
    EXPECT_EQ(w->SitFolha->text(), "Aberta");
    EXPECT_EQ(linhasJuntas(*db, "SELECT situacao FROM movfor ORDER BY rowid", ""), "TT");
    EXPECT_EQ(respostas.titulos().mid(0, 3),
              QStringList({"Processar Folha", "Processar Folha", "Eliminar Processamento"}));
}

TEST_F(ProcessamentoJanela, DocumentoEmFaltaERetirada)
{
    abre("0000000125");
    // The document disappears after the sheet was opened, so processing itself has to notice: the
    // first box is the question, the second the refusal naming F2.
    Sql::executa(*db, "DELETE FROM movfor WHERE numero = 'F2'");
    RespostasDialogo respostas;
    respostas.responde(1);
    w->Processar->click();
    ASSERT_EQ(respostas.vistos(), 2);
    EXPECT_TRUE(respostas.textos()[1].contains("a Factura N.º FA - F2 existe na folha"));
    EXPECT_EQ(w->SitFolha->text(), "Aberta");
    // F1 leaves the sheet; the line of F2 stays, its document being gone.
    w->DocLF->setCurrentIndex(w->DocLF->model()->index(0, 0));
    w->Retirar->click();
    EXPECT_EQ(w->DocLF->model()->rowCount(), 1);
    w->Retirar->click();
    EXPECT_EQ(respostas.textos().back(), "Nenhum registo actual.");
    EXPECT_EQ(w->DocLF->model()->rowCount(), 1);
    Sql::executa(*db, "DELETE FROM movfolha WHERE numfact = 'F2'");
    w->MostraFolha("0000000125");
    EXPECT_EQ(w->SitFolha->text(), "Nova Folha");
}

TEST_F(ProcessamentoJanela, TotaisPorRubricaEPesquisaPorFornecedor)
{
    abre("0000000125");
    QStringList linhas;
    RespostasDialogo respostas;
    // The callback runs while the totals dialog is open and reads its rows before the 0 ends it.
    // With another kind of dialog linhas stays empty and the comparison fails.
    respostas.responde([&](QDialog& d) {
        auto* j = qobject_cast<WTotRub*>(&d);
        if (j)
            for (int i = 0; i < j->ModeloRubricas->rowCount(); ++i)
                linhas << j->ModeloRubricas->item(i, 0)->text() + " " + j->ModeloRubricas->item(i, 1)->text();
        return 0;
    });
    w->TotRub->click();
    // Both lines fall under one rubrica and come out as a single row: 100,50 + 100,50.
    EXPECT_EQ(linhas, QStringList({"01.01.01.010101.A 201,000"}));

    w->SSTab1->setCurrentIndex(0);
    w->FForn->click();
    EXPECT_TRUE(w->CForn->isEnabled());
    QTest::keyClicks(w->CForn, "2");
    w->Carregar->setFocus(); // leaving: padded, but no such supplier
    QApplication::processEvents();
    EXPECT_EQ(respostas.textos().back(), "Fornecedor Inexistente !");
    EXPECT_EQ(w->CForn->text(), "");
    w->CForn->setText("00000001");
    w->Carregar->click();
    EXPECT_EQ(folhas(), QStringList({"0000000125 201,000 Aberta"}));
    w->FForn->click();
    EXPECT_FALSE(w->CForn->isEnabled());
    w->Carregar->click();
    EXPECT_EQ(folhas().size(), 2);
    // A real double click also makes the row current, so that is done before the signal is emitted
    // by hand.
    w->Folhas->setCurrentIndex(w->Folhas->model()->index(1, 0));
    emit w->Folhas->doubleClicked(w->Folhas->model()->index(1, 0));
    EXPECT_EQ(w->LNumero->text(), "0000000130");
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
}
