/*
 * Works the documents window and its subsidy dialog through their controls, and checks the screen,
 * the messages and the database behind them. The first fixture obtains the window from the factory
 * registered as E01 and leaves it on the list page; the second adds islands, municipalities and a
 * parish and turns to the next tab. Codes are typed as keys and the field is then left, because
 * leaving it is what completes or refuses a code. An answer other than the default is handed to
 * respostas before the click that opens the dialog, as the dialog is worked while that click is
 * still running.
 */
#include "BaseDocumentos.h"
#include "ColaTexto.h"
#include "FalhaForcada.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "controls/WPesqTabelas.h"
#include "core/MainMod.h"
#include "documents/ListaDocumentos.h"
#include "documents/ui/WMOVFOR.h"
#include "documents/ui/WMovforSubs.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

using L = ListaDocumentos::Coluna;

// The documents window over a year of a few documents, on its list page.
class PaginaLista : public BaseDocumentos {
protected:
    void SetUp() override
    {
        BaseDocumentos::SetUp();
        // Amounts are stored in ten-thousandths: 12345000 is 1234.50. This first document is also
        // the oldest, so it is row 0 of the full list.
        f1 = documento({"FT", "F1", "00000123", "2026-01-05", "P", "CC1", "01.01.01.010101.A", 12345000});
        f2 = documento({"FT", "F2", "00000123", "2026-03-01", "A", "CC2"});
        n1 = documento({"NC", "N1", "00000123", "2026-02-01", "P", "CC1", "01.01.01"});
        f3 = documento({"FT", "F3", "0000AB12", "2026-01-20", "P", "CC2"});
        documento({"OR", "S1", "0000AB12", "2026-01-31", "P"});
        f4 = documento({"FT", "F4", "0000AB12", "2026-03-01", "T"});
        Sql::executa(db(), "UPDATE movfor SET datafolha = '2026-01-07', folhanum = '0000000042' WHERE record = ?",
                     {f1});
        // The windows must be registered before E01 can be looked up.
        RegistaPrograma();
        const Janelas::Registo* r = Janelas::procura("E01");
        ASSERT_TRUE(r && r->fabrica);
        w.reset(static_cast<WMOVFOR*>(r->fabrica()));
        ASSERT_TRUE(w);
        w->show();
        // The window has to be active, or QApplication::focusWidget() would give nothing and the
        // focus checks would fail.
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->SSTab1->setCurrentIndex(0);
    }
    void TearDown() override
    {
        // The window goes before the base is torn down. The globals are then emptied so that the
        // separators or the plan prefix set by one test do not reach the next.
        w.reset();
        SimboloDecimal.clear();
        SimboloMilhares.clear();
        AgrupamentoDigitos.clear();
        ActivaBaseUtilizador.clear();
        BasePlanoUtilizador.clear();
        BaseDocumentos::TearDown();
    }

    static void assenta()
    {
        // Handling one event may post another, so a single pass might stop halfway; twenty passes
        // let such chains run out.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
    // Types into the field and leaves it for another control.
    void escreve(QWidget* campo, const QString& texto, QWidget* depois)
    {
        campo->setFocus(Qt::TabFocusReason);
        assenta();
        // The keys go to whichever widget really took the focus, which may be an inner editor of
        // campo rather than campo itself.
        QWidget* alvo = QApplication::focusWidget();
        ASSERT_TRUE(alvo);
        // Selecting the old text makes the typed text replace it instead of being added to it.
        if (auto* l = qobject_cast<QLineEdit*>(alvo))
            l->selectAll();
        QTest::keyClicks(alvo, texto);
        depois->setFocus(Qt::TabFocusReason);
        assenta();
    }
    QStringList numeros()
    {
        QStringList r;
        // Read from the model and not from the database, so it tells what the list last loaded.
        for (int i = 0; i < w->DMovFor->rowCount(); ++i)
            r << w->DMovFor->index(i, L::Numero).data().toString();
        return r;
    }
    // Makes the row of that record current, which also brings its details up to date. When the
    // record is not listed the current row stays where it was.
    void vaiPara(qint64 record)
    {
        for (int i = 0; i < w->DMovFor->rowCount(); ++i)
            if (w->DMovFor->index(i, L::Record).data().toLongLong() == record)
                w->DBGrid1->setCurrentIndex(w->DMovFor->index(i, 0));
    }
    int existe(qint64 record)
    {
        return int(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM movfor WHERE record = ?", {record})));
    }
    int historia() { return int(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM History"))); }

    // Records of the listed documents. The order S1 has none here, as the list does not show it.
    qint64 f1 = 0, f2 = 0, n1 = 0, f3 = 0, f4 = 0;
    // Answers the dialogs in the user's place. Its counts and texts add up over the whole test, so
    // a check on them covers the earlier steps as well.
    RespostasDialogo respostas;
    std::unique_ptr<WMOVFOR> w;
};

} // namespace

TEST_F(PaginaLista, ListaColunasEDetalhes)
{
    EXPECT_TRUE(w->Eliminar->isEnabled());
    EXPECT_EQ(numeros(), (QStringList{"F1", "F3", "N1", "F2", "F4"}));
    const QStringList titulos = {"A",        "Fornecedor", "Tipo",    "Numero",  "Data",  "Observações", "Sit",
                                 "Valor",    "Data Folha", "Nº Folha", "C.Custo", "Rubrica", "T.Des", "Val.Desc."};
    for (int i = 0; i < titulos.size(); ++i) {
        EXPECT_EQ(w->DMovFor->headerData(i, Qt::Horizontal).toString(), titulos[i]);
        EXPECT_FALSE(w->DBGrid1->isColumnHidden(i));
    }
    // These two columns are loaded for the window's own use: the record identifies the row, and
    // the second observation fills a box in the details.
    EXPECT_TRUE(w->DBGrid1->isColumnHidden(L::Record));
    EXPECT_TRUE(w->DBGrid1->isColumnHidden(L::Observa2));
    EXPECT_EQ(w->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(w->DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);

    // Dates and the amounts as the list's model shows them.
    SimboloDecimal = ",";
    SimboloMilhares = ".";
    AgrupamentoDigitos = "3";
    Sql::executa(db(), "UPDATE movfor SET descv = 315000 WHERE record = ?", {f1});
    // Loads the list again so that the changed descv and the separators set above both show.
    w->verTodos();
    auto celula = [&](int coluna) { return w->DMovFor->index(0, coluna).data().toString(); };
    EXPECT_EQ(celula(L::Data), "05-01-2026");
    EXPECT_EQ(celula(L::DataFolha), "07-01-2026");
    // 12345000 / 10000 = 1234.5, grouped by threes and shown with two decimals.
    EXPECT_EQ(celula(L::Valor), "1.234,50");
    EXPECT_EQ(celula(L::FolhaNum), "0000000042");
    // 315000 / 10000 = 31.5; this column does not pad the decimals.
    EXPECT_EQ(celula(L::Descv), "31,5");

    // The details follow the current row, shown or not; a code not found
    // leaves its box as it was.
    EXPECT_EQ(w->DENome->text(), "Papelaria Central");
    EXPECT_EQ(w->DERubrica->text(), "Material de escritório");
    EXPECT_EQ(w->DECCusto->text(), "Serviços Centrais");
    EXPECT_EQ(w->DEObs2->text(), "Segunda F1");
    // F3 now has a supplier code with no name and a cost centre that exists, so one box must keep
    // F1's text while the other changes.
    Sql::executa(db(), "UPDATE movfor SET fornecedor = '00000999', centrocusto = 'CC2' WHERE record = ?", {f3});
    w->verTodos();
    vaiPara(f3);
    EXPECT_EQ(w->DENome->text(), "Papelaria Central");
    EXPECT_EQ(w->DECCusto->text(), "Oficinas");
    EXPECT_EQ(w->DEObs2->text(), "Segunda F3");
    w->Detalhes->click();
    // The details were already filled while this frame was hidden; the button merely changes which
    // frame is on top.
    EXPECT_EQ(w->Molduras->currentWidget(), w->FrameDetalhes);
    w->FecharDetalhes->click();
    EXPECT_EQ(w->Molduras->currentWidget(), w->FrameFiltros);
}

TEST_F(PaginaLista, FiltrosVerTodosELancamento)
{
    for (QLineEdit* c : {w->CTipo, w->CForn, w->CCusto, w->CConta})
        EXPECT_FALSE(c->isEnabled());
    // A supplier typed as digits, processed documents only, newest first.
    w->FForn->setChecked(true);
    EXPECT_TRUE(w->CForn->isEnabled());
    EXPECT_TRUE(w->P5->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->CForn);
    escreve(w->CForn, "123", w->FDocP);
    // Digits are padded with zeros on the left to the eight of a supplier code.
    EXPECT_EQ(w->CForn->text(), "00000123");
    EXPECT_EQ(w->DForn->text(), "Papelaria Central");
    w->FDocP->setChecked(true);
    w->Filtrar->click();
    // F2 is the same supplier's but in state A, so the processed box leaves it out.
    EXPECT_EQ(numeros(), (QStringList{"N1", "F1"}));

    // A blocked supplier and a heading of any kind are criteria too.
    escreve(w->CForn, "200", w->FDocP);
    EXPECT_EQ(w->DForn->text(), "Devedor Lda");
    w->FConta->setChecked(true);
    escreve(w->CConta, "01.01", w->FDocP);
    EXPECT_EQ(w->DConta->text(), "Despesas correntes");
    // No dialog so far: neither the blocked supplier nor the upper-level heading 01.01 was
    // objected to.
    EXPECT_EQ(respostas.vistos(), 0);

    // An unknown code: the Part's message, the field emptied and focused,
    // its description as it was.
    escreve(w->CConta, "9", w->FDocP);
    EXPECT_EQ(respostas.textos(), QStringList{"Conta Inexistente !"});
    EXPECT_EQ(w->CConta->text(), "");
    EXPECT_EQ(w->DConta->text(), "Despesas correntes");
    EXPECT_EQ(QApplication::focusWidget(), w->CConta);

    // The whole list again; the boxes keep their state. Unchecking a box
    // empties its field but leaves the list.
    w->VerTodos->click();
    EXPECT_EQ(numeros().size(), 5);
    EXPECT_TRUE(w->FForn->isChecked());
    w->FForn->setChecked(false);
    EXPECT_EQ(w->CForn->text(), "");
    EXPECT_EQ(w->DForn->text(), "");
    EXPECT_FALSE(w->CForn->isEnabled());
    EXPECT_EQ(numeros().size(), 5);

    // A checked box with an empty field lists nothing; a posting reloads the
    // list with the query in force.
    w->FConta->setChecked(false);
    w->FTipo->setChecked(true);
    w->Filtrar->click();
    EXPECT_TRUE(numeros().isEmpty());
    escreve(w->CTipo, "nc", w->FDocP);
    EXPECT_EQ(w->CTipo->text(), "NC");
    w->FDocP->setChecked(false);
    w->Filtrar->click();
    EXPECT_EQ(numeros(), QStringList{"N1"});
    // Deleting belongs to the list page, so its button goes off on the posting page.
    w->SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(w->Eliminar->isEnabled());
    w->LData->setConteudoAMD("2026-04-01");
    // The first element spells out its type because the type of the list is deduced from it; the
    // bare braces after it then convert. Moving to LObs1 after each text makes every field check
    // its code before the next one is typed.
    for (auto [campo, texto] : {std::pair<QWidget*, QString>{w->LNumero, "N2"}, {w->LCTipo, "NC"},
                                {w->LCForn, "ab12"}, {w->LCConta, "01.01.01.010101.A"}, {w->LValor, "3"}})
        escreve(campo, texto, w->LObs1);
    w->Lancar->click();
    // N2 is of 2026-04-01 and so comes before N1, and the absence of the FT documents shows that
    // the kind filter is still in force.
    EXPECT_EQ(numeros(), (QStringList{"N2", "N1"}));
}

// A supplier's name shown beside its filter moves nothing in the frame.
TEST_F(PaginaLista, FiltroMantemADisposicaoAoMostrarONome)
{
    // A name longer than the usual one, to show up any layout that grows with its text.
    Sql::executa(db(), "UPDATE fornecedor SET NOME = 'Papelaria Central dos Açores, Lda' WHERE CODIGO = '00000123'");
    assenta();
    // Positions are kept by widget, and taken after the pending events so that the first layout is
    // not mistaken for a shift.
    QHash<QWidget*, QRect> antes;
    for (QWidget* c : w->FrameFiltros->findChildren<QWidget*>())
        antes.insert(c, c->geometry());

    w->FForn->click();
    escreve(w->CForn, "123", w->Filtrar);
    ASSERT_EQ(w->DForn->text(), "Papelaria Central dos Açores, Lda");
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(it.key()->geometry(), it.value()) << it.key()->objectName().toStdString();
    // The layout must not hold still by cutting the name: its full width has to fit inside the
    // label.
    EXPECT_GE(w->DForn->contentsRect().width(), w->DForn->fontMetrics().horizontalAdvance(w->DForn->text()));
    EXPECT_FALSE(w->P6->geometry().intersects(w->CConta->geometry()));
}

TEST_F(PaginaLista, PrefixoDaRubricaAteEscolherDaLista)
{
    ActivaBaseUtilizador = "1";
    BasePlanoUtilizador = "01.01.";
    w->FConta->setChecked(true);
    assenta();
    EXPECT_EQ(w->CConta->text(), "01.01.");
    // The cursor stands after the six characters of the prefix, so typing goes on from there.
    EXPECT_EQ(w->CConta->cursorPosition(), 6);
    // The answer is queued before P6 is clicked, since the search is over by the time that click
    // returns.
    respostas.responde([](QDialog& d) {
        auto& p = static_cast<WPesqTabelas&>(d);
        EXPECT_EQ(p.windowTitle(), "Plano");
        p.Lista->setCurrentIndex(p.Lista->model()->index(0, 0));
        p.escolhe();
        // Passes on the result the search dialog set for itself when the row was chosen.
        return d.result();
    });
    w->P6->click();
    assenta();
    EXPECT_EQ(w->CConta->text(), "01.01.01.010101.A");
    // From now on the field is entered as it stands, and Enter leaves it.
    w->FDocP->setFocus(Qt::TabFocusReason);
    w->CConta->setFocus(Qt::TabFocusReason);
    assenta();
    EXPECT_EQ(w->CConta->text(), "01.01.01.010101.A");
    QTest::keyClick(w->CConta, Qt::Key_Return);
    assenta();
    EXPECT_NE(QApplication::focusWidget(), w->CConta);
}

TEST_F(PaginaLista, EliminacaoComAsGuardas)
{
    // F4 is in state T, and this line is what puts it on a payment sheet; F1 needs none, being
    // processed.
    Sql::executa(db(), "INSERT INTO movfolha (numfolha, fornecedor, tipfact, numfact) "
                       "VALUES ('0000000007', '0000AB12', 'FT', 'F4')");
    vaiPara(f1);
    w->Eliminar->click();
    vaiPara(f4);
    w->Eliminar->click();
    EXPECT_EQ(respostas.textos(),
              (QStringList{"Este Documento já está Processado. Impossível Eliminar",
                           "Este Documento já está Inserido na \nFolha de Pagamento N.º 0000000007\nImpossível Eliminar "}));
    EXPECT_EQ(QApplication::focusWidget(), w->DBGrid1);

    // Asked, and not confirmed.
    vaiPara(f2);
    QStringList pergunta;
    // The texts are gathered while the dialog is open, because its widgets may be gone once it
    // closes. Returning 0 stands for not confirming, 1 for confirming.
    respostas.responde([&](QDialog& d) {
        for (const QLabel* l : d.findChildren<QLabel*>())
            pergunta << l->text();
        // Buttons the dialog keeps hidden are left out, so the check covers what the user can see.
        for (const QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isVisibleTo(&d))
                pergunta << b->text();
        return 0;
    });
    w->Eliminar->click();
    EXPECT_EQ(respostas.titulos().last(), "Eliminar");
    EXPECT_TRUE(pergunta.contains("Confirma a Eliminação do Doc. Selecionado?")) << pergunta.join('|').toStdString();
    EXPECT_TRUE(pergunta.contains("C&onfirma"));
    EXPECT_EQ(existe(f2), 1);

    // A failed deletion: the error, the row stays, no History row.
    FalhaForcada recusa(db(), "BEFORE DELETE", "movfor");
    respostas.responde(1);
    w->Eliminar->click();
    // Two refusals, the question declined, the question confirmed and the error message make five.
    EXPECT_EQ(respostas.vistos(), 5);
    EXPECT_EQ(existe(f2), 1);
    EXPECT_EQ(historia(), 0);
    // The user stays on the row that could not be deleted and can try again.
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), numeros().indexOf("F2"));
    // Without this the confirmed deletion below would fail too.
    recusa.retira();

    // Confirmed: gone with its History row, the list read again at its first row.
    respostas.responde(1);
    w->Eliminar->click();
    EXPECT_EQ(existe(f2), 0);
    EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT Observa FROM History")), "Eliminar Doc Fornecedor :FT  F2");
    EXPECT_EQ(numeros(), (QStringList{"F1", "F3", "N1", "F4"}));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);

    // Nothing listed, nothing to delete.
    w->FTipo->setChecked(true);
    w->Filtrar->click();
    w->Eliminar->click();
    // With the kind box checked and its field empty the list has no rows, and this message comes
    // in place of the question.
    EXPECT_EQ(respostas.textos().last(), "Não existem Registos para eliminar!");
}

namespace {

// The subsidy dialog of the same window, over islands 0001 and 0002, three
// municipalities and one parish.
class DialogoSubsidios : public PaginaLista {
protected:
    void SetUp() override
    {
        PaginaLista::SetUp();
        Sql::executa(db(), "INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0001', 'Santa Maria'), ('0003', 'Terceira')");
        // Code 0001 is used in both islands, so a municipality is identified by island and code
        // together.
        Sql::executa(db(), "INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES ('0003', '0001', 'Angra'), "
                           "('0003', '0002', 'Praia'), ('0001', '0001', 'Vila do Porto')");
        Sql::executa(db(), "INSERT INTO Freguesias (Ilha, Concelho, Codigo, Descricao) "
                           "VALUES ('0003', '0002', '0004', 'Lajes')");
        // Gives the JOF box of the dialog one earlier text to offer.
        Sql::executa(db(), "UPDATE movfor SET JOF = 'JO 1' WHERE record = ?", {f1});
        // The button that opens the subsidy dialog is on this page.
        w->SSTab1->setCurrentIndex(1);
    }

    // Shows the dialog through the button and works it while it is shown.
    void abre(const std::function<void(WMovforSubs&)>& trabalho)
    {
        // Queued first and run from inside the click below. The captured references stay valid
        // because that click does not return until the dialog is done.
        respostas.responde([&](QDialog& d) {
            // An error box in its place is a failure, not a dialog to work.
            auto* subs = qobject_cast<WMovforSubs*>(&d);
            if (!subs) {
                ADD_FAILURE() << "Em vez do diálogo: " << d.windowTitle().toStdString();
                return 0;
            }
            auto& s = *subs;
            s.show();
            // Focus moves and key presses in the dialog need it active, as they do in the window.
            QApplication::setActiveWindow(&s);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
            assenta();
            trabalho(s);
            assenta();
            // Hands back whatever the work led to, be it confirming, cancelling or closing.
            return d.result();
        });
        w->cmdSubsidios->click();
        // As a modal dialog gives the activation back when it closes.
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    static QStringList itens(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
};

} // namespace

TEST_F(DialogoSubsidios, ConfirmadoLancadoEReaberto)
{
    abre([&](WMovforSubs& s) {
        EXPECT_EQ(s.windowTitle(), "Lançamento de documentos de Fornecedores");
        // A blank entry comes first, then the text already used by F1.
        EXPECT_EQ(itens(s.comboJOF), (QStringList{"", "JO 1"}));
        EXPECT_EQ(s.comboJOF->currentText(), "");
        // Esc in the island's field does nothing; in the next one it goes back.
        s.txtIlha->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.txtIlha, Qt::Key_Escape);
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), s.txtIlha);
        QTest::keyClicks(s.txtIlha, "3");
        QTest::keyClick(s.txtIlha, Qt::Key_Return);
        assenta();
        // Island codes are padded to four digits, so 3 becomes 0003.
        EXPECT_EQ(s.txtIlha->text(), "0003");
        EXPECT_EQ(s.lblIlha->text(), "Terceira");
        EXPECT_EQ(QApplication::focusWidget(), s.txtConcelho);
        QTest::keyClick(s.txtConcelho, Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), s.txtIlha);

        // A five-character code is refused.
        escreve(s.txtConcelho, "00002", s.txtFreguesia);
        // The code is not shortened to 0002, which exists in this island: it counts as unknown,
        // and the field is emptied and focused again.
        EXPECT_EQ(respostas.textos().last(), "Concelho Inexistente !");
        EXPECT_EQ(s.txtConcelho->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), s.txtConcelho);

        // The municipalities of the island only.
        QStringList lista;
        // A second answer, queued while the first is still being worked, for the search opened
        // from within the dialog.
        respostas.responde([&](QDialog& d) {
            auto& p = static_cast<WPesqTabelas&>(d);
            for (int i = 0; i < p.Lista->model()->rowCount(); ++i)
                lista << p.Lista->model()->index(i, 1).data().toString();
            // Row 1 is Praia, whose code 0002 is checked after the choice.
            p.Lista->setCurrentIndex(p.Lista->model()->index(1, 0));
            p.escolhe();
            return d.result();
        });
        s.cmdConcelho->click();
        EXPECT_EQ(lista, (QStringList{"Angra", "Praia"}));
        EXPECT_EQ(s.txtConcelho->text(), "0002");
        EXPECT_EQ(s.lblConcelho->text(), "Praia");

        escreve(s.txtFreguesia, "4", s.comboEncLegal);
        EXPECT_EQ(s.lblFreguesia->text(), "Lajes");
        // Longer than the 100 characters a document keeps; the posted row is checked for the cut.
        s.comboEncLegal->setEditText(QString(120, u'L'));
        s.comboJOF->setEditText("JO 1");
        // The six checks: the last one missing.
        s.cmdContinuar->click();
        // The five fields filled above pass, so the message must be about the purpose. The dialog
        // stays open for it to be completed.
        EXPECT_EQ(respostas.textos().last(), "Tem que seleccionar a Finalidade !");
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), s.comboFinalidade);
        s.comboFinalidade->setEditText("Apoio às obras");
        s.cmdContinuar->click();
    });
    EXPECT_TRUE(w->TemSubsidio);
    ASSERT_TRUE(w->janelaSubsidios());
    // The confirmed dialog is hidden and not destroyed, so opening it again finds its codes.
    EXPECT_FALSE(w->janelaSubsidios()->isVisible());
    EXPECT_EQ(w->subsidio.ilha, "0003");

    // Reopened and changed, then closed by its box: the confirmed data stay.
    abre([&](WMovforSubs& s) {
        EXPECT_EQ(s.txtConcelho->text(), "0002");
        // The codes come back as they were, but this box starts blank again.
        EXPECT_EQ(s.comboFinalidade->currentText(), "");
        // Left unconfirmed on purpose: the posting below must still write parish 0004 and not this
        // 9.
        s.txtFreguesia->setText("9");
        s.close();
    });
    EXPECT_TRUE(w->TemSubsidio);
    // The two marks differ: Confirmado tells how the latest opening ended, while TemSubsidio says
    // that confirmed data are waiting for the posting.
    EXPECT_FALSE(w->janelaSubsidios()->Confirmado);

    w->LData->setConteudoAMD("2026-04-01");
    for (auto [campo, texto] : {std::pair<QWidget*, QString>{w->LNumero, "S9"}, {w->LCTipo, "FT"},
                                {w->LCForn, "ab12"}, {w->LCConta, "01.01.01.010101.A"}, {w->LValor, "3"}})
        escreve(campo, texto, w->LObs1);
    w->Lancar->click();
    QSqlQuery q = Sql::executa(db(), "SELECT Subsidio, Ilha, Concelho, Freguesia, EncLegal, JOF, Finalidade "
                                     "FROM movfor WHERE numero = 'S9'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1), "0003");
    EXPECT_EQ(q.value(2), "0002");
    EXPECT_EQ(q.value(3), "0004");
    // 120 letters were entered and 100 are stored.
    EXPECT_EQ(q.value(4).toString(), QString(100, u'L'));
    EXPECT_EQ(q.value(5), "JO 1");
    EXPECT_EQ(q.value(6), "Apoio às obras");
    // The dialog and the mark were that document's.
    EXPECT_FALSE(w->TemSubsidio);
    // A subsidy serves one posting: without this reset the next document would carry the same
    // data.
    EXPECT_EQ(w->janelaSubsidios(), nullptr);

    // A new dialog offers the texts of the documents posted.
    abre([&](WMovforSubs& s) {
        EXPECT_EQ(s.txtIlha->text(), "");
        // The purpose posted with S9 is now on offer, read from the documents and not from the
        // dialog that was destroyed.
        EXPECT_EQ(itens(s.comboFinalidade), (QStringList{"", "Apoio às obras"}));
        s.Cancelar->click();
    });
    EXPECT_FALSE(w->TemSubsidio);
}

// The three texts hold no more than a document keeps of them, typed or
// pasted, cut between whole characters: what the clerk sees is what is
// posted.
TEST_F(DialogoSubsidios, TextosComoODocumentoOsGuarda)
{
    abre([&](WMovforSubs& s) {
        const QString letras(99, u'a');
        const QString cem(100, u'x');
        for (QComboBox* c : {s.comboEncLegal, s.comboJOF, s.comboFinalidade}) {
            SCOPED_TRACE(c->objectName().toStdString());
            QLineEdit* l = c->lineEdit();
            l->setFocus();
            // The pasted sign takes two UTF-16 units, so 99 + 2 = 101 would pass the limit of 100.
            // Cutting at 100 would leave half a character, so the whole sign is dropped and 99
            // letters remain.
            colaTexto(l, letras + QStringView(u"\U0001F4B6").toString(), ViaColagem::CtrlV);
            EXPECT_EQ(l->text(), letras);
            // The b takes the hundredth place and the c finds no room.
            QTest::keyClicks(l, "bc");
            EXPECT_EQ(l->text(), letras + u'b');
            l->clear();
            colaTexto(l, QString(150, u'x'), ViaColagem::CtrlV);
            EXPECT_EQ(l->text(), cem);
        }
        // What would be posted is the same cut text that the boxes show.
        const DocumentoFornecedor::Subsidio d = s.dados();
        EXPECT_EQ(d.encLegal, cem);
        EXPECT_EQ(d.jof, cem);
        EXPECT_EQ(d.finalidade, cem);
        s.Cancelar->click();
    });
}

TEST_F(DialogoSubsidios, CriarPelasRotinasDoMenu)
{
    QWidget* pai = nullptr;
    RegistaAccao("mnuIlhas", [&](QWidget* p) { pai = p; });
    abre([&](WMovforSubs& s) {
        s.cmdCriarIlha->click();
        EXPECT_EQ(pai, &s);
        s.Cancelar->click();
    });
    // Creating an island and then cancelling leaves the document without a subsidy.
    EXPECT_FALSE(w->TemSubsidio);
}
