/*
 * Drives the supplier document window through its own widgets, with real focus, key and mouse
 * events, and then reads movfor and History to see what was posted. The fixture opens the window
 * through the factory registered as E01, while respostas answers the dialogs and keeps their
 * texts. Field checks run as the focus leaves a field, so events have to be processed before their
 * effects are asserted. Posting checks the codes again, and several tests change the database
 * between typing and posting to show it.
 */
#include "BaseDocumentos.h"
#include "FalhaForcada.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "core/MainMod.h"
#include "controls/AvisosCampo.h"
#include "documents/ui/WDescontos.h"
#include "documents/ui/WMOVFOR.h"
#include "documents/ui/WVCativos.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The parsed result is used without a check, so the text must be a valid amount written with a
// decimal point.
Montante m(const char* texto) { return *Montante::deTexto(QString::fromLatin1(texto)); }

class JanelaDocumentos : public BaseDocumentos {
protected:
    void SetUp() override
    {
        BaseDocumentos::SetUp();
        // The windows must be registered before E01 is looked up.
        RegistaPrograma();
        const Janelas::Registo* r = Janelas::procura("E01");
        ASSERT_TRUE(r && r->fabrica);
        // The factory's result is cast without a check, so E01 must stay registered to WMOVFOR;
        // the fixture owns the window from here on.
        w.reset(static_cast<WMOVFOR*>(r->fabrica()));
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        // Qt reports no focus widget while the application has no active window, so the focus
        // assertions depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, while what it works on still
        // exists. The two symbols are globals and would change how later tests show and read
        // amounts.
        w.reset();
        SimboloDecimal.clear();
        SimboloMilhares.clear();
        BaseDocumentos::TearDown();
    }

    // Lets the messages and focus moves of the field checks run.
    static void assenta()
    {
        // Handling one event can queue another, such as a focus move after a message, so several
        // passes are made; the fixed number keeps the wait bounded.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
    // Types into the field and leaves it with Enter, as the user does.
    void escreve(QWidget* campo, const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        // A composite field can hand the focus to an editor inside it, so the keys go to whatever
        // widget really received the focus.
        QWidget* alvo = QApplication::focusWidget();
        ASSERT_TRUE(alvo);
        // With the old text selected, typing replaces it: writing "100" over "100" gives 100 and
        // not 100100.
        if (auto* l = qobject_cast<QLineEdit*>(alvo))
            l->selectAll();
        QTest::keyClicks(alvo, texto);
        QTest::keyClick(alvo, Qt::Key_Return);
        assenta();
    }
    // Leaves out the 'RE' rows, which are requisition commitments put there by the fixture and not
    // documents posted by the window.
    int documentos() { return int(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM movfor WHERE tipo <> 'RE'"))); }

    RespostasDialogo respostas;
    std::unique_ptr<WMOVFOR> w;
};

} // namespace

TEST_F(JanelaDocumentos, AbreNaPaginaDeEntrada)
{
    EXPECT_EQ(w->windowTitle(), "Entrada de Documentos em Fornecedores");
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(w->SSTab1->tabText(1), "Página &2");
    EXPECT_FALSE(w->Eliminar->isEnabled());
    EXPECT_TRUE(w->Cativam->isHidden());
    EXPECT_TRUE(w->Descontos->isHidden());
    EXPECT_FALSE(w->cmdSubsidios->isHidden());
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(QApplication::focusWidget(), w->LData->txtData);
    // findChild searches by object name, so each widget must carry its name as a string as well as
    // being a member.
    for (const char* nome : {"SSTab1", "Eliminar", "Fechar", "LData", "chkDataAlt", "edatDataAlternativa", "LNumero",
                             "LCTipo", "Command4", "LDtipo", "LAfecta", "Portaria", "LCForn", "LP4", "LDForn",
                             "LCConta", "LP5", "LDConta", "LCCusto", "LP6", "LDCusto", "LCCambio", "LP7", "LDCambio",
                             "LDVCambio", "LValor", "LValorCambio", "LObs1", "LObs2", "txtInterv", "txtCodOper",
                             "Cativam", "Descontos", "cmdSubsidios", "Lancar"})
        EXPECT_TRUE(w->findChild<QWidget*>(nome)) << nome;

    // Leaving the browse page for the entry page disables deletion again.
    w->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(w->Eliminar->isEnabled());
    w->SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(w->Eliminar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->LData->txtData);
}

TEST_F(JanelaDocumentos, DocumentoEscritoComoOUtilizadorOEscreve)
{
    SimboloDecimal = ",";
    SimboloMilhares = ".";
    w->LData->setConteudoAMD("2026-03-15");
    escreve(w->LNumero, "FT 17");
    escreve(w->LCTipo, "ft");
    escreve(w->LCForn, "123");
    escreve(w->LCConta, "01.01.01.010101.a");
    EXPECT_EQ(respostas.vistos(), 0);
    // The supplier's currency and its rate, with four decimals.
    EXPECT_EQ(w->LCCambio->text(), "USD");
    EXPECT_EQ(w->LDVCambio->text(), "200,4820");
    EXPECT_EQ(w->LCCusto->text(), "CC2");
    escreve(w->LValor, "10");
    // 10 x 200.482 = 2004.82; the final value uses the full rate and not a rounded one.
    EXPECT_EQ(w->LValorCambio->valor(), m("2004.82"));
    escreve(w->LObs1, "Papel");
    w->Lancar->click();
    EXPECT_EQ(respostas.vistos(), 0);

    QSqlQuery q = Sql::executa(db(), "SELECT fornecedor, tipo, numero, data, datalanca, afecta, situacao, valor, "
                                     "centrocusto, rubrica, observa1 FROM movfor WHERE tipo <> 'RE'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), "00000123");
    EXPECT_EQ(q.value(1), "FT");
    EXPECT_EQ(q.value(2), "FT 17");
    EXPECT_EQ(q.value(3), "2026-03-15");
    EXPECT_EQ(q.value(4), "2026-03-15");
    EXPECT_EQ(q.value(5), "+");
    EXPECT_EQ(q.value(6), "A");
    EXPECT_EQ(Montante::daBD(q.value(7)), m("2004.82"));
    EXPECT_EQ(q.value(8), "CC2");
    // The heading was typed with a small "a" and accepted that way, but it is stored with the
    // capital.
    EXPECT_EQ(q.value(9), "01.01.01.010101.A");
    EXPECT_EQ(q.value(10), "Papel");
    // One click on the button posts exactly one row.
    EXPECT_FALSE(q.next());
    // The number typed was "FT 17", so the type and two spaces come before an "FT" that belongs to
    // the number.
    EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT Observa FROM History")), "Lançamento Doc Fornecedor :FT  FT 17");

    // Everything empties but the date, which serves the next document.
    EXPECT_EQ(w->LData->ConteudoAMD(), "2026-03-15");
    for (QLineEdit* t : {w->LNumero, w->LCTipo, w->LCForn, w->LCConta, w->LCCusto, w->LCCambio, w->LObs1})
        EXPECT_EQ(t->text(), "");
    for (QLabel* l : {w->LDtipo, w->LAfecta, w->LDForn, w->LDConta, w->LDCusto, w->LDCambio, w->LDVCambio})
        EXPECT_EQ(l->text(), "");
    EXPECT_EQ(w->LValor->valor(), Montante());
    EXPECT_EQ(w->LValorCambio->valor(), Montante());
    EXPECT_TRUE(w->Descontos->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->LData->txtData);
}

TEST_F(JanelaDocumentos, ValorFinalSegueOValorEATaxa)
{
    escreve(w->LValor, "100");
    EXPECT_EQ(w->LValorCambio->valor(), Montante()); // no rate yet
    escreve(w->LCCambio, "USD");
    EXPECT_EQ(w->LValorCambio->valor(), m("20048.2")); // a rate that passes works it out again
    escreve(w->LValorCambio, "20000"); // typed by hand: it stands
    EXPECT_EQ(w->LValorCambio->valor(), m("20000"));
    // The value is the same as before, yet leaving the field works out 100 x 200.482 again and
    // replaces the 20000 typed by hand.
    escreve(w->LValor, "100");
    EXPECT_EQ(w->LValorCambio->valor(), m("20048.2"));
    // Beyond the amount's range.
    escreve(w->LValor, "9000000000000");
    EXPECT_EQ(respostas.textos(), QStringList{"Número demasiado Grande !"});
    // The final value goes back to zero; keeping the earlier 20048.2 would pair it with a
    // different document value.
    EXPECT_EQ(w->LValorCambio->valor(), Montante());
}

TEST_F(JanelaDocumentos, RecusasEGravacaoFalhada)
{
    // A refusal shows its text and sends the focus to its field.
    w->Lancar->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Tem que Introduzir uma Data de Lançamento Válida!"});
    EXPECT_EQ(QApplication::focusWidget(), w->LData->txtData);

    w->LData->setConteudoAMD("2026-05-02");
    escreve(w->LNumero, "7");
    escreve(w->LCTipo, "nc");
    escreve(w->LCForn, "ab12");
    escreve(w->LCConta, "01.01.01.010101.A");
    escreve(w->LValor, "50");
    // A supplier blocked since it was accepted is refused at posting.
    Sql::executa(db(), "UPDATE fornecedor SET SITUACAO = 'B' WHERE CODIGO = '0000AB12'");
    w->Lancar->click();
    EXPECT_EQ(respostas.textos().last(), "Fornecedor Bloqueado !\nDívidas ao Estado");
    EXPECT_EQ(QApplication::focusWidget(), w->LCForn);
    Sql::executa(db(), "UPDATE fornecedor SET SITUACAO = 'A' WHERE CODIGO = '0000AB12'");

    // A failed store: the error, then the message; nothing is written and
    // what was typed stays.
    FalhaForcada recusa(db(), "BEFORE INSERT", "movfor");
    // Messages are counted from here because respostas also holds those of the earlier refusals.
    const int antes = respostas.vistos();
    w->Lancar->click();
    ASSERT_EQ(respostas.vistos(), antes + 2);
    EXPECT_EQ(respostas.textos().last(), "O Lançamento não foi efectuado !");
    EXPECT_EQ(documentos(), 0);
    // History must stay empty too: the record of a posting may not outlive a document that was not
    // stored.
    EXPECT_EQ(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM History")), 0);
    EXPECT_EQ(w->LCForn->text(), "0000AB12");
    EXPECT_EQ(w->LValor->valor(), m("50"));

    recusa.retira();
    // Nothing is typed again before this click, so the posting succeeds only if the failed attempt
    // left every field as it was.
    w->Lancar->click();
    EXPECT_EQ(documentos(), 1);
    // The minus sign comes from the movement type: a credit note lowers the supplier's account.
    EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT afecta FROM movfor WHERE tipo = 'NC'")), "-");
}

TEST_F(JanelaDocumentos, DescontoCalculadoAceiteELancado)
{
    w->LData->setConteudoAMD("2026-03-15");
    escreve(w->LNumero, "9");
    escreve(w->LCTipo, "FT");
    escreve(w->LCForn, "123");
    escreve(w->LCConta, "01.01.01.010101.A");
    escreve(w->LValor, "1234.56");
    // The discount button appears because supplier 123 is marked for discounts; it was hidden when
    // the window opened.
    ASSERT_FALSE(w->Descontos->isHidden());
    w->Descontos->click();
    WDescontos* d = w->janelaDescontos();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    // Being modeless, the calculator does not block the click that opened it, and the test can
    // work on its fields directly.
    EXPECT_FALSE(d->isModal());
    // The base is the document value, before the rate.
    EXPECT_EQ(d->Incide->valor(), m("1234.56"));
    d->DescP->setValor(m("2.5"));
    d->Excesso->setChecked(true);
    d->Command2->click();
    // 2.5% of 1234.56 is 30.864; with Excesso ticked the result is the whole 31 and not 30.86.
    EXPECT_EQ(d->DescV->valor(), m("31"));
    d->Command3->click();
    // Accepting with no discount chosen is refused and leaves the calculator open, so the figures
    // are not lost.
    EXPECT_EQ(respostas.textos(), QStringList{"Não Selecionou o Desconto Pretendido"});
    EXPECT_TRUE(d->isVisible());
    // List rows count from zero while the stored code counts from one: row 3 is written to descc
    // as 4.
    d->SelDesc->setCurrentRow(3);
    d->Command3->click();
    EXPECT_FALSE(d->isVisible());

    w->Lancar->click();
    QSqlQuery q = Sql::executa(db(), "SELECT descc, descp, descv, valor FROM movfor WHERE tipo = 'FT'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(Montante::daBD(q.value(1)), m("2.5"));
    // The discount is stored as calculated, neither multiplied by the rate nor taken off the
    // document value below.
    EXPECT_EQ(Montante::daBD(q.value(2)), m("31"));
    EXPECT_EQ(Montante::daBD(q.value(3)), m("247507.06")); // 1234.56 x 200.482 = 247507.05792
    // The calculator was this document's.
    EXPECT_EQ(w->janelaDescontos(), nullptr);
}

TEST_F(JanelaDocumentos, FornecedorComCativosMostraOsDocumentosPorData)
{
    // R3 is inserted before R0, so the expected R0, R1, R3 can only come from ordering by date; R1
    // is already in the fixture.
    cativo("R3", "2026-03-01");
    cativo("R0", "2026-01-15");
    escreve(w->LCForn, "500");
    EXPECT_EQ(respostas.textos(),
              QStringList{"Existem Requisições neste fornecedor que Cativam Verba no Orçamento."});
    ASSERT_FALSE(w->Cativam->isHidden());
    QStringList numeros;
    bool soLeitura = false;
    // The answer must be set before the click that opens the dialog, because it runs while that
    // click is still being handled. The locals it captures by reference are read only afterwards.
    respostas.responde([&](QDialog& d) {
        auto& v = static_cast<WVCativos&>(d);
        EXPECT_EQ(v.windowTitle(), "Visualização de Docs. que Cativam Verba");
        const QAbstractItemModel* mo = v.DBGrid1->model();
        for (int i = 0; i < mo->rowCount(); ++i)
            numeros << mo->index(i, 1).data().toString() + " " + mo->index(i, 2).data().toString();
        EXPECT_EQ(mo->headerData(3, Qt::Horizontal).toString(), "OBSERVAÇÕES");
        EXPECT_EQ(mo->index(0, 4).data().toString(), "123.45");
        // Looks at both the model's flags and the grid's edit triggers, since either alone could
        // change without the other.
        soLeitura = !(mo->flags(mo->index(0, 1)) & Qt::ItemIsEditable)
                    && v.DBGrid1->editTriggers() == QAbstractItemView::NoEditTriggers;
        return QDialog::Accepted;
    });
    w->Cativam->click();
    EXPECT_EQ(numeros, (QStringList{"R0 2026-01-15", "R1 2026-02-10", "R3 2026-03-01"}));
    EXPECT_TRUE(soLeitura);
}

TEST_F(JanelaDocumentos, CliqueEmLancarDepoisDeEscreverUmCodigo)
{
    w->LData->setConteudoAMD("2026-06-30");
    escreve(w->LNumero, "44");
    escreve(w->LCTipo, "FT");
    escreve(w->LCConta, "01.01.01.010101.A");
    escreve(w->LValor, "12");
    // An unknown code typed and the mouse straight on the button: the check
    // refuses it as the focus leaves, and there is no posting.
    w->LCForn->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->LCForn, "777");
    // A real mouse press moves the focus to the button and so sets off the supplier's check;
    // calling click() would leave the focus where it was.
    QTest::mouseClick(w->Lancar, Qt::LeftButton);
    assenta();
    EXPECT_EQ(respostas.textos(), QStringList{"Fornecedor Inexistente !"});
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->LCForn);

    // A supplier whose check only warns: the warning, then the posting.
    QTest::keyClicks(w->LCForn, "500");
    // A disabled button ignores the mouse, so without this the second click would post nothing.
    w->Lancar->setEnabled(true); // as a currency or cost centre that passes leaves it
    QTest::mouseClick(w->Lancar, Qt::LeftButton);
    assenta();
    // The first text is the refusal of "777", already checked above.
    EXPECT_EQ(respostas.textos().mid(1),
              QStringList{"Existem Requisições neste fornecedor que Cativam Verba no Orçamento."});
    EXPECT_EQ(documentos(), 1);
    // The supplier stored is exactly 500 filled to eight characters, so nothing of the refused
    // "777" was left in the field.
    EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT fornecedor FROM movfor WHERE tipo = 'FT'")), "00000500");
}
