/*
 * Checks the window that prints pay sheets, from the search that lists them, through the options
 * and signatories it saves, to the pages it sends to the preview. The fixture writes one processed
 * and one open supplier sheet and a salary sheet. A printing test runs Pesquisa(), picks a row
 * with escolhe(), queues the answers to the coming boxes and calls Imprime(), then reads the pages
 * back from the preview's document. Answers are used up in the order the boxes appear, so they
 * must be queued in that order.
 */
#include "FolhasTeste.h"
#include "Formulario.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/Edatas.h"
#include "controls/WAlert.h"
#include "core/Definicoes.h"
#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"
#include "shell/Janelas.h"
#include "sheets/ui/WImpFolha.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

// Holds the window, the answers to its boxes and the texts those boxes showed. The window is not
// shown by abre(); tests that need focus call mostra() as well.
class ImpressaoFolhas : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        entraComo("01", "SUPERVISOR");
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        // Printing changes this global, so it is set again for each test; the window takes the
        // first state of its duplex box from it.
        ImpressaoDuplex = true;
        rubrica("01.01.01.010101.A", "Alínea A");
        fornecedor("00000001", "Alfa");
        // Processed (last field "N") and with a single document, dated in March.
        linha({"0000000001", "01.01.01.010101.A", "00000001", "2026-03-02", "F1", 123456, "+", 0, 0, "F",
               "2026-03-10", "N"});
        // The open sheet: 10,00 less 30,00 makes -20,00. Its documents are of January and February
        // but the sheet is dated April, which shows that the months listed come from the
        // documents.
        linha({"0000000123", "01.01.01.010101.A", "00000001", "2026-01-05", "F2", 1000, "+", 0, 0, "F",
               "2026-04-10", "S"});
        linha({"0000000123", "01.01.01.010101.A", "00000001", "2026-02-05", "F3", 3000, "-", 0, 0, "F",
               "2026-04-10", "S"});
        // The salary sheet has no supplier sheet number and keeps its own in the last field. It is
        // also 0000000001, so the number alone does not tell the two kinds apart.
        linha({"", "01.01.01.010101.A", "", "2026-04-30", "", 90000, "+", 0, 0, "O", "2026-04-30", "N",
               "0000000001"});
    }

    void TearDown() override
    {
        janela.reset();
        FolhasTeste::TearDown();
    }

    WImpFolha& abre()
    {
        // The new window is built before reset() destroys the old one, so on reopening it can show
        // only what was saved by then. EXPECT is used because a fatal assertion needs a function
        // returning void.
        janela.reset(WImpFolha::abre());
        EXPECT_NE(janela, nullptr);
        return *janela;
    }

    void mostra()
    {
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    // Answers the next question box with a result, keeping its title,
    // message and the captions of its answer buttons.
    void responde(int resultado)
    {
        respostas.responde([this, resultado](QDialog& d) {
            // A dialog of another class makes the cast throw, which fails the test instead of
            // answering the wrong box.
            const auto& w = dynamic_cast<WAlert&>(d);
            QStringList textos{w.windowTitle(), w.Label1->text()};
            // Hidden buttons are left out, so the kept text tells how many answers the box
            // offered, as in "...|Continuar" for a warning with one.
            for (const QPushButton* b : {w.Command1, w.Command2})
                if (!b->isHidden())
                    textos << b->text();
            caixas << textos.join(u'|');
            return resultado;
        });
    }

    QStringList linhaLista(int i) const
    {
        QStringList r;
        for (int c = 0; c < janela->Folhas->columnCount(); ++c)
            r << janela->Folhas->topLevelItem(i)->text(c);
        return r;
    }

    // Needs a search first, as the rows exist only after Pesquisa().
    void escolhe(int i) { janela->Folhas->topLevelItem(i)->setSelected(true); }

    RespostasDialogo respostas;
    // One entry per box answered through responde(), with its parts joined by "|".
    QStringList caixas;
    std::unique_ptr<WImpFolha> janela;
};

} // namespace

TEST_F(ImpressaoFolhas, MenuAbreAJanelaComOsValoresPorOmissao)
{
    RegistaPrograma();
    const Janelas::Registo* r = Janelas::procura("L05");
    ASSERT_TRUE(r && r->fabrica);
    // The factory gives back a general widget; the cast checks the class registered under "L05",
    // and the fixture takes ownership.
    janela.reset(qobject_cast<WImpFolha*>(r->fabrica()));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), "Impressão de Folhas de Pagamento");
    EXPECT_TRUE(janela->FForn->isChecked());
    EXPECT_TRUE(janela->chkRosto->isChecked() && janela->chkConteudo->isChecked() &&
                janela->chkObservacoes->isChecked());
    EXPECT_TRUE(janela->ImpCap->isChecked() && janela->ImpParc->isChecked() && janela->ImpContaC->isChecked());
    EXPECT_FALSE(janela->chkImprimeParciaisUmDoc->isChecked());
    EXPECT_FALSE(janela->chkIgnoraMargens->isChecked());
    EXPECT_TRUE(janela->chkDuplex->isChecked());
    EXPECT_EQ(janela->Text1->maxLength(), 50);
    EXPECT_EQ(janela->Text3->maxLength(), 20); // configura.local holds 20
}

TEST_F(ImpressaoFolhas, PesquisaListaFolhasComValorEstadoEMeses)
{
    abre();
    janela->Pesquisa();
    ASSERT_EQ(janela->Folhas->topLevelItemCount(), 2);
    EXPECT_EQ(linhaLista(0), (QStringList{"0000000001", "10-03-2026", "1.234,56", "Processada", "Março"}));
    EXPECT_EQ(linhaLista(1), (QStringList{"0000000123", "10-04-2026", "-20,00", "Aberta", "Jan/Fev"}));
    // The empty number is filled up to ten zeros by the search and does not filter: the next
    // search runs with the zeros in place and still finds its sheet.
    EXPECT_EQ(janela->NumFolha->text(), "0000000000");

    janela->FOrd->setChecked(true);
    janela->Pesquisa();
    ASSERT_EQ(janela->Folhas->topLevelItemCount(), 1);
    EXPECT_EQ(linhaLista(0), (QStringList{"0000000001", "30-04-2026", "900,00", "Processada", "Abril"}));
}

TEST_F(ImpressaoFolhas, NumeroPreenchidoAoSairEPesquisaSoEssaFolha)
{
    abre();
    mostra();
    janela->NumFolha->setFocus();
    // The blanks are dropped before padding, so " 123 " becomes "0000000123" and not a number with
    // spaces in it.
    QTest::keyClicks(janela->NumFolha, " 123 ");
    QTest::keyClick(janela->NumFolha, Qt::Key_Return); // Enter moves on
    EXPECT_EQ(janela->NumFolha->text(), "0000000123");
    EXPECT_FALSE(janela->NumFolha->hasFocus());
    janela->Pesquisa();
    ASSERT_EQ(janela->Folhas->topLevelItemCount(), 1);
    EXPECT_EQ(janela->Folhas->topLevelItem(0)->text(0), "0000000123");

    // Entering a box selects its text, so that typing replaces it.
    janela->Text1->setText("Antigo");
    janela->Text1->setFocus();
    // Lets events still waiting from the focus change run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(janela->Text1->selectedText(), "Antigo");
}

TEST_F(ImpressaoFolhas, EscNaDataInicialFicaLaNaFinalRecua)
{
    abre();
    mostra();
    janela->DataIni->setFocus();
    // The date control is made of inner widgets, and the focus rests on one of them. Keys
    // therefore go to that child, and the checks ask whether it lies inside the control.
    QWidget* inicio = QApplication::focusWidget();
    ASSERT_TRUE(inicio && janela->DataIni->isAncestorOf(inicio));
    QTest::keyClick(inicio, Qt::Key_Escape);
    // The first date has no earlier field to go back to, so Esc leaves the focus where it was.
    EXPECT_EQ(QApplication::focusWidget(), inicio);

    janela->DataFim->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(janela->DataIni->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(ImpressaoFolhas, OpcoesGuardadasAoFecharEAoImprimir)
{
    abre();
    janela->ImpCap->setChecked(false);
    janela->ImpContaC->setChecked(false);
    janela->chkImprimeParciaisUmDoc->setChecked(true);
    janela->chkIgnoraMargens->setChecked(true);
    janela->chkDuplex->setChecked(false);
    // Closing writes the choice of parts and nothing on margins or duplex. After reopening, those
    // two are back at their earlier state, the duplex box following the global set in SetUp.
    janela->Fecha();
    // Closing saves the four options, and not these two.
    EXPECT_EQ(Definicoes::lerTexto("IMPFOLHA", "ImpContac"), "0");
    EXPECT_EQ(Definicoes::lerTexto("IMPFOLHA", "chkIgnoraMargens"), "");
    abre();
    EXPECT_FALSE(janela->ImpCap->isChecked());
    EXPECT_TRUE(janela->ImpParc->isChecked());
    EXPECT_FALSE(janela->ImpContaC->isChecked());
    EXPECT_TRUE(janela->chkImprimeParciaisUmDoc->isChecked());
    EXPECT_FALSE(janela->chkIgnoraMargens->isChecked());
    EXPECT_TRUE(janela->chkDuplex->isChecked());

    janela->chkIgnoraMargens->setChecked(true);
    janela->chkDuplex->setChecked(false);
    janela->Text1->setText("Rui Responsável");
    janela->Text2->setText("O Presidente");
    janela->txtNomeAssina->setText("Ana Assinante");
    janela->Text3->setText("Ponta Delgada");
    // With the row gone, saving the signatories has to create it and not just update it; the
    // reading below expects exactly one.
    Sql::executa(*db, "DELETE FROM configura");
    janela->Imprime(); // nothing chosen: the options and signatories are saved all the same
    EXPECT_EQ(respostas.textos(), QStringList{"Não escolheu qualquer folha ! "});
    EXPECT_EQ(Definicoes::lerTexto("IMPFOLHA", "chkIgnoraMargens"), "1");
    // Duplex is kept under CONFIG and in the global, not with the options of this window, so it
    // reaches other printing as well.
    EXPECT_EQ(Definicoes::lerTexto("CONFIG", "DUPLEX"), "0");
    EXPECT_FALSE(ImpressaoDuplex);
    QSqlQuery q = Sql::executa(*db, "SELECT responsavel, assina, nomeassina, local FROM configura");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Rui Responsável");
    EXPECT_EQ(q.value(1).toString(), "O Presidente");
    EXPECT_EQ(q.value(2).toString(), "Ana Assinante");
    EXPECT_EQ(q.value(3).toString(), "Ponta Delgada");
    EXPECT_FALSE(q.next());
    // Nothing was printed, so no entry may be written to the history.
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT COUNT(*) FROM History")), 0);

    abre();
    EXPECT_EQ(janela->Text1->text(), "Rui Responsável");
    EXPECT_EQ(janela->Text3->text(), "Ponta Delgada");
    EXPECT_FALSE(janela->chkDuplex->isChecked());
}

TEST_F(ImpressaoFolhas, FolhaAbertaAvisaEDepoisPerguntaFormatoEDestino)
{
    abre();
    janela->Pesquisa();
    // Row 1 is the open sheet 0000000123, the one that brings up the warning.
    escolhe(1);
    responde(0); // the warning's own cancel
    janela->Imprime();
    // Cancelling the warning must end the printing there: a single box, and no question on format.
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].toStdString(), "Listagem do Plano|ATENÇÃO!!\nEsta Folha está Aberta !|Continuar");

    caixas.clear();
    // The warning now lets printing go on, and format and destination follow in that order.
    responde(1); // "Continuar"
    responde(2); // "Formato A4"
    responde(1); // "Ecran"
    janela->Imprime();
    ASSERT_EQ(caixas.size(), 3);
    EXPECT_EQ(caixas[1].toStdString(), "Listagem da Folha|Tipo de Impressão Pretendida|Formato A3|Formato A4");
    EXPECT_EQ(caixas[2].toStdString(), "Listagem do Plano|Tipo de Impressão Pretendida|&Ecran|&Impressora");
    // The three parts ticked: the cover on A4 portrait, the detail pages on
    // landscape, the observations page on portrait, without page numbers, in
    // the preview: the cover with the listed total and months, the rows of
    // the sheet's lines.
    cPrinter& prt = janela->PrtFolha();
    ASSERT_TRUE(prt.janelaPrevisao() && prt.janelaPrevisao()->isVisible());
    const DocumentoImpressao& doc = prt.VSPrinter()->documento();
    EXPECT_EQ(doc.nome, "Folha de Pagamentos a Fornecedores");
    ASSERT_EQ(doc.numeroPaginas(), 3);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(210, 297));
    EXPECT_EQ(doc.pagina(2).papel, QSizeF(297, 210));
    EXPECT_EQ(doc.pagina(3).papel, QSizeF(210, 297));
    const FonteTexto a10n{"arial", 10, true};
    const FonteTexto c10n{"courier new", 10, true};
    // Expected texts give font, position and, for amounts, right alignment at the stated x. The
    // months and the total are those of the search: "Jan/Fev" and -20,00.
    const auto textos = Formulario::textos(doc, 1, Formulario::MargensJob);
    EXPECT_TRUE(Formulario::contem(textos, {{"Mês(es) de Jan/Fev", a10n, 130, 158},
                                            {"Folha n.º 0000000123 ,para pagamento de despesas - ", a10n, 0, 163},
                                            {"-20,00", c10n, 185, 175, Formulario::Alinha::Direita},
                                            {"TOTAL", c10n, 135, 179},
                                            {"-20,00", c10n, 185, 179, Formulario::Alinha::Direita}}));
    // Page numbers would begin with "Página"; the cover must have none.
    EXPECT_TRUE(std::none_of(textos.begin(), textos.end(),
                             [](const Formulario::Texto& t) { return t.texto.startsWith("Página"); }));
    EXPECT_EQ(janela->OrigemX, 10);
    EXPECT_EQ(janela->OrigemY, 10);
    prt.janelaPrevisao()->close();
}

// The cover's total is the search's amount, not the list's text read back:
// separators changed after the search leave it whole.
TEST_F(ImpressaoFolhas, TotalDaCapaVemDaPesquisa)
{
    abre();
    janela->Pesquisa();
    escolhe(0);
    ASSERT_EQ(linhaLista(0).value(2), "1.234,56");
    // Swaps the separators while the list still shows "1.234,56". Read back with a decimal point
    // that text would no longer mean 1234,56; the cover must print the same amount as "1,234.56".
    SimboloDecimal = ".";
    SimboloMilhares = ",";
    // With only the cover left ticked the document has one page.
    janela->chkConteudo->setChecked(false);
    janela->chkObservacoes->setChecked(false);
    // Sheet 0000000001 is processed, so no warning comes first and the format is the first
    // question.
    responde(2); // "Formato A4"
    responde(1); // "Ecran"
    janela->Imprime();
    cPrinter& prt = janela->PrtFolha();
    ASSERT_TRUE(prt.janelaPrevisao() && prt.janelaPrevisao()->isVisible());
    const DocumentoImpressao& doc = prt.VSPrinter()->documento();
    ASSERT_EQ(doc.numeroPaginas(), 1);
    const FonteTexto c10n{"courier new", 10, true};
    EXPECT_TRUE(Formulario::contem(Formulario::textos(doc, 1, Formulario::MargensJob),
                                   {{"TOTAL", c10n, 135, 179},
                                    {"1,234.56", c10n, 185, 179, Formulario::Alinha::Direita}}));
    prt.janelaPrevisao()->close();
}

TEST_F(ImpressaoFolhas, ImprimeComOTipoDaUltimaPesquisa)
{
    abre();
    janela->Pesquisa();
    escolhe(0);
    janela->FOrd->setChecked(true); // changed after the search: the list still shows supplier sheets
    janela->chkIgnoraMargens->setChecked(false); // whatever an earlier test saved
    janela->chkDuplex->setChecked(false);
    // A3 brings a third question after the destination, on which side of the sheet to print.
    responde(1); // "Formato A3"
    responde(1); // "Ecran"
    responde(2); // "Movimentos e Valores"
    janela->Imprime();
    EXPECT_EQ(caixas.value(2).toStdString(),
              "Imprimir|Tipo de Impressão Pretendida ?|Rosto e Observações|Movimentos e Valores");
    // The sheet's detail side on A3 landscape, in the preview.
    cPrinter& prt = janela->PrtFolha();
    ASSERT_TRUE(prt.janelaPrevisao() && prt.janelaPrevisao()->isVisible());
    const DocumentoImpressao& doc = prt.VSPrinter()->documento();
    EXPECT_EQ(doc.nome, "Folha de Pagamentos a Fornecedores");
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(420, 297));
    const FonteTexto t10{"Times New Roman", 10};
    // The amount is expected twice, beside the line at 47 and near the foot of the page at 269.
    EXPECT_TRUE(Formulario::contem(Formulario::textos(doc, 1, Formulario::MargensJob),
                                   {{"Visto: ", t10, 12, 6},
                                    {" Alfa", {"Times New Roman", 10, true}, 77, 41},
                                    {"1.234,56", t10, 348, 47, Formulario::Alinha::Direita}, // on the address line
                                    {"1.234,56", t10, 348, 269, Formulario::Alinha::Direita}}));
    prt.janelaPrevisao()->close();

    // FOrd has been ticked since before the first printing, so this search lists salary sheets.
    // Ticking FForn afterwards must not turn the job back into one for suppliers.
    janela->Pesquisa(); // now salary sheets
    escolhe(0);
    janela->FForn->setChecked(true);
    // For a salary sheet the destination is the first question; no format is asked.
    responde(1); // "Ecran"
    janela->Imprime();
    // The salary sheet's page in the preview.
    ASSERT_TRUE(prt.janelaPrevisao() && prt.janelaPrevisao()->isVisible());
    // The same preview is used again, so the document is fetched anew after this printing.
    const DocumentoImpressao& ordenados = prt.VSPrinter()->documento();
    EXPECT_EQ(ordenados.nome, "Folhas de Ordenados");
    ASSERT_EQ(ordenados.numeroPaginas(), 1);
    const FonteTexto t12n{"Times New Roman", 12, true};
    EXPECT_TRUE(Formulario::contem(Formulario::textos(ordenados, 1, Formulario::MargensJob),
                                   {{"Folha de Ordenados Nº 0000000001", {"courier new", 12, true}, 5, 63},
                                    {"900,00", t12n, 197, 107, Formulario::Alinha::Direita}}));
    prt.janelaPrevisao()->close();

    // Cancelling the destination prints nothing.
    responde(0);
    janela->Imprime();
    // The preview window outlives its closing and stays merely hidden, so it can still be asked.
    // Had the cancelled job been printed, it would be visible again.
    EXPECT_FALSE(prt.janelaPrevisao()->isVisible());
}
