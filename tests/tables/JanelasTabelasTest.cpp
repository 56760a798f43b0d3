/*
 * Drives the windows that browse, add, change and delete rows of the code tables (banks, families,
 * situations, cost centres), and checks both the screen and the database behind it. A test first
 * stores the rows it needs, opens a window on its own or inside the main window, and then works it
 * by clicks, set texts or real key presses. A JanelaTabela moves between the states Consulta, Novo
 * and Alteracao, and what is enabled, where the focus goes and what a save does all hang on that
 * state. Message boxes are answered and recorded by a RespostasDialogo, which has to exist before
 * the step that raises one. Focus and access key checks also need an active window, so those tests
 * call activa first.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/WAlert.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"
#include "tables/ui/WBANCO.h"
#include "tables/ui/WFAMILIAS.h"
#include "tables/ui/WSITUACAO.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Estado = JanelaTabela::Estado;

class JanelasTabelas : public BaseTeste {
protected:
    // Runs before each test, so no rows carry over from one test to the next through db.
    // GoogleTest calls only this override, hence the explicit call of the base version first.
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        entraComo("03", "RUI");
    }
    // Runs any statement, not just INSERT: the tests also empty tables with it. The values bind to
    // the ? marks in order.
    void insere(const QString& sql, const QVariantList& valores = {}) { Sql::executa(*db, sql, valores); }
    // Each audit row as "Observa|Accao".
    QStringList historico()
    {
        // Sorting by rowid gives the rows in the order they were written, so a test can compare
        // the whole sequence of actions and not just its contents.
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT Observa, Accao FROM History ORDER BY rowid");
        while (q.next())
            r << q.value(0).toString() + "|" + q.value(1).toString();
        return r;
    }
    QString valor(const QString& sql) { return Sql::texto(Sql::valor(*db, sql)); }
    // Finds the field by its Qt object name. The result is null if the window has no line edit of
    // that name, and most callers use it unchecked, so a renamed field crashes the test instead of
    // failing it.
    static QLineEdit* texto(JanelaTabela& w, const QString& nome) { return w.findChild<QLineEdit*>(nome); }
    // Qt gives the keyboard focus only to widgets of the active window, so tests that look at
    // focusWidget or hasFocus call this first. The ASSERT leaves only this helper, not the calling
    // test, and needs a function that returns void.
    static void activa(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Points to the database that criaBaseAno hands out by reference; the fixture does not delete
    // it.
    QSqlDatabase* db = nullptr;
};

// The enabled controls, in a fixed order, as a string of 0 and 1.
QString activos(JanelaTabela& w, const QStringList& campos)
{
    QString r;
    // The casts give the list one element type, since the controls have different classes and the
    // loop could not deduce one otherwise. The order here fixes the meaning of each digit:
    // "1101011" is Novo, Alterar, Eliminar, Saida and the grid enabled, Registar and Cancelar not.
    for (QWidget* c : {static_cast<QWidget*>(w.novo), static_cast<QWidget*>(w.alterar), static_cast<QWidget*>(w.registar),
                       static_cast<QWidget*>(w.eliminar), static_cast<QWidget*>(w.cancelar),
                       static_cast<QWidget*>(w.saida), static_cast<QWidget*>(w.DBGrid1)})
        r += c->isEnabled() ? u'1' : u'0';
    r += u' ';
    for (const QString& campo : campos)
        r += w.campo(campo)->isEnabled() ? u'1' : u'0';
    return r;
}

TEST_F(JanelasTabelas, CadaEstadoActivaOsSeusControlosEPoeOFoco)
{
    // One row is needed: on an empty table "&Alterar" only shows a message and the window stays in
    // browse.
    insere("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'Um')");
    std::unique_ptr<WBANCO> w(WBANCO::abre());
    activa(*w);
    const QStringList campos{"l_codigo", "l_descricao", "l_observa1", "l_observa2"};
    //            novo alterar registar eliminar cancelar saida grelha | campos
    const QString consulta = "1101011 0000";
    const QString novo = "0010100 1111";
    // Differs from a new row only in the first field: the code is the key and stays locked during
    // a change, which is also why the focus then starts at the description.
    const QString alteracao = "0010100 0111";

    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(activos(*w, campos), consulta);
    EXPECT_EQ(QApplication::focusWidget(), w->DBGrid1);
    w->novo->click();
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(activos(*w, campos), novo);
    EXPECT_EQ(QApplication::focusWidget(), w->campo("l_codigo"));
    w->cancelar->click();
    EXPECT_EQ(activos(*w, campos), consulta);
    EXPECT_EQ(QApplication::focusWidget(), w->DBGrid1);
    w->alterar->click();
    EXPECT_EQ(w->estado(), Estado::Alteracao);
    EXPECT_EQ(activos(*w, campos), alteracao);
    EXPECT_EQ(QApplication::focusWidget(), w->campo("l_descricao"));
    // Nothing was edited, and saving still ends the change and goes back to browse.
    w->registar->click();
    EXPECT_EQ(activos(*w, campos), consulta);
}

// What each window says and writes, from the empty table to the deletion.
TEST_F(JanelasTabelas, TextosERegistosDoHistoricoDeCadaJanela)
{
    // One window's run, as data. The code appears in three forms because they can differ: "7" is
    // typed, "007" is stored, and a supplier may name "Bcp" as "bcP".
    struct Caso {
        std::function<JanelaTabela*()> abre;
        QString titulo;
        QString escrito;   // the code typed
        QString gravado;   // and stored
        QString nomeado;   // the code as a supplier names it
        QString coluna;    // of the supplier
        QString vazioAlterar;
        QString vazioEliminar;
        QString recusa;
        QStringList historico;
    };
    // The texts are compared exactly, so the differences between windows count, such as a blank
    // before or after the exclamation mark. Do not even them out here without changing the windows
    // too.
    const Caso casos[] = {
        {[] { return WBANCO::abre(); }, "Tabela de Bancos", "Bcp", "Bcp", "bcP", "BANCO",
         "Não foi selecionado qualquer registo!", "Não foi selecionado qualquer registo!",
         "Registo com movimentos, não pode eliminar ! ",
         {"Criar Tab.Banco Bcp|Criação", "Alterar Tab.Banco Bcp|Alteração", "Elim.Tab.Banco Bcp|Eliminação"}},
        {[] { return WFAMILIAS::abre(); }, "Tabela de Famílias de Fornecedores", "7", "007", "007", "FAMILIA",
         "Não selecionou qualquer registo ! ", "Não selecionou qualquer registo ! ",
         "Registo com movimentos, não pode eliminar !",
         {"Criar Tab.Familia 007|Criação", "Alterar Tab.Familia 007|Alteração", "Elim.Tab.Familia 007|Eliminação"}},
        {[] { return WSITUACAO::abre(); }, "Tabela de Situações", "x", "x", "X", "SITUACAO",
         "Não foi selecionado qualquer registo !", "Não foi selecionado qualquer registo!",
         "Registo com movimentos, não pode eliminar !",
         {"Criar Tab.Situação x|Criação", "Alterar Tab.Situação x|Alteração", "Elim.Tab.Situação x|Eliminação"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        // The cases share one database, so the history and suppliers of the previous case must go
        // before this one counts its own.
        administra("DELETE FROM History");
        insere("DELETE FROM fornecedor");
        std::unique_ptr<JanelaTabela> w(c.abre());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.titulo);
        // Made anew for each case, so its list of texts and its count start from nothing.
        RespostasDialogo respostas;
        w->alterar->click();
        w->eliminar->click();
        EXPECT_EQ(respostas.textos(), (QStringList{c.vazioAlterar, c.vazioEliminar}));
        EXPECT_EQ(w->estado(), Estado::Consulta);

        w->novo->click();
        texto(*w, "l_codigo")->setText(c.escrito);
        texto(*w, "l_descricao")->setText("Primeira");
        w->registar->click();
        if (w->estado() == Estado::Novo) // the families window starts the next one
            w->cancelar->click();
        // The steps below act on this one row, so there is no point in going on without it.
        ASSERT_EQ(w->linhas(), 1);
        EXPECT_EQ(texto(*w, "l_codigo")->text(), c.gravado);
        w->alterar->click();
        texto(*w, "l_descricao")->setText("Segunda");
        w->registar->click();
        EXPECT_EQ(w->estado(), Estado::Consulta);
        EXPECT_EQ(texto(*w, "l_descricao")->text(), "Segunda");

        // A supplier names it, in another letter case: refused, nothing asked.
        insere(QString("INSERT INTO fornecedor (CODIGO, %1) VALUES ('00000001', ?)").arg(c.coluna), {c.nomeado});
        w->eliminar->click();
        // The first two texts are the empty table messages from above; mid(2) leaves what came
        // since. Exactly one entry means that the refusal came without a confirmation question.
        EXPECT_EQ(respostas.textos().mid(2), QStringList{c.recusa});
        // With the supplier gone the same row can be deleted, so the next click reaches the
        // question.
        insere("DELETE FROM fornecedor");

        // "&Cancelar" in the question deletes nothing; "Confirm&a" deletes.
        respostas.responde([](QDialog& d) {
            // The cast is not checked at run time, so this answer must meet a WAlert and no other
            // dialog. The checks run while the question is open; the value returned becomes the
            // answer, 0 for no and 1 for yes.
            auto& alerta = static_cast<WAlert&>(d);
            EXPECT_EQ(alerta.windowTitle(), "ELIMINAÇÃO");
            EXPECT_EQ(alerta.Label1->text(), "Confirma a eliminação ? ");
            EXPECT_EQ(alerta.Command1->text(), "Confirm&a");
            EXPECT_TRUE(alerta.Command2->isHidden());
            return 0;
        });
        w->eliminar->click();
        EXPECT_EQ(w->linhas(), 1);
        respostas.responde(1);
        w->eliminar->click();
        EXPECT_EQ(w->linhas(), 0);
        // Two empty table messages, one refusal and two questions make five. A successful save or
        // deletion therefore shows no dialog of its own.
        EXPECT_EQ(respostas.vistos(), 5);
        // Just three rows: neither the refused deletion nor the cancelled one leaves a trace in
        // the history.
        EXPECT_EQ(historico(), c.historico);
    }
}

TEST_F(JanelasTabelas, BancosPeloMenuNovoBancoEDuplicadoEmOutraCaixa)
{
    insere("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('A0', 'Primeiro')");
    RegistaPrograma();
    WOrvandel principal;
    // The main window lives on the stack here, so Qt must not delete it when it closes.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    principal.escolhe("T0102");
    QMdiSubWindow* sub = principal.janela("T0102");
    ASSERT_NE(sub, nullptr);
    auto* w = qobject_cast<WBANCO*>(sub->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sub->windowTitle(), "Tabela de Bancos");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    const QSize tamanho = sub->size();
    // Tries to grow the window by 50 pixels each way; the unchanged size shows that it is fixed.
    sub->resize(tamanho + QSize(50, 50));
    EXPECT_EQ(sub->size(), tamanho);
    // Without a close button in the frame, the way out is the window's own exit button, which is
    // disabled while a row is being edited.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->estado(), Estado::Consulta);

    w->novo->click();
    texto(*w, "l_codigo")->setText("B1");
    texto(*w, "l_descricao")->setText("Banco Um");
    w->registar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(valor("SELECT DESCRICAO FROM bancos WHERE CODIGO = 'B1'"), "Banco Um");
    EXPECT_EQ(historico(), QStringList{"Criar Tab.Banco B1|Criação"});
    // After a save the list goes back to its first row, not to the row just stored: B1 was saved,
    // yet A0 is shown.
    EXPECT_EQ(w->linhaActual(), 0); // the first bank in code order
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "A0");

    RespostasDialogo respostas;
    w->novo->click();
    // Differs from the stored B1 only in letter case, and still counts as the same key.
    texto(*w, "l_codigo")->setText("b1");
    texto(*w, "l_descricao")->setText("Outro");
    w->registar->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Chave duplicada no indexado."});
    // A refused save leaves the window in edit with the typed texts, so the clerk can correct the
    // code. The history keeps its single row from the first save.
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "b1");
    EXPECT_EQ(texto(*w, "l_descricao")->text(), "Outro");
    EXPECT_EQ(historico().size(), 1);

    // A code of blanks only.
    texto(*w, "l_codigo")->setText("   ");
    w->registar->click();
    EXPECT_EQ(respostas.textos().last(), "Não definiu o código ! ");
    w->cancelar->click();

    // The exit button closes it; the menu opens it again.
    w->saida->click();
    EXPECT_EQ(principal.janela("T0102"), nullptr);
    principal.escolhe("T0102");
    EXPECT_NE(principal.janela("T0102"), nullptr);
    // Both tests that call RegistaPrograma end with this call.
    Janelas::limpa();
}

TEST_F(JanelasTabelas, AlteracaoDeOutroPostoNaoEDesfeita)
{
    insere("INSERT INTO bancos (CODIGO, DESCRICAO, OBSERVA1) VALUES ('B1', 'Um', 'o1')");
    insere("INSERT INTO bancos (CODIGO, DESCRICAO, OBSERVA1) VALUES ('B2', 'Dois', 'o2')");
    std::unique_ptr<WBANCO> w(WBANCO::abre());
    RespostasDialogo respostas;
    // A second connection to the same database file plays the other workstation, so its writes go
    // past the window under test.
    Ligacao outroPosto(caminhoBase());

    // Saved elsewhere after the list was read: "&Alterar" starts from it.
    Sql::executa(outroPosto.db(), "UPDATE bancos SET DESCRICAO = 'Um, noutro posto' WHERE CODIGO = 'B1'");
    // The window still shows what it read when it opened; the other station's change does not
    // reach it by itself.
    EXPECT_EQ(texto(*w, "l_descricao")->text(), "Um");
    w->alterar->click();
    EXPECT_EQ(texto(*w, "l_descricao")->text(), "Um, noutro posto");

    // Saved elsewhere after "&Alterar": this save is refused and keeps what was typed.
    Sql::executa(outroPosto.db(), "UPDATE bancos SET OBSERVA1 = 'deles' WHERE CODIGO = 'B1'");
    texto(*w, "l_descricao")->setText("Nosso");
    w->registar->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Ficheiro bloqueado por outro utilizador\n"
                                              "O registo foi alterado noutro posto depois de lido."});
    EXPECT_EQ(w->estado(), Estado::Alteracao);
    EXPECT_EQ(texto(*w, "l_descricao")->text(), "Nosso");
    // Reads both columns at once: our "Nosso" was not written, and their "deles" was not
    // overwritten with the old "o1".
    EXPECT_EQ(valor("SELECT DESCRICAO || '/' || OBSERVA1 FROM bancos WHERE CODIGO = 'B1'"), "Um, noutro posto/deles");

    // Deleted elsewhere meanwhile: a plain message, nothing written.
    Sql::executa(outroPosto.db(), "DELETE FROM bancos WHERE CODIGO = 'B1'");
    w->registar->click();
    EXPECT_EQ(respostas.textos().last(), "Este registo foi eliminado entretanto. Nada foi gravado.");
    EXPECT_EQ(w->estado(), Estado::Alteracao);
    // The row left is B2: saving a change to a deleted bank does not insert it again.
    EXPECT_EQ(valor("SELECT count(*) FROM bancos"), "1");
    // Neither of the two refused saves was recorded.
    EXPECT_TRUE(historico().isEmpty());

    // "&Cancelar" reads the list again: the deleted bank has gone from it.
    w->cancelar->click();
    EXPECT_EQ(w->linhas(), 1);
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "B2");

    // A row deleted before "&Alterar" or "&Eliminar" is not offered again.
    Sql::executa(outroPosto.db(), "DELETE FROM bancos WHERE CODIGO = 'B2'");
    w->alterar->click();
    EXPECT_EQ(respostas.textos().last(), "Este registo já não existe: foi eliminado entretanto.");
    EXPECT_EQ(w->estado(), Estado::Consulta);
    // The failed "&Alterar" also read the list again, so the vanished row is no longer shown.
    EXPECT_EQ(w->linhas(), 0);
}

TEST_F(JanelasTabelas, FamiliasPreenchemOCodigoESeguemParaANova)
{
    insere("INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('001', 'Um')");
    insere("INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('009', 'Nove')");
    std::unique_ptr<WFAMILIAS> w(WFAMILIAS::abre());
    activa(*w);
    RespostasDialogo respostas;
    QLineEdit* codigo = texto(*w, "l_codigo");
    w->novo->click();
    ASSERT_TRUE(codigo->hasFocus());
    QTest::keyClicks(codigo, "5");
    QTest::keyClick(codigo, Qt::Key_Return); // leaves the field
    EXPECT_EQ(codigo->text(), "005");
    EXPECT_TRUE(w->campo("l_descricao")->hasFocus());
    // Escape goes back to the code field, where the next steps need the focus.
    QTest::keyClick(w->campo("l_descricao"), Qt::Key_Escape);
    ASSERT_TRUE(codigo->hasFocus());
    // Zero is filled up to "000" like any other number, but "&Registar" then treats it as a code
    // not filled in.
    codigo->setText("0");
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(codigo->text(), "000");
    w->registar->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Não preencheu o código ! "});
    codigo->setText("");
    w->registar->click();
    codigo->setText("  ");
    w->registar->click();
    // One message for each of the three attempts: "000", empty and blanks only. The table still
    // has its two original rows.
    EXPECT_EQ(respostas.textos().size(), 3);
    EXPECT_EQ(respostas.textos().last(), "Não preencheu o código ! ");
    EXPECT_EQ(valor("SELECT count(*) FROM familias"), "2");

    // Filled again at "&Registar", however the field was left.
    codigo->setText("5");
    texto(*w, "l_descricao")->setText("Cinco");
    // setText does not leave the field, so the "5" is still unpadded here; the save itself has to
    // turn it into "005".
    w->registar->click();
    EXPECT_EQ(valor("SELECT DESCRICAO FROM familias WHERE CODIGO = '005'"), "Cinco");
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(codigo->text(), "");
    EXPECT_EQ(texto(*w, "l_descricao")->text(), "");
    EXPECT_TRUE(codigo->hasFocus());
    w->cancelar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    // In code order the rows are 001, 005 and 009, so index 2 is the last one, not the 005 just
    // stored.
    EXPECT_EQ(w->linhaActual(), 2);
    EXPECT_EQ(codigo->text(), "009");

    // A change goes back to browse.
    w->alterar->click();
    texto(*w, "l_descricao")->setText("Nove mudada");
    w->registar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    // After a change the list returns to the first row, although the row changed was the last.
    EXPECT_EQ(w->linhaActual(), 0);
}

TEST_F(JanelasTabelas, SituacaoBloqueadaComASuaMensagem)
{
    insere("INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES ('A', 'Activa', 0, '')");
    // A blocked row is stored here as -1, while the window itself writes 1 further down; both must
    // show as ticked.
    insere("INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES ('B', 'Bloq', -1, 'Em falta')");
    std::unique_ptr<WSITUACAO> w(WSITUACAO::abre());
    auto* bloq = w->findChild<QCheckBox*>("l_bloqueado");
    QLineEdit* msg = texto(*w, "l_msgbloq");
    ASSERT_TRUE(bloq && msg);
    EXPECT_EQ(bloq->text(), "Bloq.");
    EXPECT_FALSE(bloq->isEnabled());

    // Browsing shows each row's flag ("not 0" is ticked) and its message.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 0));
    EXPECT_TRUE(bloq->isChecked());
    EXPECT_EQ(msg->text(), "Em falta");
    EXPECT_FALSE(msg->isEnabled());

    // "&Alterar" on a blocked one: the message field at once.
    w->alterar->click();
    EXPECT_TRUE(msg->isEnabled());
    // Unticking the box empties the message and locks its field at once, before any save.
    bloq->click();
    EXPECT_EQ(msg->text(), "");
    EXPECT_FALSE(msg->isEnabled());
    w->registar->click();
    // In SQL, joining with NULL gives NULL, so "0/" also proves that the message was stored as an
    // empty text.
    EXPECT_EQ(valor("SELECT BLOQUEADO || '/' || MSGBLOQ FROM situacoes WHERE CODIGO = 'B'"), "0/");

    // On an unblocked one it waits for the box.
    w->alterar->click();
    // By now both A and B are unblocked, so it does not matter which of them is the current row.
    EXPECT_FALSE(msg->isEnabled());
    w->cancelar->click();

    w->novo->click();
    EXPECT_TRUE(bloq->isEnabled());
    EXPECT_FALSE(bloq->isChecked());
    EXPECT_FALSE(msg->isEnabled());
    bloq->click();
    EXPECT_TRUE(msg->isEnabled());
    msg->setText("Penhora");
    texto(*w, "l_codigo")->setText("P");
    // No description was typed, and this window saves the row all the same.
    w->registar->click();
    EXPECT_EQ(valor("SELECT BLOQUEADO || '/' || MSGBLOQ FROM situacoes WHERE CODIGO = 'P'"), "1/Penhora");

    // Never ticked: not blocked, no message.
    w->novo->click();
    texto(*w, "l_codigo")->setText("N");
    w->registar->click();
    EXPECT_EQ(valor("SELECT BLOQUEADO || '/' || MSGBLOQ FROM situacoes WHERE CODIGO = 'N'"), "0/");
}

TEST_F(JanelasTabelas, EnterEEscMudamDeCampoEOsCamposSeleccionamOTexto)
{
    insere("INSERT INTO bancos (CODIGO, DESCRICAO, OBSERVA1) VALUES ('B1', 'Um', 'Obs')");
    std::unique_ptr<WBANCO> w(WBANCO::abre());
    activa(*w);
    w->alterar->click();
    QLineEdit* descricao = texto(*w, "l_descricao");
    QLineEdit* observa1 = texto(*w, "l_observa1");
    ASSERT_TRUE(descricao->hasFocus());
    QTest::keyClick(descricao, Qt::Key_Return);
    ASSERT_TRUE(observa1->hasFocus());
    // The selection is checked only after the pending events have run, as it may be made later
    // than the focus change.
    QCoreApplication::processEvents();
    EXPECT_EQ(observa1->selectedText(), "Obs");
    QTest::keyClick(observa1, Qt::Key_Escape);
    EXPECT_TRUE(descricao->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(descricao->selectedText(), "Um");
    // The field's text is selected, so typing replaces "Um" instead of adding to it. The
    // apostrophe turns into a backquote as it is typed, and the same text is then stored.
    QTest::keyClicks(descricao, "d'Ouro");
    EXPECT_EQ(descricao->text(), "d`Ouro");
    w->registar->click();
    EXPECT_EQ(valor("SELECT DESCRICAO FROM bancos"), "d`Ouro");
}

// The keys a clerk presses, at whatever has the focus.
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), k, m); }
// Types at the focused widget, not at a named one, so a wrong focus shows up as text in the wrong
// field.
void escreve(const QString& texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
// An access key pressed, and its button's click come.
bool carrega(QAbstractButton* botao, Qt::Key k)
{
    // The spy must be listening before the key is pressed. Qt animates a button pressed by its
    // access key, so the click may come a little after the key; wait covers that delay and gives
    // false if no click comes.
    QSignalSpy clique(botao, &QAbstractButton::clicked);
    tecla(k, Qt::AltModifier);
    return clique.count() == 1 || clique.wait();
}

// A window that starts the next row after "&Registar" has "&Novo" and
// "&Saida" disabled then: their access keys type nothing into the code,
// and "&Registar"'s stores the row typed, as a clerk does it row after row.
TEST_F(JanelasTabelas, TeclaDeAcessoDeBotaoDesactivadoNaoEscreveNoCampo)
{
    struct Caso {
        QString chave;
        QString tabela;
        Qt::Key aDescricao; // the key from the code to the description
        QStringList escritos;
        QStringList gravados;
    };
    // The families window is left by Return and the cost centre one by Tab, so both ways out of
    // the code field are covered. The second also stores its codes in capitals: "c01" becomes
    // "C01".
    const Caso casos[] = {
        {"T0103", "familias", Qt::Key_Return, {"001", "002"}, {"001", "002"}},
        {"T0105", "centrocusto", Qt::Key_Tab, {"c01", "c02"}, {"C01", "C02"}},
    };
    RegistaPrograma();
    WOrvandel principal;
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    // The access keys are Qt shortcuts, which work only in the active window.
    activa(principal);
    RespostasDialogo respostas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave.toStdString());
        principal.escolhe(c.chave);
        QMdiSubWindow* sub = principal.janela(c.chave);
        ASSERT_NE(sub, nullptr);
        auto* w = qobject_cast<JanelaTabela*>(sub->widget());
        ASSERT_NE(w, nullptr);
        QLineEdit* codigo = texto(*w, "l_codigo");
        ASSERT_TRUE(carrega(w->novo, Qt::Key_N));
        ASSERT_EQ(w->estado(), Estado::Novo);
        for (const QString& escrito : c.escritos) {
            // On the first round the focus comes from "&Novo", on the second from the save before
            // it, with no click in between.
            ASSERT_TRUE(codigo->hasFocus());
            EXPECT_FALSE(w->novo->isEnabled());
            EXPECT_FALSE(w->saida->isEnabled());
            // With their buttons disabled, Alt+N and Alt+S find no one to take them and reach the
            // field, which must stay empty.
            tecla(Qt::Key_N, Qt::AltModifier);
            tecla(Qt::Key_S, Qt::AltModifier);
            EXPECT_EQ(codigo->text(), "");
            escreve(escrito);
            // The same key once the code has text in it: a stray "s" would show up in the stored
            // codes compared below.
            tecla(Qt::Key_S, Qt::AltModifier);
            tecla(c.aDescricao);
            escreve("Material");
            tecla(Qt::Key_N, Qt::AltModifier);
            EXPECT_EQ(texto(*w, "l_descricao")->text(), "Material");
            ASSERT_TRUE(carrega(w->registar, Qt::Key_R));
            EXPECT_EQ(w->estado(), Estado::Novo);
            // Still the same window, so Alt+S did not close it while its button was disabled.
            EXPECT_EQ(principal.janela(c.chave), sub);
        }
        QStringList gravados;
        QSqlQuery q = Sql::executa(*db, QString("SELECT CODIGO FROM %1 ORDER BY CODIGO").arg(c.tabela));
        while (q.next())
            gravados << q.value(0).toString();
        EXPECT_EQ(gravados, c.gravados);
        // No dialog came up at all, so each save went through without a message.
        EXPECT_EQ(respostas.textos(), QStringList());
        // Cancel has to come first: after a save the window is in Novo again, where the exit
        // button is disabled.
        w->cancelar->click();
        w->saida->click();
        EXPECT_EQ(principal.janela(c.chave), nullptr);
    }
    Janelas::limpa();
}

} // namespace
