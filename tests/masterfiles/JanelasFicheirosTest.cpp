/*
 * Drives the supplier window and the chart of accounts window through their own widgets, on a year
 * database made anew for each test, and compares what the widgets show with the stored rows and
 * the History entries. The fixture fills the tables, finds fields by name and gives the windows
 * the activation that focus checks need. Rows go in before the window opens, or are followed by a
 * click or an activation that makes it read again. Dialogs are answered through a
 * RespostasDialogo, which also keeps their texts in order, so later checks count from the messages
 * already seen.
 */
#include "BaseTeste.h"
#include "ColaTexto.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/SelOpta.h"
#include "controls/WAlert.h"
#include "controls/WPesqTabelas.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "masterfiles/ui/WFORNECEDOR.h"
#include "masterfiles/ui/WPLANO.h"
#include "shell/AreaFundo.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

using Estado = JanelaTabela::Estado;

// The tests share the year's connection and two global settings for the signed-in user's heading
// prefix. The windows are reached through campo(name), so a renamed field shows up here as a null
// pointer and not as a compile error.
class JanelasFicheiros : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        entraComo("03", "RUI");
        // These two globals outlive a test, so they are emptied on both sides of each one.
        // PlanoFiltrosEliminacaoEDespesaNula relies on it: it expects an empty code after "&Novo",
        // where a prefix left behind would appear.
        ActivaBaseUtilizador.clear();
        BasePlanoUtilizador.clear();
    }
    void TearDown() override
    {
        ActivaBaseUtilizador.clear();
        BasePlanoUtilizador.clear();
        // A test that stops at a failed ASSERT never reaches a limpa() at its own end, so the
        // windows are cleared here as well, ahead of the base class's teardown.
        Janelas::limpa();
        BaseTeste::TearDown();
    }
    void insere(const QString& sql, const QVariantList& valores = {}) { Sql::executa(*db, sql, valores); }
    QString valor(const QString& sql, const QVariantList& valores = {})
    {
        return Sql::texto(Sql::valor(*db, sql, valores));
    }
    // Gives the audit trail as "Observa|Accao" strings in rowid order, so that one comparison with
    // a list proves both what was written and that nothing else was.
    QStringList historico()
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT Observa, Accao FROM History ORDER BY rowid");
        while (q.next())
            r << q.value(0).toString() + "|" + q.value(1).toString();
        return r;
    }
    // The reference tables that a supplier's lists read.
    void tabelas()
    {
        // B2 goes in before B1, so a list that shows "Banco Um" first has been sorted by code and
        // is not just in insertion order.
        insere("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B2', 'Banco Dois'), ('B1', 'Banco Um')");
        insere("INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('001', 'Material')");
        insere("INSERT INTO situacoes (CODIGO, DESCRICAO) VALUES ('A', 'Activo')");
        insere("INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Sede')");
        insere("INSERT INTO cambios (CODIGO, DESCRICAO) VALUES ('EUR', 'Euro')");
        insere("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9500-100', 'Ponta Delgada'), "
               "('9700-001', 'Angra')");
    }
    // The codes are those that tabelas() inserts. Tests that skip tabelas() still use this, and
    // their suppliers then name codes that no reference table holds.
    void fornecedor(const QString& codigo, const QString& nome)
    {
        insere("INSERT INTO fornecedor (CODIGO, NOME, CodPost, BANCO, FAMILIA, SITUACAO, CCUSTO, CAMBIO) "
               "VALUES (?, ?, '9500-100', 'B2', '001', 'A', 'CC1', 'EUR')",
               {codigo, nome});
    }
    // Qt reports hasFocus() only for a widget in the active window, so tests that follow the focus
    // call this first. It returns void because ASSERT_TRUE can be used only in a function that
    // does.
    static void activa(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The cast gives null if the field is not a line edit. Callers use the result at once, so the
    // name must be that of a one-line field; lista() below has the same rule for combo boxes.
    template <class W>
    static QLineEdit* texto(W& w, const QString& nome)
    {
        return qobject_cast<QLineEdit*>(w.campo(nome));
    }
    template <class W>
    static QComboBox* lista(W& w, const QString& nome)
    {
        return qobject_cast<QComboBox*>(w.campo(nome));
    }
    // Looks for the code in the entries' data, not in the description shown. An unknown code gives
    // index -1, which leaves the list with nothing chosen.
    static void escolhe(QComboBox* c, const QString& codigo) { c->setCurrentIndex(c->findData(codigo)); }
    QSqlDatabase* db = nullptr;
};

// The enabled controls, in a fixed order, as a string of 0 and 1.
QString activos(const QList<QWidget*>& controlos)
{
    QString r;
    for (QWidget* c : controlos)
        r += c->isEnabled() ? u'1' : u'0';
    return r;
}

// Follows a new supplier from the main window's option through the proposed code, one refusal
// after another, to the stored row and its audit entry.
TEST_F(JanelasFicheiros, FornecedorNovoPropostoVerificadoEGravado)
{
    tabelas();
    fornecedor("00000123", "Primeiro");
    // A code that is no number, to show that the proposal passes over it: the next code is still
    // 123 + 1, padded to 00000124.
    fornecedor("ABC", "Código estranho");
    RegistaPrograma();
    WOrvandel principal;
    // The window lives on the stack, so closing it must not make Qt delete it.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    principal.escolhe("F0101");
    QMdiSubWindow* sub = principal.janela("F0101");
    ASSERT_NE(sub, nullptr);
    auto* w = qobject_cast<WFORNECEDOR*>(sub->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sub->windowTitle(), "Ficheiro de Fornecedores");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(w->saida->text(), "&Saida");
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->linhas(), 2);
    // The lists in code order, showing the description.
    QComboBox* banco = lista(*w, "l_banco");
    ASSERT_EQ(banco->count(), 2);
    EXPECT_EQ(banco->itemText(0), "Banco Um");
    EXPECT_EQ(banco->currentText(), "Banco Dois");
    EXPECT_EQ(w->DescPost->text(), "Ponta Delgada");

    const QList<QWidget*> controlos{w->novo, w->alterar, w->registar, w->eliminar, w->cancelar, w->saida,
                                    w->DBGrid1, w->pescanome, w->Pesquisar, w->todos, w->Command1,
                                    w->campo("l_codigo"), w->campo("l_nome"), banco, w->campo("l_observa"),
                                    w->campo("Descontos")};
    // Each digit stands for the control at the same place in the list. While consulting, the zeros
    // are registar and cancelar, the third and fifth, and the last six, from Command1 to
    // Descontos. After "&Novo" the string is the exact reverse: those eight are on and the other
    // eight off.
    EXPECT_EQ(activos(controlos), "1101011111000000");

    w->novo->click();
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(activos(controlos), "0010100000111111");
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "00000124");
    EXPECT_EQ(banco->currentIndex(), -1);
    EXPECT_EQ(w->DescPost->text(), "");

    // Several fields missing: only the first is reported, and its field gets the focus.
    RespostasDialogo respostas;
    // The name is filled and the postal code, bank, family and currency are not. Each save names
    // the first one still missing, so filling them in turn shows the order of the checks. The page
    // is set to 2 first to prove that a refusal goes back to page 1, where the field is.
    texto(*w, "l_nome")->setText("Segundo");
    w->SSTab1->setCurrentIndex(2);
    w->registar->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Não definiu o código postal ! "});
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    texto(*w, "l_codpost")->setText("9700-001");
    w->registar->click();
    escolhe(banco, "B1");
    w->registar->click();
    escolhe(lista(*w, "l_familia"), "001");
    escolhe(lista(*w, "l_situacao"), "A");
    escolhe(lista(*w, "l_ccusto"), "CC1");
    w->registar->click();
    // mid(1) skips the postal code message checked above; the three left come from the three saves
    // since then. Situation and cost centre are chosen together with the family, so their own
    // messages do not come up.
    EXPECT_EQ(respostas.textos().mid(1),
              (QStringList{"Não definiu o Banco ! ", "Não definiu a família ! ", "Não definiu o Câmbio ! "}));
    // A code of zeros counts as no code. The currency is chosen before the save, so the code is
    // the one thing left to refuse.
    texto(*w, "l_codigo")->setText("00000000");
    escolhe(lista(*w, "l_cambio"), "EUR");
    w->registar->click();
    EXPECT_EQ(respostas.textos().last(), "Não definiu o código ! ");
    EXPECT_TRUE(historico().isEmpty());

    // Typed without its zeros and stored as 00000124. click() does not move the focus, so the
    // padding here comes with the save and not from leaving the field.
    texto(*w, "l_codigo")->setText("124");
    qobject_cast<QCheckBox*>(w->campo("Descontos"))->setChecked(true);
    w->registar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    // In SQL, || gives Null as soon as one part is Null, so this comparison also proves that the
    // unticked INTERNO was stored as 0 and not left empty.
    EXPECT_EQ(valor("SELECT NOME || '/' || CodPost || '/' || BANCO || '/' || FAMILIA || '/' || SITUACAO || '/' || "
                    "CCUSTO || '/' || CAMBIO || '/' || descontos || '/' || INTERNO FROM fornecedor "
                    "WHERE CODIGO = '00000124'"),
              "Segundo/9700-001/B1/001/A/CC1/EUR/1/0");
    EXPECT_EQ(historico(), QStringList{"Criar Fornecedor 00000124|Criação"});
    // A save goes back to the first page and the first row, not to the supplier just created,
    // which is in row 1, between 00000123 and ABC.
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->linhaActual(), 0);
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "00000123");

    // The stored supplier shows its codes' descriptions.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 0));
    EXPECT_EQ(banco->currentText(), "Banco Um");
    EXPECT_EQ(w->DescPost->text(), "Angra");
    Janelas::limpa();
}

// Checks the code when the field is left, before any save: a free code is padded, a taken one is
// replaced by a new proposal, and an empty one waits for the save.
TEST_F(JanelasFicheiros, CodigoDeFornecedorAoSairDoCampo)
{
    fornecedor("00000007", "Sete");
    fornecedor("00000123", "Cento e vinte e três");
    std::unique_ptr<WFORNECEDOR> w(WFORNECEDOR::abre());
    activa(*w);
    RespostasDialogo respostas;
    w->novo->click();
    QLineEdit* codigo = texto(*w, "l_codigo");
    ASSERT_TRUE(codigo->hasFocus());
    EXPECT_EQ(codigo->text(), "00000124");
    codigo->setText("9");
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(codigo->text(), "00000009");
    EXPECT_TRUE(texto(*w, "l_contribuinte")->hasFocus());
    EXPECT_TRUE(respostas.textos().isEmpty());

    // An existing code: refused, a fresh proposal, the focus back.
    QTest::keyClick(texto(*w, "l_contribuinte"), Qt::Key_Escape);
    // Escape goes back one field, as Enter goes forward. The code 7 is padded before it is looked
    // up, which is how it meets 00000007.
    ASSERT_TRUE(codigo->hasFocus());
    codigo->setText("7");
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(respostas.textos(), QStringList{"Já existe um fornecedor com este código ! "});
    EXPECT_EQ(codigo->text(), "00000124");
    EXPECT_TRUE(codigo->hasFocus());
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);

    // An empty code is left alone on leaving, and refused at the save.
    codigo->clear();
    QTest::keyClick(codigo, Qt::Key_Return);
    // Still the one message about the existing code: leaving the field empty raised none.
    EXPECT_EQ(respostas.vistos(), 1);
    w->registar->click();
    EXPECT_EQ(respostas.textos().last(), "Não definiu o código ! ");
    EXPECT_TRUE(codigo->hasFocus());
    w->cancelar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(w->linhaActual(), 1); // the last row
}

// Follows the keyboard through a change: which page and field it starts on, what Enter does in the
// remarks and in a one-line field, and how the focus reaches the save.
TEST_F(JanelasFicheiros, AlteracaoObservacoesEFocoPorPagina)
{
    tabelas();
    fornecedor("00000001", "Um");
    fornecedor("00000002", "Dois");
    std::unique_ptr<WFORNECEDOR> w(WFORNECEDOR::abre());
    activa(*w);
    auto* observa = qobject_cast<QPlainTextEdit*>(w->campo("l_observa"));
    ASSERT_NE(observa, nullptr);

    // From page 1 the change goes to page 2; from page 3 it stays there.
    w->alterar->click();
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(w->campo("l_contribuinte")->hasFocus());
    // The code identifies the stored row, so a change leaves it disabled, while the postal code
    // button, off when consulting, is on.
    EXPECT_FALSE(w->campo("l_codigo")->isEnabled());
    EXPECT_TRUE(w->Command1->isEnabled());
    w->cancelar->click();
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->linhaActual(), 1); // "&Cancelar" leaves the last row current
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    w->SSTab1->setCurrentIndex(2);
    w->alterar->click();
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    ASSERT_TRUE(observa->hasFocus());

    // Enter makes a new line and an apostrophe stays one.
    QTest::keyClicks(observa, "d'Ouro");
    QTest::keyClick(observa, Qt::Key_Return);
    QTest::keyClicks(observa, "linha");
    EXPECT_EQ(observa->toPlainText(), "d'Ouro\nlinha");
    // Leaving the remarks goes on to the save.
    QTest::keyClick(observa, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->registar->hasFocus());
    QTest::keyClick(w->registar, Qt::Key_Space);
    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(valor("SELECT OBSERVA FROM fornecedor WHERE CODIGO = '00000001'"), "d'Ouro\nlinha");
    EXPECT_EQ(historico(), QStringList{"Alterar Fornecedor 00000001|Alteração"});

    // Enter in a one-line field moves on; the last list of page 2 reaches the save.
    w->alterar->click();
    QTest::keyClick(w->campo("l_contribuinte"), Qt::Key_Return);
    EXPECT_TRUE(w->campo("l_interno")->hasFocus());
    lista(*w, "l_cambio")->setFocus();
    QTest::keyClick(lista(*w, "l_cambio"), Qt::Key_Return);
    EXPECT_TRUE(w->registar->hasFocus());
    // A one-line field turns a typed apostrophe into a backquote, so "Um" becomes "Um`". The
    // remarks above keep theirs, as "d'Ouro" shows.
    QTest::keyClicks(texto(*w, "l_nome"), "'");
    EXPECT_EQ(texto(*w, "l_nome")->text(), "Um`");
    w->cancelar->click();
}

// The remarks keep what was pasted and typed as the box shows it.
TEST_F(JanelasFicheiros, ObservacoesGuardadasComoSeVeem)
{
    tabelas();
    fornecedor("00000001", "Um");
    std::unique_ptr<WFORNECEDOR> w(WFORNECEDOR::abre());
    activa(*w);
    auto* observa = qobject_cast<QPlainTextEdit*>(w->campo("l_observa"));
    ASSERT_NE(observa, nullptr);
    w->alterar->click();
    // The text returned is the expected value: the stored column must equal it character for
    // character, line ends included.
    const QString escrito = escreveEColaNaCaixa(observa);
    w->registar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(valor("SELECT OBSERVA FROM fornecedor WHERE CODIGO = '00000001'"), escrito);
}

// Covers the search by name, the order of the list after each way of filling it, and the postal
// code chosen from the pick list.
TEST_F(JanelasFicheiros, PesquisaTodosECodigoPostalEscolhido)
{
    tabelas();
    fornecedor("00000001", "Silva & Filhos");
    fornecedor("00000002", "Álvaro Sousa");
    fornecedor("00000003", "100% Luz");
    fornecedor("00000004", "Cem Luz");
    std::unique_ptr<WFORNECEDOR> w(WFORNECEDOR::abre());
    auto nomes = [&w] {
        QStringList r;
        for (int i = 0; i < w->linhas(); ++i)
            r << w->DBGrid1->model()->index(i, 1).data().toString();
        return r;
    };
    // The search finds part of a name whatever its case, accented letters included: "álv" finds
    // "Álvaro Sousa".
    w->pescanome->setText("álv");
    w->Pesquisar->click();
    EXPECT_EQ(nomes(), QStringList{"Álvaro Sousa"});
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "00000002");
    // A percent sign is searched for as itself. Taken as an SQL wildcard it would list the four
    // suppliers, and not just "100% Luz".
    w->pescanome->setText("%");
    w->Pesquisar->click();
    EXPECT_EQ(nomes(), QStringList{"100% Luz"});
    w->pescanome->setText("luz");
    w->Pesquisar->click();
    EXPECT_EQ(nomes(), (QStringList{"100% Luz", "Cem Luz"}));

    // A save reads the list again under the search in force.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 0));
    w->alterar->click();
    texto(*w, "l_nome")->setText("Cem Luz Lda");
    w->registar->click();
    EXPECT_EQ(nomes(), (QStringList{"100% Luz", "Cem Luz Lda"}));

    w->pescanome->clear();
    w->Pesquisar->click();
    EXPECT_EQ(nomes(), (QStringList{"100% Luz", "Cem Luz Lda", "Silva & Filhos", "Álvaro Sousa"}));
    w->pescanome->setText("x");
    w->pescacont->setText("9");
    w->todos->click();
    EXPECT_TRUE(w->pescanome->text().isEmpty() && w->pescacont->text().isEmpty());
    EXPECT_EQ(nomes().first(), "Silva & Filhos"); // code order

    // The postal pick list: a chosen row fills code and description; a cancel clears both.
    RespostasDialogo respostas;
    w->alterar->click();
    // The answer is set before the click because the dialog runs inside it. Row 1 of the list is
    // 9700-001, after 9500-100. The cast is unchecked, so the next dialog to open must be the pick
    // list.
    respostas.responde([](QDialog& d) {
        auto& p = static_cast<WPesqTabelas&>(d);
        EXPECT_EQ(p.windowTitle(), "Codigos Postais");
        p.Lista->setCurrentIndex(p.Lista->model()->index(1, 0));
        p.escolhe();
        return int(QDialog::Accepted);
    });
    w->Command1->click();
    EXPECT_EQ(texto(*w, "l_codpost")->text(), "9700-001");
    EXPECT_EQ(w->DescPost->text(), "Angra");
    w->Command1->click(); // answered 0: cancelled
    EXPECT_EQ(texto(*w, "l_codpost")->text(), "");
    EXPECT_EQ(w->DescPost->text(), "");
    // The cancelled pick emptied the field, and the supplier's earlier postal code did not come
    // back, so this save is refused.
    w->registar->click();
    EXPECT_EQ(respostas.textos().last(), "Não definiu o código postal ! ");
    w->cancelar->click();
}

// A supplier with a document or a requisition is refused before any confirmation is asked; one
// with neither is deleted only once the box is confirmed.
TEST_F(JanelasFicheiros, EliminacaoDeFornecedores)
{
    fornecedor("00000001", "Com documento");
    fornecedor("00000002", "Com requisição");
    fornecedor("00000003", "Sem nada");
    insere("INSERT INTO movfor (fornecedor, rubrica) VALUES ('00000001', '01')");
    insere("INSERT INTO movreq (Numero, Fornecedor) VALUES ('0000000001', '00000002')");
    std::unique_ptr<WFORNECEDOR> w(WFORNECEDOR::abre());
    RespostasDialogo respostas;
    for (int linha : {0, 1}) {
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(linha, 0));
        w->SSTab1->setCurrentIndex(1);
        w->eliminar->click();
    }
    EXPECT_EQ(respostas.textos(), QStringList(2, "Registo com movimento, não pode eliminar ! "));
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(2, 0));
    w->SSTab1->setCurrentIndex(2);
    respostas.responde(0); // the box's own cancel
    w->eliminar->click();
    EXPECT_EQ(w->linhas(), 3);
    // Cancelling the confirmation also goes back to the first page. The row stays current, so the
    // next click on eliminar deals with the same supplier.
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    respostas.responde([](QDialog& d) {
        EXPECT_EQ(static_cast<WAlert&>(d).Command1->text(), "Confirm&a");
        return 1;
    });
    w->eliminar->click();
    EXPECT_EQ(w->linhas(), 2);
    EXPECT_EQ(historico(), QStringList{"Elim.Fornecedor 00000003|Eliminação"});

    // A look-up that fails refuses the deletion, after saying why.
    administra("DROP TABLE movreq");
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 0));
    w->eliminar->click();
    // Two refusals, one cancelled confirmation and one accepted make four dialogs. The fifth, at
    // index 4, is the error from the missing table, and the count proves that no confirmation
    // followed it.
    ASSERT_EQ(respostas.vistos(), 5);
    EXPECT_NE(respostas.textos().at(4), "ELIMINAÇÃO");
    EXPECT_EQ(w->linhas(), 2);
    EXPECT_EQ(historico().size(), 1);

    // An empty file.
    insere("DELETE FROM fornecedor");
    // The rows were deleted behind the window's back, so the list is read again before the buttons
    // are tried without a current row. Changing and deleting each have their own wording for it.
    w->todos->click();
    w->alterar->click();
    w->eliminar->click();
    EXPECT_EQ(respostas.textos().mid(5),
              (QStringList{"Não foi selecionado qualquer registo ! ", "Não selecionou qualquer registo ! "}));
    w->novo->click();
    // With no supplier to count from, the proposal starts at 1.
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "00000001");
}

// Creates a heading with the user's prefix in force, and checks the type proposed from the code's
// length and the next new heading that opens after the save.
TEST_F(JanelasFicheiros, PlanoTipoPropostoPrefixoEEntradaSeguida)
{
    insere("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA, DESPESA) VALUES ('01', 'Correntes', 'B', 'CO')");
    ActivaBaseUtilizador = "1";
    BasePlanoUtilizador = "01.02";
    RegistaPrograma();
    WOrvandel principal;
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    principal.escolhe("F0102");
    QMdiSubWindow* sub = principal.janela("F0102");
    ASSERT_NE(sub, nullptr);
    auto* w = qobject_cast<WPLANO*>(sub->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sub->windowTitle(), "Ficheiro Plano de Contas");
    EXPECT_EQ(w->saida->text(), "&Saída");
    EXPECT_EQ(w->l_tipcha->Chave(), "B");
    QApplication::setActiveWindow(&principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));

    auto* tipo = static_cast<SelOpta*>(w->campo("l_tipo"));
    auto* despesa = static_cast<SelOpta*>(w->campo("l_Despesa"));
    QLineEdit* codigo = texto(*w, "l_codigo");
    const QList<QWidget*> controlos{w->novo,   w->alterar, w->registar, w->eliminar, w->cancelar, w->saida,
                                    w->DBGrid1, w->l_chave, w->l_tipcha, w->Pesquisa,  w->todos,    w->Command1,
                                    codigo,     tipo,       despesa,     w->campo("l_titulo")};
    // Read like the supplier's string. Command1 is on both here and after "&Novo", since in this
    // window it opens a note and is not part of the edit.
    EXPECT_EQ(activos(controlos), "1101011111110000");

    // The prefix, the caret after it.
    w->novo->click();
    EXPECT_EQ(activos(controlos), "0010100000011111");
    ASSERT_TRUE(codigo->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(codigo->text(), "01.02");
    // Five is the length of "01.02". With the caret at the end and nothing selected, typing
    // continues the prefix and does not replace it.
    EXPECT_EQ(codigo->cursorPosition(), 5);
    EXPECT_FALSE(codigo->hasSelectedText());

    // Leaving the code proposes the type from its trimmed length.
    const std::pair<QString, QString> casos[] = {
        {"01", "B"}, {"01.01", "I"}, {"01.01.01.01010", "I"}, {"01.01.01.010101", "M"}, {" 01.01.01.010101.A ", "M"}};
    // Two characters give B, 5 and 14 give I, and 15 gives M, so the last two types part between
    // 14 and 15. The final case has 19 characters with its blanks and 17 without; the blanks must
    // not count.
    for (const auto& [escrito, proposto] : casos) {
        codigo->setFocus();
        codigo->setText(escrito);
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(tipo->Chave(), proposto) << escrito.toStdString();
    }
    EXPECT_FALSE(codigo->hasFocus());

    // Saved: the next new heading is in edit at once, with the prefix.
    codigo->setText("01.02.01.010101.A");
    // The type is not set here: it is still the M proposed by the loop's last case, and the stored
    // row is expected to have it.
    texto(*w, "l_titulo")->setText("Água");
    despesa->setChave("CA");
    w->registar->click();
    EXPECT_EQ(valor("SELECT TITULO || '/' || TIPOCONTA || '/' || DESPESA FROM plano "
                    "WHERE CODIGO = '01.02.01.010101.A'"),
              "Água/M/CA");
    EXPECT_EQ(historico(), QStringList{"Criar Plano 01.02.01.010101.A|Criação"});
    // Unlike the supplier window, which goes back to consulting, this one stays in entry with the
    // code reset to the prefix and the title empty.
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(codigo->text(), "01.02");
    EXPECT_TRUE(texto(*w, "l_titulo")->text().isEmpty());

    // A code of blanks only.
    RespostasDialogo respostas;
    codigo->setText("   ");
    w->registar->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Não preencheu o Conta ! "});
    EXPECT_TRUE(codigo->hasFocus());
    w->cancelar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(w->linhaActual(), 1);
    EXPECT_EQ(codigo->text(), "01.02.01.010101.A");

    // A change writes its audit text without a blank before the code.
    w->alterar->click();
    EXPECT_TRUE(w->campo("l_titulo")->hasFocus());
    w->registar->click();
    EXPECT_EQ(historico().last(), "Alterar Plano01.02.01.010101.A|Alteração");
    EXPECT_EQ(w->estado(), Estado::Consulta);

    // The note, exactly.
    w->Command1->click();
    ASSERT_EQ(respostas.vistos(), 2);
    EXPECT_EQ(respostas.textos().last(), WPLANO::TextoNota);
    EXPECT_EQ(WPLANO::TextoNota.size(), 169);
    EXPECT_TRUE(WPLANO::TextoNota.startsWith(" AS RÚBRICAS DEVEM SER CRIADAS COMO      << 01.01.01.010101.A >>  -"));
    EXPECT_TRUE(WPLANO::TextoNota.endsWith("->    (Cap./Div./Sub./Cód./Alínea) "));
    // The length and the number of hyphens together fix the middle of the note, which the checks
    // of its beginning and end do not reach.
    EXPECT_EQ(WPLANO::TextoNota.count(u'-'), 69);
    Janelas::limpa();
}

// Uses headings with a valid, a Null, an unknown and an empty expense type, and one movement on
// 01.01.01.010102.A that protects the headings its code begins with.
TEST_F(JanelasFicheiros, PlanoFiltrosEliminacaoEDespesaNula)
{
    insere("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA, DESPESA) VALUES "
           "('01', 'Correntes', 'B', 'PL'), ('01.01', 'Aguas', 'I', 'CA'), "
           "('01.01.01.010101.A', 'Compra de agua', 'M', NULL), ('01.01.01.010102.A', 'Electricidade', 'M', 'XX'), "
           "('02', 'Capital', 'B', '')");
    insere("INSERT INTO movplano (conta, tipo) VALUES ('01.01.01.010102.A', 'I')");
    std::unique_ptr<WPLANO> w(WPLANO::abre());
    auto codigos = [&w] {
        QStringList r;
        for (int i = 0; i < w->linhas(); ++i)
            r << w->DBGrid1->model()->index(i, 0).data().toString();
        return r;
    };
    auto* despesa = static_cast<SelOpta*>(w->campo("l_Despesa"));

    // Moving onto a heading without an expense type, or with an unknown one,
    // shows the first entry, never the previous heading's.
    EXPECT_EQ(despesa->Chave(), "PL");
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 0));
    EXPECT_EQ(despesa->Chave(), "CA");
    // "&Novo" keeps what the two lists show.
    w->novo->click();
    EXPECT_EQ(despesa->Chave(), "CA");
    EXPECT_EQ(static_cast<SelOpta*>(w->campo("l_tipo"))->Chave(), "I");
    EXPECT_TRUE(texto(*w, "l_codigo")->text().isEmpty());
    w->cancelar->click();
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(2, 0));
    EXPECT_EQ(despesa->Chave(), "CO");
    w->alterar->click();
    // Nothing was edited, yet the save stores what the list shows, so the Null in this row becomes
    // CO.
    w->registar->click();
    EXPECT_EQ(valor("SELECT DESPESA FROM plano WHERE CODIGO = '01.01.01.010101.A'"), "CO");
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(3, 0));
    EXPECT_EQ(despesa->Chave(), "CO");

    // The filters.
    struct Caso {
        QString tipo;
        QString titulo;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"T", "", {"01.01", "02", "01.01.01.010101.A", "01", "01.01.01.010102.A"}},
        {"M", "AGUA", {"01.01.01.010101.A"}},
        {"T", "agua", {"01.01", "01.01.01.010101.A"}},
        {"B", "", {"02", "01"}},
    };
    // The search lists by title: Aguas, Capital, Compra de agua, Correntes, Electricidade. T takes
    // any type, an empty title matches any heading, and the title is matched in part and whatever
    // its case, so AGUA with M leaves just "Compra de agua".
    for (const Caso& c : casos) {
        w->l_tipcha->setChave(c.tipo);
        w->l_chave->setText(c.titulo);
        w->Pesquisa->click();
        EXPECT_EQ(codigos(), c.codigos) << c.tipo.toStdString() << "/" << c.titulo.toStdString();
    }
    w->todos->click();
    EXPECT_EQ(w->l_tipcha->Chave(), "T");
    EXPECT_TRUE(w->l_chave->text().isEmpty());
    EXPECT_EQ(codigos(), (QStringList{"01", "01.01", "01.01.01.010101.A", "01.01.01.010102.A", "02"}));

    // A base heading that begins a movement's heading stays; an unused one goes.
    RespostasDialogo respostas;
    w->eliminar->click(); // "01"
    EXPECT_EQ(respostas.textos(), QStringList{"Registo com movimento, não pode eliminar ! "});
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(2, 0));
    respostas.responde(1);
    w->eliminar->click();
    EXPECT_EQ(codigos(), (QStringList{"01", "01.01", "01.01.01.010102.A", "02"}));
    EXPECT_EQ(historico(), (QStringList{"Alterar Plano01.01.01.010101.A|Alteração",
                                        "Elim.Plano 01.01.01.010101.A|Eliminação"}));

    insere("DELETE FROM plano");
    w->todos->click();
    w->alterar->click();
    w->eliminar->click();
    // mid(2) skips the refusal and the confirmation above. The two messages differ only in the
    // blank before the exclamation mark.
    EXPECT_EQ(respostas.textos().mid(2),
              (QStringList{"Não foi selecionado qualquer registo !", "Não foi selecionado qualquer registo!"}));
}

} // namespace

// A bank added in its own window while a supplier is being changed is offered
// as soon as the supplier window is active again, the choice made so far kept.
TEST_F(JanelasFicheiros, ListasRelidasAoVoltarAJanelaDoFornecedor)
{
    tabelas();
    fornecedor("00000001", "Um");
    RegistaPrograma();
    WOrvandel principal;
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    activa(principal);
    principal.escolhe("F0101");
    QMdiSubWindow* sub = principal.janela("F0101");
    ASSERT_NE(sub, nullptr);
    auto* w = qobject_cast<WFORNECEDOR*>(sub->widget());
    ASSERT_NE(w, nullptr);
    w->alterar->click();
    QComboBox* banco = lista(*w, "l_banco");
    // The stored bank is B2. Choosing B1 without saving lets the checks below tell a list read
    // again, which keeps B1, from a record loaded again, which would show B2.
    escolhe(banco, "B1");
    ASSERT_EQ(banco->findData("B3"), -1);

    principal.escolhe("T0102");
    QMdiSubWindow* bancos = principal.janela("T0102");
    ASSERT_NE(bancos, nullptr);
    ASSERT_EQ(principal.mdiArea->activeSubWindow(), bancos);
    // The bank goes straight into the table. The bank window is there to take the activation, so
    // that returning to the supplier window is a real change of active window.
    insere("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B3', 'Banco Tres')");
    principal.mdiArea->setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_NE(banco->findData("B3"), -1);
    EXPECT_EQ(banco->currentData().toString(), "B1");
    EXPECT_EQ(w->estado(), Estado::Alteracao);

    // The main window coming back from another program reads them again too.
    QWidget outra;
    activa(outra);
    insere("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B4', 'Banco Quatro')");
    activa(principal);
    QApplication::processEvents();
    EXPECT_NE(banco->findData("B4"), -1);
    EXPECT_EQ(banco->currentData().toString(), "B1");
    w->cancelar->click();
}
