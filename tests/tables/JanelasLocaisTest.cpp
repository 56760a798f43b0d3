/*
 * Drives the place and postal code windows as a user would, through their buttons, fields and
 * grids, and compares what they show with what reaches the tables and the History audit. The
 * fixture gives each test a year database and signs a user in. RespostasDialogo answers the
 * message boxes: an answer is handed to it before the click that opens the box, and the texts seen
 * are compared afterwards. The last two tests reach the windows through the main window's menu
 * keys instead of opening them directly.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/DialogoTabela.h"
#include "core/Sql.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"
#include "tables/ui/WPOSTAL.h"
#include "tables/ui/frmConcelhos.h"
#include "tables/ui/frmFreguesias.h"
#include "tables/ui/frmIlhas.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Estado = JanelaTabela::Estado;

class JanelasLocais : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        entraComo("03", "RUI");
    }
    void insere(const QString& sql, const QVariantList& valores = {}) { Sql::executa(*db, sql, valores); }
    // Three islands; the first with three municipalities, the second with
    // one; parishes under two of them.
    void lugares()
    {
        // Emptied first because one test calls this once per case, and the rows and History of one
        // case would count in the next.
        for (const char* t : {"Ilhas", "Concelhos", "Freguesias", "History"})
            administra(QString("DELETE FROM %1").arg(t));
        insere("INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0001', 'Santa Maria'), ('0002', 'São Miguel'), "
               "('0003', 'Terceira')");
        // Rows go in out of code order, 0003 before 0001, so a list that reads 0001, 0002, 0003
        // has been sorted.
        insere("INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES ('0002', '0002', 'Ponta Delgada'), "
               "('0001', '0003', 'Três'), ('0001', '0001', 'Vila do Porto'), ('0001', '0002', 'Dois')");
        insere("INSERT INTO Freguesias (Ilha, Concelho, Codigo, Descricao) VALUES ('0001', '0002', '0002', 'B'), "
               "('0001', '0002', '0001', 'A'), ('0002', '0002', '0005', 'Fajã')");
    }
    // One "Observa|Accao" text for each audit row. Ordering by rowid keeps them in the order
    // written, which the expected lists rely on.
    QStringList historico()
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT Observa || '|' || Accao FROM History ORDER BY rowid");
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    // Gives the value as text, so counts are compared with strings such as "0".
    QString valor(const QString& sql) { return Sql::texto(Sql::valor(*db, sql)); }
    static QLineEdit* texto(JanelaTabela& w, const QString& nome) { return w.findChild<QLineEdit*>(nome); }
    // Reads column 0 in the grid's own row order, so a comparison checks both content and sorting.
    static QStringList codigos(QTableView* grelha)
    {
        QStringList r;
        for (int i = 0; i < grelha->model()->rowCount(); ++i)
            r << grelha->model()->index(i, 0).data().toString();
        return r;
    }
    // Moves the current row without a mouse click; in a parent grid this also reloads the lists
    // below it.
    static void escolhe(QTableView* grelha, int linha) { grelha->setCurrentIndex(grelha->model()->index(linha, 0)); }
    static void activa(QWidget& w)
    {
        w.show();
        // The focus checks need an active window: hasFocus() stays false otherwise. The ASSERT
        // leaves this helper alone, so the calling test still goes on after a failure.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Set by SetUp from the reference that criaBaseAno returns; the fixture does not delete it.
    QSqlDatabase* db = nullptr;
};

// Any name but the first two opens the parishes. The tests hold the result in a unique_ptr, so the
// window is deleted at the end of each case.
JanelaTabela* abre(const QString& tabela)
{
    if (tabela == "Ilhas")
        return frmIlhas::abre();
    if (tabela == "Concelhos")
        return frmConcelhos::abre();
    return frmFreguesias::abre();
}

// The place windows' options: the parent rows chosen scope the list, the
// code proposed, the duplicate check and what is stored; the code is
// zero-filled at "&Registar"; a stored new row starts the next one at once.
TEST_F(JanelasLocais, PropostaZerosDuplicadoEAmbitoPorCasos)
{
    // One save attempt. Either gravado or mensagem is filled: an empty mensagem means the row must
    // be stored, and then seguinte is checked too.
    struct Caso {
        QString tabela;
        QList<int> pais; // the row chosen in each parent grid
        QStringList listados;
        QString proposta;
        QString escrito;
        QString gravado;  // parents and code of the stored row, or
        QString mensagem; // the refusal
        QString seguinte; // proposed after the save
    };
    const QString duplicado = "Já Existe Este Código!";
    // The proposal is the highest code under the chosen parents plus one, or 0001 when there is
    // none: island 0001 has 0001 to 0003 and proposes 0004. The typed code is trimmed and padded
    // to four digits, so "" becomes 0000 and " 2" becomes 0002, which island 0002 already has. A
    // code below the highest leaves the next proposal where it was: after 1 under island 0002 it
    // is still 0003.
    const Caso casos[] = {
        {"Ilhas", {}, {"0001", "0002", "0003"}, "0004", "7", "0007", "", "0008"},
        {"Ilhas", {}, {"0001", "0002", "0003"}, "0004", "2", "", duplicado, ""},
        {"Concelhos", {0}, {"0001", "0002", "0003"}, "0004", "", "0001/0000", "", "0004"},
        {"Concelhos", {1}, {"0002"}, "0003", "1", "0002/0001", "", "0003"},
        {"Concelhos", {2}, {}, "0001", "0001", "0003/0001", "", "0002"},
        {"Concelhos", {1}, {"0002"}, "0003", " 2", "", duplicado, ""},
        {"Freguesias", {0, 1}, {"0001", "0002"}, "0003", "9", "0001/0002/0009", "", "0010"},
        {"Freguesias", {1, 0}, {"0005"}, "0006", "1", "0002/0002/0001", "", "0006"},
        {"Freguesias", {0, 0}, {}, "0001", "0001", "0001/0001/0001", "", "0002"},
        {"Freguesias", {0, 1}, {"0001", "0002"}, "0003", "0001", "", duplicado, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tabela + " " + c.escrito).toStdString());
        lugares();
        std::unique_ptr<JanelaTabela> w(abre(c.tabela));
        ASSERT_NE(w, nullptr);
        // Outermost parent first, because choosing the island refills the municipalities: {1, 0}
        // is island 0002 and then its single municipality, 0002.
        for (int i = 0; i < c.pais.size(); ++i)
            escolhe(w->grelhaPai(i), c.pais[i]);
        EXPECT_EQ(codigos(w->DBGrid1), c.listados);
        RespostasDialogo respostas;
        w->novo->click();
        QLineEdit* codigo = texto(*w, "l_codigo");
        EXPECT_EQ(codigo->text(), c.proposta);
        codigo->setText(c.escrito);
        texto(*w, "l_descricao")->setText("Nova");
        w->registar->click();
        // Holds for both outcomes: a refused row stays in entry, and a stored one is followed by
        // the next.
        EXPECT_EQ(w->estado(), Estado::Novo);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(respostas.textos(), QStringList{c.mensagem});
            EXPECT_EQ(valor("SELECT count(*) FROM " + c.tabela + " WHERE Descricao = 'Nova'"), "0");
            EXPECT_TRUE(historico().isEmpty());
            // A refused row has no stored key and no following proposal to check.
            continue;
        }
        EXPECT_TRUE(respostas.textos().isEmpty());
        // SQL for the key in the form of gravado, so a parish reads as 0001/0002/0009 and a wrong
        // parent shows as well as a wrong code.
        const QString chave = c.tabela == "Ilhas"       ? "Codigo"
                              : c.tabela == "Concelhos" ? "Ilha || '/' || Codigo"
                                                        : "Ilha || '/' || Concelho || '/' || Codigo";
        EXPECT_EQ(valor("SELECT " + chave + " FROM " + c.tabela + " WHERE Descricao = 'Nova'"), c.gravado);
        EXPECT_EQ(historico().size(), 1);
        EXPECT_EQ(codigo->text(), c.seguinte);
        EXPECT_EQ(texto(*w, "l_descricao")->text(), "");
    }
}

// What each window says and writes; the deletion checks in their order,
// each with the critical icon.
TEST_F(JanelasLocais, TextosEVerificacoesDeUsoDeCadaJanela)
{
    struct Bloqueio {
        QString sql;
        QString mensagem;
    };
    struct Caso {
        QString tabela;
        QString titulo;
        QStringList pais; // rows made before the window opens
        QList<Bloqueio> bloqueios; // each added to those before it
        QStringList limpa;         // takes them away again
        QStringList historico;
    };
    const QString recusa = "Não pode Eliminar porque já existem registos lançados com este código! (%1)";
    const Caso casos[] = {
        {"Ilhas",
         "Manutenção da Tabela de Ilhas",
         {},
         {{"INSERT INTO Freguesias (Ilha, Concelho, Codigo) VALUES ('0001', '0001', '0001')", recusa.arg("Freguesias")},
          {"INSERT INTO Concelhos (Ilha, Codigo) VALUES ('0001', '0001')", recusa.arg("Concelhos")},
          {"INSERT INTO movfor (tipo, Ilha) VALUES ('FT', '0001')", recusa.arg("Facturas")}},
         {"DELETE FROM Freguesias", "DELETE FROM Concelhos", "DELETE FROM movfor"},
         {"Criar Tab. Ilhas.0001|Criação", "Alterar Tab.Ilhas0001|Alteração", "Elim.Ilhas.0001|Eliminação"}},
        {"Concelhos",
         "Manutenção da Tabela de Concelhos",
         {"INSERT INTO Ilhas (Codigo) VALUES ('0001')"},
         {{"INSERT INTO Freguesias (Ilha, Concelho, Codigo) VALUES ('0001', '0001', '0001')", recusa.arg("Freguesias")},
          {"INSERT INTO movfor (tipo, Ilha, Concelho) VALUES ('FT', '0001', '0001')", recusa.arg("Facturas")}},
         {"DELETE FROM Freguesias", "DELETE FROM movfor"},
         {"Criar Tab. Concelhos.0001|Criação", "Alterar Tab.Concelhos0001|Alteração",
          "Elim.Concelhos.0001|Eliminação"}},
        {"Freguesias",
         "Manutenção da Tabela de Freguesias",
         {"INSERT INTO Ilhas (Codigo) VALUES ('0001')", "INSERT INTO Concelhos (Ilha, Codigo) VALUES ('0001', '0001')"},
         {{"INSERT INTO movfor (tipo, Ilha, Concelho, Freguesia) VALUES ('FT', '0001', '0001', '0001')",
           recusa.arg("Facturas")}},
         {"DELETE FROM movfor"},
         {"Criar Tab. Freguesias.0001|Criação", "Alterar Tab.Freguesias0001|Alteração",
          "Elim.Freguesias.0001|Eliminação"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        for (const char* t : {"Ilhas", "Concelhos", "Freguesias", "History", "movfor"})
            administra(QString("DELETE FROM %1").arg(t));
        // "&Novo" needs a parent row. None is chosen in this test, so it relies on the grids
        // making their first row current by themselves.
        for (const QString& sql : c.pais)
            insere(sql);
        std::unique_ptr<JanelaTabela> w(abre(c.tabela));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.titulo);
        EXPECT_EQ(w->saida->text(), "&Saída");
        RespostasDialogo respostas;
        w->alterar->click();
        w->eliminar->click();
        // The two texts differ by the blank before the exclamation mark, so the order of the
        // clicks above matters.
        EXPECT_EQ(respostas.textos(), (QStringList{"Não foi selecionado qualquer registo !",
                                                   "Não foi selecionado qualquer registo!"}));

        w->novo->click();
        texto(*w, "l_descricao")->setText("Primeira");
        // The proposed 0001 is kept. The save goes straight on to another new row, so "&Cancelar"
        // is needed to get back to browsing.
        w->registar->click();
        w->cancelar->click();
        ASSERT_EQ(w->linhas(), 1);
        w->alterar->click();
        EXPECT_EQ(texto(*w, "l_codigo")->text(), "0001");
        EXPECT_FALSE(w->campo("l_codigo")->isEnabled()); // a stored code never changes
        texto(*w, "l_descricao")->setText("Segunda");
        w->registar->click();
        EXPECT_EQ(valor("SELECT Descricao FROM " + c.tabela), "Segunda");

        QStringList vistas;
        // Rows pile up, and each click must give the message of the row just added. The window
        // therefore checks in the reverse of this list: for an island with all three kinds of row,
        // invoices are reported first, then municipalities, then parishes.
        for (const Bloqueio& b : c.bloqueios) {
            insere(b.sql);
            // The answer has to be in place before the click, because the box is opened and
            // answered within it. The handler gathers the texts, so a box that does not appear
            // leaves vistas short.
            respostas.responde([&vistas](QDialog& d) {
                auto& caixa = static_cast<QMessageBox&>(d);
                EXPECT_EQ(caixa.icon(), QMessageBox::Critical);
                vistas << caixa.text();
                return 0;
            });
            w->eliminar->click();
        }
        QStringList esperadas;
        for (const Bloqueio& b : c.bloqueios)
            esperadas << b.mensagem;
        EXPECT_EQ(vistas, esperadas);
        EXPECT_EQ(w->linhas(), 1);
        // Without this the checks would refuse the deletion before the question is asked.
        for (const QString& sql : c.limpa)
            insere(sql);

        respostas.responde(0); // "&Cancelar" in the question
        w->eliminar->click();
        EXPECT_EQ(w->linhas(), 1);
        respostas.responde(1);
        w->eliminar->click();
        EXPECT_EQ(w->linhas(), 0);
        // Three rows in all: the refused and cancelled deletions leave no trace in History.
        EXPECT_EQ(historico(), c.historico);
    }
}

// Islands and municipalities leave the proposal unselected; parishes select
// it, so that typing replaces it. Leaving the field fills it with zeros.
TEST_F(JanelasLocais, PropostaSeleccionadaOuNaoEZerosAoSairDoCampo)
{
    lugares();
    {
        // This window lives in its own block, so it is gone before the parishes window has to
        // become active.
        std::unique_ptr<JanelaTabela> w(frmIlhas::abre());
        activa(*w);
        QLineEdit* codigo = texto(*w, "l_codigo");
        w->novo->click();
        ASSERT_TRUE(codigo->hasFocus());
        // Lets anything put off until after the click happen first, so that the empty selection
        // checked below is final.
        QCoreApplication::processEvents();
        EXPECT_EQ(codigo->text(), "0004");
        EXPECT_EQ(codigo->selectedText(), "");
        QTest::keyClicks(codigo, "7"); // the field is full
        EXPECT_EQ(codigo->text(), "0004");
        codigo->clear();
        // An empty code is padded as well, giving 0000.
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(codigo->text(), "0000");
        // Escape goes back one field. On this return the code is selected, unlike the first
        // proposal, so 12 replaces 0000 and is padded to 0012.
        QTest::keyClick(w->campo("l_descricao"), Qt::Key_Escape);
        ASSERT_TRUE(codigo->hasFocus());
        QCoreApplication::processEvents();
        EXPECT_EQ(codigo->selectedText(), "0000");
        QTest::keyClicks(codigo, "12");
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(codigo->text(), "0012");
    }
    std::unique_ptr<JanelaTabela> w(frmFreguesias::abre());
    activa(*w);
    // Row 1 is municipality 0002 of island 0001, whose parishes 0001 and 0002 make the proposal
    // 0003.
    escolhe(w->grelhaPai(1), 1);
    QLineEdit* codigo = texto(*w, "l_codigo");
    w->novo->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(codigo->selectedText(), "0003");
    // The selected proposal gives way to the 5; unselected, the full field would have refused the
    // key.
    QTest::keyClicks(codigo, "5");
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(codigo->text(), "0005");
}

// The parent grids cannot move under a row being entered or changed; with no
// parent row, "&Novo" says so and nothing starts.
TEST_F(JanelasLocais, PaisBloqueadosEPaiEmFalta)
{
    RespostasDialogo respostas;
    {
        std::unique_ptr<JanelaTabela> w(frmConcelhos::abre());
        // lugares has not run yet, so there is no island to choose.
        EXPECT_EQ(w->grelhaPai(0)->model()->rowCount(), 0);
        w->novo->click();
        EXPECT_EQ(w->estado(), Estado::Consulta);
        EXPECT_EQ(respostas.textos(), QStringList{"Não foi selecionada qualquer ilha !"});
    }
    lugares();
    std::unique_ptr<JanelaTabela> w(frmFreguesias::abre());
    QTableView* ilhas = w->grelhaPai(0);
    QTableView* concelhos = w->grelhaPai(1);
    EXPECT_EQ(codigos(ilhas), (QStringList{"0001", "0002", "0003"}));
    EXPECT_EQ(codigos(concelhos), (QStringList{"0001", "0002", "0003"}));
    escolhe(concelhos, 1);
    EXPECT_EQ(codigos(w->DBGrid1), (QStringList{"0001", "0002"}));
    // The two ways into editing. The first pass stores the proposed 0003, which is why three
    // parishes are listed after the loop.
    const std::function<void()> passos[] = {[&] { w->novo->click(); }, [&] { w->alterar->click(); }};
    for (const auto& entra : passos) {
        entra();
        EXPECT_FALSE(ilhas->isEnabled());
        EXPECT_FALSE(concelhos->isEnabled());
        w->registar->click();
        // After a new row the window is already entering the next one; after a change it is back
        // in browse and there is nothing to cancel.
        if (w->estado() == Estado::Novo)
            w->cancelar->click();
        EXPECT_TRUE(ilhas->isEnabled());
        EXPECT_TRUE(concelhos->isEnabled());
    }
    EXPECT_EQ(codigos(w->DBGrid1), (QStringList{"0001", "0002", "0003"}));

    // An island without municipalities empties both lists below it.
    escolhe(ilhas, 2);
    EXPECT_EQ(concelhos->model()->rowCount(), 0);
    EXPECT_EQ(w->linhas(), 0);
    w->novo->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    // The list still holds the message about the missing island from the first window, hence
    // last().
    EXPECT_EQ(respostas.textos().last(), "Não foi selecionado qualquer concelho !");
    escolhe(ilhas, 1);
    // Choosing the island is enough: its municipality becomes current and the parish follows
    // without another choice.
    EXPECT_EQ(codigos(concelhos), QStringList{"0002"});
    EXPECT_EQ(codigos(w->DBGrid1), QStringList{"0005"});
}

// After "9999" the proposal does not fit the code: "&Registar" refuses it and
// writes nothing.
TEST_F(JanelasLocais, CodigoAlemDeQuatroAlgarismosRecusado)
{
    insere("INSERT INTO Ilhas (Codigo) VALUES ('9999')");
    std::unique_ptr<JanelaTabela> w(frmIlhas::abre());
    RespostasDialogo respostas;
    w->novo->click();
    // 9999 + 1 has five digits. A QLineEdit cuts text beyond its maxLength, so the limit of four
    // has to give way for the proposal to show whole.
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "10000");
    w->registar->click();
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_TRUE(respostas.textos().first().startsWith("O campo é demasiado pequeno"));
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(valor("SELECT count(*) FROM Ilhas"), "1");
    EXPECT_TRUE(historico().isEmpty());
    // The field takes four characters again for the next code.
    w->cancelar->click();
    // An empty table brings the proposal back to a code that fits.
    insere("DELETE FROM Ilhas");
    w->novo->click();
    EXPECT_EQ(texto(*w, "l_codigo")->maxLength(), 4);
}

TEST_F(JanelasLocais, CodigosPostaisPeloMenu)
{
    RegistaPrograma();
    WOrvandel principal;
    // The window is a local variable, so Qt must not delete it on closing.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    principal.escolhe("T0101");
    QMdiSubWindow* sub = principal.janela("T0101");
    ASSERT_NE(sub, nullptr);
    // The menu key opens the window without handing it back, so it is fetched through its
    // subwindow; qobject_cast gives null if it is of another type.
    auto* w = qobject_cast<WPOSTAL*>(sub->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sub->windowTitle(), "Manutenção da Tabela de Códigos Postais");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    QLineEdit* codigo = texto(*w, "l_codigo");
    QLineEdit* descricao = texto(*w, "l_descricao");
    EXPECT_EQ(codigo->maxLength(), 8);
    EXPECT_EQ(descricao->maxLength(), 30);

    RespostasDialogo respostas;
    w->alterar->click();
    w->eliminar->click();
    EXPECT_EQ(respostas.textos(),
              (QStringList{"Não foi selecionado qualquer registo !", "Não foi selecionado qualquer registo!"}));

    // A new code is stored as typed, and the next one starts at once.
    w->novo->click();
    codigo->setText("9500-001");
    descricao->setText("Ponta Delgada");
    w->registar->click();
    EXPECT_EQ(valor("SELECT DESCRICAO FROM tabpostal WHERE Codigo = '9500-001'"), "Ponta Delgada");
    EXPECT_EQ(historico(), QStringList{"Criar Cod.Post.9500-001|Criação"});
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(codigo->text(), "");
    EXPECT_FALSE(w->DBGrid1->isEnabled());

    codigo->setText("   ");
    // Blanks alone count as an empty code.
    w->registar->click();
    EXPECT_EQ(respostas.textos().last(), "Não preencheu o código ! ");
    codigo->setText("9500-001");
    descricao->setText("Outra");
    w->registar->click();
    EXPECT_EQ(respostas.textos().last(), "Chave duplicada no indexado.");
    EXPECT_EQ(w->estado(), Estado::Novo);
    // A refusal keeps what was typed, so that the user can correct the code without starting
    // again.
    EXPECT_EQ(descricao->text(), "Outra");
    // Neither refused save was audited.
    EXPECT_EQ(historico().size(), 1);
    codigo->setText("9500001"); // without the hyphen: another code
    w->registar->click();
    EXPECT_EQ(valor("SELECT count(*) FROM tabpostal"), "2");
    w->cancelar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    // Row 1 is 9500001, the code just stored; the abandoned new row leaves it current.
    EXPECT_EQ(w->linhaActual(), 1);
    EXPECT_EQ(codigo->text(), "9500001");

    // A code that a supplier holds cannot be deleted.
    insere("INSERT INTO fornecedor (CODIGO, CodPost) VALUES ('00000001', '9500-001')");
    escolhe(w->DBGrid1, 0);
    // The count so far lets mid(antes) pick out the messages of this click alone.
    const int antes = respostas.vistos();
    w->eliminar->click();
    EXPECT_EQ(respostas.textos().mid(antes), QStringList{"Registo com movimentos, não pode eliminar ! "});

    // "&Cancelar" at the confirmation deletes nothing; "Confirm&a" deletes.
    escolhe(w->DBGrid1, 1);
    // Row 1 is 9500001, which no supplier holds, so the window gets as far as asking.
    respostas.responde(0);
    w->eliminar->click();
    EXPECT_EQ(w->linhas(), 2);
    respostas.responde(1);
    w->eliminar->click();
    EXPECT_EQ(w->linhas(), 1);
    EXPECT_EQ(historico(), (QStringList{"Criar Cod.Post.9500-001|Criação", "Criar Cod.Post.9500001|Criação",
                                        "Elim.Cod.Post.9500001|Eliminação"}));

    w->saida->click();
    // A closed window is no longer found under its key.
    EXPECT_EQ(principal.janela("T0101"), nullptr);
    Janelas::limpa();
}

// Each place window opens from its menu entry as a modal dialog centred on
// the screen, which only "&Saída" closes; the entry returns then.
TEST_F(JanelasLocais, JanelasModaisPeloMenu)
{
    lugares();
    RegistaPrograma();
    WOrvandel principal;
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    const std::pair<QString, QString> entradas[] = {{"mnuIlhas", "Manutenção da Tabela de Ilhas"},
                                                    {"mnuConcelhos", "Manutenção da Tabela de Concelhos"},
                                                    {"mnuFreguesias", "Manutenção da Tabela de Freguesias"}};
    for (const auto& [chave, titulo] : entradas) {
        SCOPED_TRACE(chave.toStdString());
        RespostasDialogo respostas;
        // Stays false if the handler is not run or gives up early, so the check after the dialog
        // also proves that the steps inside took place.
        bool fechou = false;
        // The menu call does not come back while the modal dialog is open, so whatever touches the
        // dialog has to run in this handler, handed over beforehand.
        respostas.responde([&](QDialog& d) {
            EXPECT_NE(qobject_cast<DialogoTabela*>(&d), nullptr);
            EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
            auto* w = d.findChild<JanelaTabela*>();
            if (!w)
                return -1;
            d.show();
            const QRect ecra = d.screen()->geometry();
            const QSize tamanho = d.frameGeometry().size();
            // Halves are taken separately, in whole numbers: a screen of 1920 and a dialog of 801
            // give 960 - 400 = 560, where half the difference would give 559.
            EXPECT_EQ(d.pos(),
                      QPoint(ecra.width() / 2 - tamanho.width() / 2, ecra.height() / 2 - tamanho.height() / 2));
            QTest::keyClick(&d, Qt::Key_Escape);
            // Neither Escape nor close() may work; the dialog is checked once after both.
            d.close();
            EXPECT_TRUE(d.isVisible());
            w->novo->click();
            w->saida->click(); // not while a row is entered
            EXPECT_TRUE(d.isVisible());
            // Back in browse, the same button now closes the dialog.
            w->cancelar->click();
            w->saida->click();
            fechou = !d.isVisible();
            return d.result();
        });
        principal.escolhe(chave);
        EXPECT_TRUE(fechou);
        // A single title means that none of the attempts above opened a further box.
        EXPECT_EQ(respostas.titulos(), QStringList{titulo});
    }
    Janelas::limpa();
}

} // namespace
