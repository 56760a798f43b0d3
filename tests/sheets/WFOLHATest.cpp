/*
 * Drives the pay-sheet window WFOLHA as a user would, by keys, clicks, tab changes and focus
 * moves, and checks what it shows, what it enables and when it reads the database. The fixture
 * creates a 2026 base with two suppliers; the tests add documents, sheet lines and links, and then
 * open the window, usually followed by abreFolha() to type a sheet number. Much of the behaviour
 * hangs on focus, so the window has to be shown and active before a test begins. RespostasDialogo
 * stands in for the user at modal boxes and records their texts.
 */
#include "BaseTeste.h"
#include "Dados.h"
#include "ProxyCorte.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "app/RegistaPrograma.h"
#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "core/MainMod.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"
#include "sheets/ui/OrdenacaoLista.h"
#include "sheets/ui/WFOLHA.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// Gives each test its own base, fixed number and date formats and, after abre(), an active window.
// Rows written through db before abre() are there when the window first reads; rows written later
// show only once the window reads again.
class JanelaFolha : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // A year of its own, not today's: only the window's date checks
        // look at the clock, and their test reads it as they do.
        db = &criaBaseAno(2026);
        entraComo("01", "ANA");
        // With these set, 123456 cents read "1.234,56" and 2026-03-01 reads "01-03-2026", the
        // forms the expectations are written in.
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        // Just these two exist. Tests use 00000003 for a supplier without a record, whose name
        // column must come out empty.
        Dados::fornecedor(*db, "00000001", "Fornecedor Um");
        Dados::fornecedor(*db, "00000002", "Fornecedor Dois");
    }
    void TearDown() override
    {
        // The window is destroyed before the base class takes down the state it was opened on.
        w.reset();
        BaseTeste::TearDown();
    }

    // Opens the window shown and active, as the user has it.
    void abre()
    {
        w.reset(WFOLHA::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        // Focus events reach a window only when it is active, and most checks here need them, so
        // the helper waits for activation before returning.
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Types a number into the field and presses Enter.
    void abreFolha(const QString& numero)
    {
        // Brings tab 1 to the front, the tab on which Esc also puts the focus back into this
        // field.
        w->SSTab1->setCurrentIndex(1);
        w->LNumero->setFocus();
        w->LNumero->clear();
        // An empty string sends no keys, so abreFolha("") presses Enter on an empty field.
        QTest::keyClicks(w->LNumero, numero);
        QTest::keyClick(w->LNumero, Qt::Key_Return);
    }

    // Reads one column from top to bottom as displayed, so a single comparison covers both the
    // contents and the order of the rows.
    static QStringList coluna(const QTreeView* v, int c)
    {
        QStringList r;
        const QAbstractItemModel* m = v->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, c).data().toString();
        return r;
    }

    // The state colour is set through the palette, so it is read back from there.
    static QColor cor(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

    QSqlDatabase* db = nullptr;
    std::unique_ptr<WFOLHA> w;
};

} // namespace

TEST_F(JanelaFolha, MenuAbreAJanelaNoSeparadorDeIntroducao)
{
    RegistaPrograma();
    WOrvandel principal;
    // The main window lives on the stack; deleting itself on close would free an object the test
    // still owns.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    principal.escolhe("E04");
    QMdiSubWindow* sub = principal.janela("E04");
    ASSERT_NE(sub, nullptr);
    auto* f = qobject_cast<WFOLHA*>(sub->widget());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Processamento da Folha de Pagamentos");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(f->minimumSize(), f->maximumSize()); // fixed size
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_EQ(f->SSTab1->tabText(0), "Folhas Existentes &1");
    EXPECT_EQ(f->SSTab1->tabText(3), "Ligações a Requisições &4");
    // Until a number is opened there is no sheet on show: number, state and title stay blank,
    // documents may be added, but links cannot be undone.
    EXPECT_TRUE(f->LNumero->text().isEmpty());
    EXPECT_TRUE(f->SitFolha->text().isEmpty());
    EXPECT_TRUE(f->Tit[0]->text().isEmpty());
    EXPECT_TRUE(f->EliProcessar->isHidden());
    EXPECT_TRUE(f->ObsGerais->isHidden());
    EXPECT_TRUE(f->Adicionar->isEnabled());
    EXPECT_FALSE(f->EliminarAtrib->isEnabled());
    principal.close();
    Janelas::limpa();
}

TEST_F(JanelaFolha, BaseQueNaoAbreNaoAbreAJanela)
{
    RespostasDialogo respostas;
    // Points the window at a file that does not exist. The failure is told in one box, and abre()
    // gives back a null pointer that callers have to test for.
    BaseDados = pasta() + "/nao_existe.db";
    EXPECT_EQ(WFOLHA::abre(), nullptr);
    EXPECT_EQ(respostas.vistos(), 1);
}

TEST_F(JanelaFolha, EstadosDaFolha)
{
    // The three lines of sheet 125 cover the ways a line counts: "+" adds, "-" subtracts and "N"
    // counts as zero. Sheet 200 has aberto "N" and so is processed; sheet 300 also has natureza
    // "O", which makes it a salary sheet.
    Dados::linhaFolha(*db, {.numfolha = "0000000125", .fornecedor = "00000001", .numfact = "F1", .afecta = "+",
                            .centimos = 123456, .datafolha = "2026-03-10"});
    Dados::linhaFolha(*db, {.numfolha = "0000000125", .fornecedor = "00000002", .numfact = "F2", .afecta = "-",
                            .centimos = 2050});
    Dados::linhaFolha(*db, {.numfolha = "0000000125", .fornecedor = "00000003", .numfact = "F3", .afecta = "N",
                            .centimos = 999});
    Dados::linhaFolha(*db, {.numfolha = "0000000200", .fornecedor = "00000001", .numfact = "P1", .aberto = "N",
                            .datafolha = "2026-05-02"});
    // Links the F2 line alone, so that one row of the three gets the link icon.
    Dados::ligacao(*db, "0000000125", "00000002", "FA", "F2");
    Dados::linhaFolha(*db, {.numfolha = "0000000300", .aberto = "N", .natureza = "O"});
    abre();

    // What is typed, then what the window must show for it: padded number, state, colour, whether
    // the sheet can be changed, its line count and whether Texto is enabled.
    struct Caso {
        const char* digitado;
        const char* numero;
        const char* situacao;
        QColor cor;
        bool editavel;
        int linhas;
        bool texto;
    } casos[] = {
        {"125", "0000000125", "Aberta", QColor(0, 128, 0), true, 3, false},
        {"200", "0000000200", "Processada", QColor(255, 0, 0), false, 1, true},
        {"", "0000000000", "Nova Folha", QColor(0, 0, 192), true, 0, true},
        {"ABC", "0000000ABC", "Nova Folha", QColor(0, 0, 192), true, 0, true},
    };
    // The cases run one after another in the same window, so they also show that nothing stays
    // behind: the list goes from 3 lines to 1 and then to 0.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        abreFolha(c.digitado);
        EXPECT_EQ(w->LNumero->text(), c.numero);
        EXPECT_EQ(w->SitFolha->text(), c.situacao);
        for (const QLabel* l : {w->SitFolha, w->Tit[0], w->Tit[1], w->Tit[2]})
            EXPECT_EQ(cor(l), c.cor);
        EXPECT_EQ(w->DocLF->model()->rowCount(), c.linhas);
        for (const QWidget* b : std::initializer_list<const QWidget*>{w->Adicionar, w->Retirar, w->Cativos,
                                                                     w->Processar, w->EliminarAtrib})
            EXPECT_EQ(b->isEnabled(), c.editavel);
        // The undo of processing is offered just where editing is barred, that is, on the
        // processed sheet.
        EXPECT_EQ(w->EliProcessar->isHidden(), c.editavel);
        // Texto does not follow the other controls: it is off for the open sheet, but on for the
        // processed one and for new numbers.
        EXPECT_EQ(w->Texto->isEnabled(), c.texto);
        EXPECT_EQ(w->Tit[1]->text(), QString("Lançamentos efectuados para a Folha N.º ") + c.numero);
        EXPECT_EQ(w->Tit[0]->text(), QString("Ligações efectuadas para a Folha N.º ") + c.numero);
    }

    abreFolha("125");
    // The sign comes from afecta: 2050 with "-" gives "-20,50", and 999 with "N" gives "0,00".
    EXPECT_EQ(coluna(w->DocLF, WFOLHA::ColValor), QStringList({"1.234,56", "-20,50", "0,00"}));
    EXPECT_EQ(coluna(w->DocLF, WFOLHA::ColNome), QStringList({"Fornecedor Um", "Fornecedor Dois", ""}));
    // The column shows the document's own date, here the helper's default, while LData below shows
    // the sheet's date.
    EXPECT_EQ(coluna(w->DocLF, WFOLHA::ColData).value(0), "01-03-2026");
    // 1.234,56 less 20,50 is 1.214,06; the "N" line adds nothing.
    EXPECT_EQ(w->TotalFolha->valor(), Montante::deCentimos(123456 - 2050));
    EXPECT_EQ(w->LData->ConteudoAMD(), "2026-03-10");
    EXPECT_FALSE(w->LData->isEnabled());
    const QAbstractItemModel* m = w->DocLF->model();
    EXPECT_TRUE(m->index(0, 0).data(Qt::DecorationRole).isNull());
    EXPECT_FALSE(m->index(1, 0).data(Qt::DecorationRole).isNull()); // the linked line
    EXPECT_EQ(w->DLigacao->rowCount(), 1);

    // A salary sheet is not opened here.
    RespostasDialogo respostas;
    abreFolha("300");
    ASSERT_EQ(respostas.textos(), QStringList({" Esta folha é de processamento de Ordenados !"}));
    EXPECT_EQ(w->LNumero->text(), "");
    EXPECT_EQ(w->SitFolha->text(), "Aberta"); // the sheet on show stays
}

TEST_F(JanelaFolha, EnterESaidaDoCampoAbremAFolhaUmaVez)
{
    Dados::linhaFolha(*db, {.numfolha = "0000000125", .fornecedor = "00000001", .numfact = "F1"});
    abre();
    abreFolha("125");
    ASSERT_EQ(w->DocLF->model()->rowCount(), 1);
    // A line written meanwhile shows only if the sheet is opened again.
    Dados::linhaFolha(*db, {.numfolha = "0000000125", .fornecedor = "00000001", .numfact = "F2"});
    // Moves the focus away with the number unchanged since Enter opened it, so the sheet must not
    // be read again and the new line stays unseen.
    QTest::mouseClick(w->DocAp->viewport(), Qt::LeftButton);
    // Makes sure the focus really left the field; otherwise the unchanged row count would prove
    // nothing.
    ASSERT_TRUE(w->DocAp->viewport()->hasFocus() || w->DocAp->hasFocus());
    EXPECT_EQ(w->DocLF->model()->rowCount(), 1);

    // Leaving a changed number opens it, padded.
    w->LNumero->setFocus();
    // "125" differs from the padded "0000000125" already opened, so it counts as a change although
    // it names the same sheet. Leaving now reads it again and finds both lines.
    w->LNumero->setText("125");
    QTest::mouseClick(w->DocAp->viewport(), Qt::LeftButton);
    EXPECT_EQ(w->LNumero->text(), "0000000125");
    EXPECT_EQ(w->DocLF->model()->rowCount(), 2);
}

TEST_F(JanelaFolha, CaixaDeMensagemAoAbrirNaoAbreSegundaVez)
{
    Dados::linhaFolha(*db, {.numfolha = "0000000300", .aberto = "N", .natureza = "O"});
    abre();
    RespostasDialogo respostas;
    // The box takes the focus away from the field while the number opens.
    respostas.responde([&](QDialog&) {
        // Leaving the field normally opens the number. Here the opening begun by Enter is still
        // waiting on its box, and a second one started from inside it would raise a second box.
        w->DocAp->setFocus(Qt::MouseFocusReason);
        return 0;
    });
    abreFolha("300");
    EXPECT_EQ(respostas.vistos(), 1);
}

TEST_F(JanelaFolha, ApostrofoViraAcentoGrave)
{
    abre();
    w->LNumero->setFocus();
    // Real key presses are needed, since the swap is checked as the text is typed. The field is
    // not left, so the number is not padded either.
    QTest::keyClicks(w->LNumero, "1'2");
    EXPECT_EQ(w->LNumero->text(), "1`2");
}

TEST_F(JanelaFolha, NovoNumeroPropostoAbreSoComEnter)
{
    abre();
    w->LNumero->setFocus();
    w->LNumero->setText("77");
    // A mouse click moves the focus first, so 77 is opened and padded before the button acts. With
    // no sheet in the base there is nothing to count on from.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(w->LNumero->text(), "0000000077"); // leaving the field opened it; no sheet line: unchanged

    Dados::linhaFolha(*db, {.numfolha = "0000000125"});
    abreFolha("125");
    // click() sends no mouse event and leaves the focus alone. The proposal is one above the
    // existing sheet, 125 + 1, and is written unpadded because it has not been opened yet.
    w->Command1->click();
    EXPECT_EQ(w->LNumero->text(), "126");
    EXPECT_TRUE(w->LNumero->hasFocus());
    // The state still belongs to sheet 125: proposing a number must not open it, and only the
    // Enter below does.
    EXPECT_EQ(w->SitFolha->text(), "Aberta");
    QTest::keyClick(w->LNumero, Qt::Key_Return);
    EXPECT_EQ(w->LNumero->text(), "0000000126");
    EXPECT_EQ(w->SitFolha->text(), "Nova Folha");
}

TEST_F(JanelaFolha, DataVaziaOuDeOutroAno)
{
    abre();
    abreFolha("1");
    // The date can be edited only on a sheet that has no lines yet, so the test opens an unused
    // number.
    ASSERT_TRUE(w->LData->isEnabled());
    // A refused date is replaced by today's and the focus goes back to the date. With an empty
    // date and 1999 as the open year two messages follow each other: the empty date becomes today,
    // and today is not in 1999. The last case repeats the first, to show that the check still
    // works after the others.
    struct Caso {
        const char* data;
        const char* anoAberto; // none: the year of today
        QStringList mensagens;
    } casos[] = {
        {"", nullptr, {" A Data não pode ser Vazia !"}},
        {"", "1999", {" A Data não pode ser Vazia !", "Ano Diferente do Ano em Aberto !"}},
        {"2001-06-01", nullptr, {"Ano Diferente do Ano em Aberto !"}},
        {"", nullptr, {" A Data não pode ser Vazia !"}},
    };
    // AnoAberto is a global shared with the rest of the program, so its value is kept here and put
    // back after the loop.
    const QString ano = AnoAberto;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        // The window reads today as it checks: a case during which the day
        // turned is run again.
        for (bool feito = false; !feito;) {
            const QDate hoje = QDate::currentDate();
            AnoAberto = c.anoAberto ? QString(c.anoAberto) : QString::number(hoje.year());
            w->LData->setConteudoAMD(c.data);
            w->LData->txtData->setFocus();
            // A fresh recorder for each run, so that the texts of a repeated or earlier case are
            // not counted.
            RespostasDialogo respostas;
            w->LNumero->setFocus();
            // Taken before the wait, which runs the event loop, so that both values are what the
            // check itself left.
            const QStringList textos = respostas.textos();
            const QString data = w->LData->ConteudoAMD();
            // The focus comes back to the date some time after the check has returned, hence a
            // wait of up to a second and not a direct test.
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->LData->txtData->hasFocus(); }, 1000));
            if (QDate::currentDate() != hoje)
                continue;
            feito = true;
            EXPECT_EQ(textos, c.mensagens);
            EXPECT_EQ(data, hoje.toString("yyyy-MM-dd"));
        }
    }
    AnoAberto = ano;
    // A date of the open year passes.
    w->LData->setConteudoAMD(ano + "-02-03");
    w->LData->txtData->setFocus();
    RespostasDialogo respostas;
    w->LNumero->setFocus();
    EXPECT_EQ(respostas.vistos(), 0);
    EXPECT_EQ(w->LData->ConteudoAMD(), ano + "-02-03");
}

TEST_F(JanelaFolha, DocumentosDisponiveisEOrdenacao)
{
    Dados::documento(*db, {.numero = "B", .fornecedor = "00000002", .data = "2026-01-15", .centimos = 900});
    Dados::documento(*db, {.numero = "A", .fornecedor = "00000001", .data = "2026-02-01", .afecta = "-",
                           .centimos = 10000});
    // In state T, which documents on a sheet have, so it must be missing from the waiting list. D
    // dates from 2025 and is listed all the same.
    Dados::documento(*db, {.numero = "C", .fornecedor = "00000001", .situacao = "T", .data = "2026-03-01"});
    Dados::documento(*db, {.numero = "D", .fornecedor = "00000003", .data = "2025-12-01", .centimos = 12000});
    abre();
    const QAbstractItemModel* m = w->DocAp->model();
    EXPECT_EQ(coluna(w->DocAp, WFOLHA::ColNumero), QStringList({"A", "B", "D"}));
    EXPECT_EQ(coluna(w->DocAp, WFOLHA::ColValor), QStringList({"-100,00", "9,00", "120,00"}));
    EXPECT_EQ(coluna(w->DocAp, WFOLHA::ColData), QStringList({"01-02-2026", "15-01-2026", "01-12-2025"}));
    EXPECT_EQ(coluna(w->DocAp, WFOLHA::ColNome), QStringList({"Fornecedor Um", "Fornecedor Dois", ""}));
    // The key strings together document type, number and supplier: "FA" + "A" + "00000001".
    EXPECT_EQ(m->index(0, 0).data(WFOLHA::PapelChave).toString(), "FAA00000001");

    // One direction for the whole list, flipped on every click; texts compare.
    QHeaderView* h = w->DocAp->header();
    // The clicks add up: the direction turns on each one and does not start over when another
    // column is clicked, so the third click sorts descending again. As texts, "9,00" comes before
    // "120,00" because 9 is greater than 1.
    struct Clique {
        int coluna;
        QStringList ordem;
    } cliques[] = {
        {WFOLHA::ColValor, {"B", "D", "A"}}, // descending: "9,00", "120,00", "-100,00"
        {WFOLHA::ColValor, {"A", "D", "B"}}, // ascending
        {WFOLHA::ColData, {"B", "D", "A"}},  // descending: "15-01-2026", "01-12-2025", "01-02-2026"
    };
    for (const Clique& c : cliques) {
        h->sectionClicked(c.coluna);
        EXPECT_EQ(coluna(w->DocAp, WFOLHA::ColNumero), c.ordem) << c.coluna;
    }
    // Three clicks leave the list descending, which is held as 1.
    EXPECT_EQ(w->OrdemDocAp->ordem(), 1);

    // Kept when the list is refilled.
    Dados::documento(*db, {.numero = "E", .fornecedor = "00000001", .data = "2026-02-20"});
    w->CarregaDocumentos();
    EXPECT_EQ(coluna(w->DocAp, WFOLHA::ColNumero), QStringList({"E", "B", "D", "A"}));
}

TEST_F(JanelaFolha, SeparadoresEEsc)
{
    Dados::linhaFolha(*db, {.numfolha = "0000000125", .fornecedor = "00000001", .numfact = "F1"});
    Dados::linhaFolha(*db, {.numfolha = "0000000200", .fornecedor = "00000001", .numfact = "P1", .aberto = "N"});
    Dados::ligacao(*db, "0000000125", "00000001", "FA", "F1");
    // A second link, on another sheet and with an amount of its own, to tell the full list from
    // that of a single sheet.
    Dados::ligacao(*db, "0000000200", "00000001", "FA", "P1", 123450);
    RespostasDialogo respostas;
    abre();
    // Every link of the year until a sheet is opened (read as the tab shows),
    // and no undo.
    w->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(w->DLigacao->rowCount(), 2);
    EXPECT_FALSE(w->EliminarAtrib->isEnabled());
    EXPECT_EQ(w->DLigacao->headerData(2, Qt::Horizontal).toString(), "Valor Req.");
    EXPECT_EQ(w->DLigacao->index(0, 5).data().toString(), "50");
    EXPECT_EQ(w->DLigacao->index(0, 2).data().toString(), "100");
    // Trailing zeros are dropped here, so 1234,50 reads "1.234,5". The requisition amount in
    // column 2 is twice the link's amount: 2 × 1234,5 = 2469.
    EXPECT_EQ(w->DLigacao->index(1, 5).data().toString(), "1.234,5");
    EXPECT_EQ(w->DLigacao->index(1, 2).data().toString(), "2.469");

    // The general notes appear with tab 2 and are still there on tab 0; going to tab 3 hides them.
    w->SSTab1->setCurrentIndex(2);
    EXPECT_FALSE(w->ObsGerais->isHidden());
    w->SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(w->ObsGerais->isHidden());
    w->SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(w->ObsGerais->isHidden());

    abreFolha("125");
    w->SSTab1->setCurrentIndex(3);
    // Opening a sheet narrows the list from both links to its own.
    EXPECT_EQ(w->DLigacao->rowCount(), 1);
    EXPECT_TRUE(w->EliminarAtrib->isEnabled());
    EXPECT_TRUE(w->DBGrid2->hasFocus());

    abreFolha("200");
    w->SSTab1->setCurrentIndex(3);
    EXPECT_FALSE(w->EliminarAtrib->isEnabled()); // processed: links stay

    // Esc: back to the number field, from any tab.
    w->SSTab1->setCurrentIndex(2);
    w->ObsGerais->setFocus();
    // The key goes to the sheet's line list although another tab is in front, to show that Esc is
    // not tied to the field or tab in use.
    QTest::keyClick(w->DocLF, Qt::Key_Escape);
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(w->LNumero->hasFocus());
    EXPECT_TRUE(w->ObsGerais->isHidden());
    // The recorder was there before the window opened, so this covers the whole test: no box was
    // raised.
    EXPECT_EQ(respostas.textos(), QStringList());
}

// On a server year the window reads at opening only the list of its first
// tab, the waiting documents; the sheets and the links are read when their
// tabs first show, kept while the window is open, and read again by the
// search button and by processing a sheet.
TEST_F(JanelaFolha, CadaListaLidaQuandoSeMostra)
{
    SO_SERVIDOR("conta as instruções que chegam ao servidor");
    Dados::documento(*db, {.numero = "A"});
    Dados::documento(*db, {.numero = "F1", .situacao = "T"});
    Dados::linhaFolha(*db, {.numfolha = "0000000125", .fornecedor = "00000001", .numfact = "F1"});
    Dados::linhaFolha(*db, {.numfolha = "0000000200", .fornecedor = "00000001", .numfact = "P1", .aberto = "N"});
    Dados::ligacao(*db, "0000000125", "00000001", "FA", "F1");
    const auto proxy = proxyPara(caminhoBase());
    // Has to come before the window opens, so that its connection passes through the counting
    // proxy.
    FicheiroBaseDados = BaseDados = atravesDe(*proxy, caminhoBase());
    // The tables each statement since the last look reads from.
    const auto lidas = [&] {
        QStringList r;
        for (const QByteArray& t : proxy->contagem().textos)
            for (const char* tabela : {"movfor", "movfolha", "ligacao"})
                if (t.contains(QByteArray(" FROM ") + tabela))
                    r << QString::fromLatin1(tabela);
        proxy->zeraContagem();
        return r;
    };
    abre();
    EXPECT_EQ(lidas(), QStringList{"movfor"});
    EXPECT_EQ(w->DocAp->model()->rowCount(), 1);
    // Still empty although two sheets exist, as the tab of this list has not been shown.
    EXPECT_EQ(w->Folhas->model()->rowCount(), 0);

    // Tabs in the order they are shown, with the tables that each change may read. Tabs 0 and 3
    // are visited twice, and the second visit must read nothing.
    const struct {
        int separador;
        QStringList lidas;
    } passos[] = {{0, {"movfolha"}}, {1, {}}, {0, {}}, {3, {"ligacao"}}, {2, {}}, {3, {}}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.separador);
        w->SSTab1->setCurrentIndex(p.separador);
        EXPECT_EQ(lidas(), p.lidas);
    }
    EXPECT_EQ(w->Folhas->model()->rowCount(), 2);
    EXPECT_EQ(w->DLigacao->rowCount(), 1);
    w->Carregar->click();
    EXPECT_EQ(lidas(), QStringList{"movfolha"});

    // Processing reads the list of sheets again, once it has been shown.
    abreFolha("125");
    // Throws away the statements of opening the sheet, so that the check below sees those of
    // processing alone.
    lidas();
    RespostasDialogo respostas;
    respostas.responde(1);
    w->Processar->click();
    EXPECT_EQ(w->SitFolha->text(), "Processada");
    EXPECT_TRUE(lidas().contains("movfolha"));
    // Sheet 200 was processed from the start; 125 joins it here, although the list's tab is not in
    // front while the button is clicked.
    EXPECT_EQ(coluna(w->Folhas, 3), QStringList({"Processada", "Processada"}));
}

TEST_F(JanelaFolha, DuplosCliquesSoComBotoesActivos)
{
    Dados::documento(*db, {.numero = "A"});
    Dados::linhaFolha(*db, {.numfolha = "0000000125", .fornecedor = "00000001", .numfact = "F1"});
    Dados::linhaFolha(*db, {.numfolha = "0000000200", .fornecedor = "00000001", .numfact = "P1", .aberto = "N"});
    abre();
    // Removal now runs: the line's document is missing, which it reports.
    RespostasDialogo respostas;
    int adicionar = 0, retirar = 0, observacoes = 0;
    // Counting the buttons' own signals shows that a double click acts through the button. A
    // disabled button sends no clicked signal, so a barred action leaves its counter alone.
    QObject::connect(w->Adicionar, &QPushButton::clicked, [&] { ++adicionar; });
    QObject::connect(w->Retirar, &QPushButton::clicked, [&] { ++retirar; });
    QObject::connect(w->Observacoes, &QPushButton::clicked, [&] { ++observacoes; });
    auto duplo = [](QTreeView* v) {
        emit v->doubleClicked(v->model()->index(0, 0));
    };
    abreFolha("125");
    duplo(w->DocAp);
    duplo(w->DocLF);
    EXPECT_EQ(adicionar, 1);
    EXPECT_EQ(retirar, 1);
    EXPECT_EQ(observacoes, 0);
    // On a processed sheet a double click on a waiting document does nothing, and one on a sheet
    // line goes to the observations instead of removing it.
    abreFolha("200");
    duplo(w->DocAp);
    duplo(w->DocLF);
    EXPECT_EQ(adicionar, 1);
    EXPECT_EQ(retirar, 1);
    EXPECT_EQ(observacoes, 1);
}
