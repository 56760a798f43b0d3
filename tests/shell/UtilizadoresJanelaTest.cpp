/*
 * Drives the user maintenance window and its edit dialog against a database of nine users, signed
 * on as code 01 unless a test replaces the current user. Answers to the dialogs are queued in
 * RespostasDialogo before the call that opens them, because each handler runs inside that call.
 * What was written is then read back, mostly over a separate connection, so the checks look at the
 * database and not at the window's own state.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "core/MainMod.h"
#include "core/MenuAcessos.h"
#include "core/Password.h"
#include "core/Sql.h"
#include "controls/WAlert.h"
#include "shell/WUtilizadores.h"
#include "shell/WUtilizadores1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

class JanelaUtilizadores : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        QSqlDatabase& db = criaBaseAno(2026);
        // Codes run from 01 to 09, so the next free one is 10. Code 02 is ANA and the others are
        // named after their number, such as U3. Each has the encoded form of the same one-letter
        // password.
        for (int i = 1; i <= 9; ++i) {
            Sql::executa(db, "INSERT INTO utilizadores (Codigo, Nome, Password, acessos, activabase) "
                             "VALUES (?, ?, ?, '', '0')",
                         {QString::number(i).rightJustified(2, u'0'), i == 2 ? "ANA" : QString("U%1").arg(i),
                          CodificaPassword("p")});
        }
        entraComo("01", "SUPERVISOR");
    }
    std::unique_ptr<WUtilizadores> abre()
    {
        std::unique_ptr<WUtilizadores> w(WUtilizadores::abre());
        EXPECT_NE(w, nullptr);
        return w;
    }
    void selecciona(WUtilizadores& w, const QString& nome)
    {
        const auto itens = w.ListView1->findItems(nome, Qt::MatchExactly);
        // A failed ASSERT returns from this helper only. The calling test goes on with whatever
        // row was current before.
        ASSERT_EQ(itens.size(), 1);
        w.ListView1->setCurrentItem(itens.first());
    }
};

TEST_F(JanelaUtilizadores, NovoUtilizadorComCodigoSeguinteDireitosEPassword)
{
    auto w = abre();
    EXPECT_EQ(w->ListView1->count(), 9);
    RespostasDialogo respostas;
    respostas.responde([](QDialog& d) {
        auto& u = static_cast<WUtilizadores1&>(d);
        EXPECT_EQ(u.windowTitle(), "Manutenção de Utilizadores");
        EXPECT_EQ(u.Codigo->text(), "10");
        EXPECT_TRUE(u.SSTab1->isTabEnabled(1));
        u.Login->setText("Novo");
        u.Password->setText("abc");
        u.ConfPassword->setText("abc");
        u.Acessos[6]->click(); // "Manutenção de Tabelas" ticks "Tabelas"
        EXPECT_TRUE(u.Acessos[0]->isChecked());
        u.Acessos[5]->click(); // "Utilitários"
        u.Acessos[5]->click(); // unticked again: stays unticked
        EXPECT_FALSE(u.Acessos[5]->isChecked());
        u.cmdActualizar->click();
        // Hands back the result that the click on cmdActualizar left in the dialog, so Adiciona
        // sees the real outcome of the save and not a forced one.
        return d.result();
    });
    w->Adiciona();
    EXPECT_EQ(w->ListView1->count(), 10);
    Ligacao l(caminhoBase());
    QSqlQuery q = Sql::executa(l.db(), "SELECT Nome, Password, acessos FROM utilizadores WHERE Codigo = '10'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Novo");
    EXPECT_EQ(q.value(1).toString(), CodificaPassword("abc"));
    const QString acessos = q.value(2).toString();
    // Each right takes six characters, such as "T00:1;", so 126 characters are 21 rights.
    EXPECT_EQ(acessos.size(), 126);
    // The order is that of the boxes: T00 is box 0, ticked through box 6, U00 is box 5, ticked and
    // unticked, and T01 is box 6, the one clicked.
    EXPECT_TRUE(acessos.startsWith("T00:1;F00:0;E00:0;R00:0;L00:0;U00:0;T01:1;T02:0;"));
    // The log gives the name in capitals, while the user's own row keeps "Novo" as typed.
    EXPECT_EQ(Sql::texto(Sql::valor(l.db(), "SELECT Observa FROM History")), "Criação Utilizador NOVO");
}

TEST_F(JanelaUtilizadores, PasswordsValidadasAntesDeGravar)
{
    auto w = abre();
    selecciona(*w, "U3");
    RespostasDialogo respostas;
    respostas.responde([](QDialog& d) {
        auto& u = static_cast<WUtilizadores1&>(d);
        EXPECT_EQ(u.windowTitle(), "TABELA DE UTILIZADORES ( U3 ) ");
        EXPECT_EQ(u.Password->text(), "p");
        // Both fields hold the same three blanks, so they match and only the rule against a blank
        // password can refuse them.
        u.Password->setText("   ");
        u.ConfPassword->setText("   ");
        EXPECT_FALSE(u.Actualiza());
        u.Password->setText("nova");
        // One trailing blank is enough for a mismatch: the two fields are compared without
        // trimming.
        u.ConfPassword->setText("nova ");
        EXPECT_FALSE(u.Actualiza());
        u.ConfPassword->setText("nova");
        EXPECT_TRUE(u.Actualiza());
        return d.result();
    });
    w->Altera();
    // Entry 0 belongs to the edit dialog itself, which opened first. The two refusals follow in
    // the order of the attempts, and the third attempt adds no message.
    EXPECT_EQ(respostas.textos().mid(1),
              (QStringList{"A Password não pode ser em Branco", "As Passwords não condizem !"}));
    Ligacao l(caminhoBase());
    EXPECT_EQ(Sql::texto(Sql::valor(l.db(), "SELECT Password FROM utilizadores WHERE Codigo = '03'")),
              CodificaPassword("nova"));
}

TEST_F(JanelaUtilizadores, QuemNaoEGestorSoMudaOsSeusDados)
{
    // Replaces the manager that SetUp signed on. This comes before abre() so that the window
    // already opens with Ana as the current user.
    CodUtilizador = "02";
    NomeUtilizador = "ANA";
    auto w = abre();
    EXPECT_FALSE(w->cmdAdicionar->isEnabled());
    EXPECT_FALSE(w->cmdEliminar->isEnabled());
    EXPECT_TRUE(w->cmdAlterar->isEnabled());

    RespostasDialogo respostas;
    selecciona(*w, "U3");
    w->Altera();
    // The refusal is the sole entry, so the edit dialog did not open for another user's row.
    EXPECT_EQ(respostas.textos(), QStringList{"Só pode alterar os seus próprios dados !"});

    selecciona(*w, "ANA");
    respostas.responde([](QDialog& d) {
        auto& u = static_cast<WUtilizadores1&>(d);
        // The manager finds tab 1 enabled when adding a user. Ana, editing her own row, does not.
        EXPECT_FALSE(u.SSTab1->isTabEnabled(1));
        u.BasePlano->setText("02.01");
        u.l_activo->setChecked(true);
        u.cmdActualizar->click();
        return d.result();
    });
    w->Altera();
    EXPECT_EQ(BasePlanoUtilizador, "02.01"); // his own prefix applies at once
    EXPECT_EQ(ActivaBaseUtilizador, "1");
}

TEST_F(JanelaUtilizadores, EliminarPedeConfirmacao)
{
    auto w = abre();
    selecciona(*w, "U9");
    RespostasDialogo respostas;
    respostas.responde([](QDialog& d) {
        EXPECT_EQ(static_cast<WAlert&>(d).Label1->text(), "Confirma a eliminação do Utilizador U9  ?");
        // 0 declines the question and leaves all nine rows. The later answer of 1 confirms it and
        // brings the list down to eight.
        return 0;
    });
    w->Elimina();
    EXPECT_EQ(w->ListView1->count(), 9);
    EXPECT_EQ(respostas.titulos(), QStringList{"ELIMINAÇÃO"});
    // Selected again so that the second attempt does not depend on what the declined one did to
    // the selection.
    selecciona(*w, "U9");
    respostas.responde(1);
    w->Elimina();
    EXPECT_EQ(w->ListView1->count(), 8);
}

TEST_F(JanelaUtilizadores, NovoUtilizadorComecaNoLogin)
{
    auto w = abre();
    RespostasDialogo respostas;
    respostas.responde([](QDialog& d) {
        auto& u = static_cast<WUtilizadores1&>(d);
        d.show();
        // Qt reports a focus widget only for the active window, so the dialog must be shown and
        // active before the focus is read.
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget* foco = QApplication::focusWidget();
        EXPECT_EQ(foco, u.Login);
        // The keys go to whatever has the focus and not straight to Login, which is what proves
        // where typing lands. EXPECT_EQ does not stop the test, so a null focus has to be kept
        // away from keyClicks.
        if (foco)
            QTest::keyClicks(foco, "Novo");
        EXPECT_EQ(u.Login->text(), "Novo");
        // The code cannot be typed into, and looks so.
        EXPECT_TRUE(u.Codigo->isReadOnly());
        EXPECT_EQ(u.Codigo->palette().color(QPalette::Base), u.palette().color(QPalette::Window));
        EXPECT_NE(u.Login->palette().color(QPalette::Base), u.palette().color(QPalette::Window));
        return 0;
    });
    w->Adiciona();
    // Without this count the test would pass even if the dialog never opened, since the other
    // checks sit inside the handler.
    EXPECT_EQ(respostas.vistos(), 1);
}

TEST_F(JanelaUtilizadores, GravacaoDeOutroPostoNaoEDesfeita)
{
    CodUtilizador = "02";
    NomeUtilizador = "ANA";
    // No box is ticked, so this is a full rights string with every right at 0, different from the
    // empty string that SetUp stored.
    const QString retirados = MenuAcessos::texto({});
    auto w = abre();
    selecciona(*w, "ANA");
    RespostasDialogo respostas;
    respostas.responde([this, &retirados](QDialog& d) {
        auto& u = static_cast<WUtilizadores1&>(d);
        EXPECT_TRUE(u.Login->isReadOnly());
        EXPECT_EQ(u.Login->palette().color(QPalette::Base), u.palette().color(QPalette::Window));
        // Meanwhile a manager at another workstation takes Ana's rights away.
        {
            // The inner block ends this connection before Actualiza runs, so the save meets a
            // changed row and not an open connection.
            Ligacao outroPosto(caminhoBase());
            Sql::executa(outroPosto.db(), "UPDATE utilizadores SET acessos = ? WHERE Codigo = '02'", {retirados});
        }
        u.Password->setText("nova");
        u.ConfPassword->setText("nova");
        // The row no longer matches what the dialog read when it opened, so the save is refused
        // although Ana changed only her password.
        EXPECT_FALSE(u.Actualiza());
        EXPECT_EQ(u.Password->text(), "nova"); // kept for another try
        return d.result();
    });
    w->Altera();
    EXPECT_EQ(respostas.textos().mid(1), QStringList{"Ficheiro bloqueado por outro utilizador\n"
                                                     "O registo foi alterado noutro posto depois de lido."});
    Ligacao l(caminhoBase());
    QSqlQuery q = Sql::executa(l.db(), "SELECT acessos, Password FROM utilizadores WHERE Codigo = '02'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), retirados);
    // The refused save left nothing behind: the other workstation's rights stand, the old password
    // is still there and the log has no entry.
    EXPECT_EQ(q.value(1).toString(), CodificaPassword("p"));
    EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM History")), 0);
}

TEST_F(JanelaUtilizadores, UmUtilizadorGravadoComONomeDoFornecedorNaoEGestor)
{
    CodUtilizador = "05";
    NomeUtilizador = "NALVO";
    auto w = abre();
    EXPECT_FALSE(w->cmdAdicionar->isEnabled());
    EXPECT_FALSE(w->cmdEliminar->isEnabled());
    RespostasDialogo respostas;
    // Past the disabled buttons the rules still refuse.
    w->Adiciona();
    selecciona(*w, "U9");
    w->Elimina();
    // A delete question would have shown up here as a further text, so the refusal comes before
    // any question is asked.
    EXPECT_EQ(respostas.textos(), (QStringList{"Permissão não concedida. ", "Permissão não concedida. "}));
    EXPECT_EQ(w->ListView1->count(), 9);
}
