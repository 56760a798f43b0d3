/*
 * Drives the special text box, the observations editor and the picker of saved texts through their
 * own widgets, then checks what reached the tables. A dialog is opened by mostra or escolhe, and
 * the test gets control back once it is answered. What to do in it must therefore be set
 * beforehand, with naJanela for a window or respostas.responde for a message box. Windows opened
 * from another window are prepared inside the outer one's action, just before the click that opens
 * them.
 */
#include "BaseTeste.h"
#include "ColaTexto.h"
#include "FalhaForcada.h"
#include "RespostasDialogo.h"

#include "controls/SobeDesce.h"
#include "core/Definicoes.h"
#include "core/Sql.h"
#include "sheets/ObservacoesGravadas.h"
#include "sheets/ui/EditorObservacoes.h"
#include "sheets/ui/SeletorObservacoes.h"
#include "sheets/ui/WFolhaTexto.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

const QString Folha = "0000000007";

class JanelasObservacoes : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "ANA");
    }

    // The dialog shown answers with what `accao` does in it.
    template <class D>
    void naJanela(const std::function<void(D&)>& accao)
    {
        // The action is captured by copy: the dialog opens after naJanela has returned, when a
        // reference to a temporary function would dangle.
        respostas.responde([accao](QDialog& d) {
            auto* j = qobject_cast<D*>(&d);
            EXPECT_NE(j, nullptr) << d.metaObject()->className();
            // A dialog of another class fails the test and is answered with 0, without running the
            // action on it.
            if (!j)
                return 0;
            j->show();
            accao(*j);
            // A window still visible was not closed by the action and gives -1; a closed one gives
            // its own result. This must be read before hide(), which would make both cases look
            // alike.
            const int r = j->isVisible() ? -1 : j->result();
            j->hide();
            return r;
        });
    }

    QString texto(const QString& sql, const QVariantList& p = {}) { return Sql::texto(Sql::valor(*db, sql, p)); }

    QSqlDatabase* db = nullptr;
    RespostasDialogo respostas;
};

TEST_F(JanelasObservacoes, TextoEspecialInsereLinhasEGravaComCrLf)
{
    naJanela<WFolhaTexto>([](WFolhaTexto& w) {
        w.txtLinha->setFocus();
        // Typed apostrophes turn into grave accents in this field, so d`Ana is what gets stored.
        QTest::keyClicks(w.txtLinha, "d'Ana");
        QTest::keyClick(w.txtLinha, Qt::Key_Return);
        QTest::keyClicks(w.txtLinha, "dois");
        QTest::keyClick(w.txtLinha, Qt::Key_Return);
        // Return on an empty field adds an empty line, hence the two line breaks after "dois".
        QTest::keyClick(w.txtLinha, Qt::Key_Return);
        EXPECT_EQ(w.txtLinha->text(), "");
        w.Gravar->click();
    });
    WFolhaTexto::mostra(nullptr, Folha);
    EXPECT_EQ(texto("SELECT texto FROM folhatexto WHERE folha = ?", {Folha}), "d`Ana\r\ndois\r\n\r\n");

    // Opened again it shows them; a blank box removes the row.
    naJanela<WFolhaTexto>([](WFolhaTexto& w) {
        EXPECT_EQ(w.Texto->toPlainText(), "d`Ana\ndois\n\n");
        w.Texto->setPlainText("   ");
        w.Gravar->click();
    });
    WFolhaTexto::mostra(nullptr, Folha);
    EXPECT_EQ(texto("SELECT count(*) FROM folhatexto"), "0");
}

// The sheet's text keeps what was pasted and typed as the box shows it.
TEST_F(JanelasObservacoes, TextoEspecialGuardadoComoSeVe)
{
    QString escrito;
    // Captured by reference: escrito is filled while mostra runs and compared after it.
    naJanela<WFolhaTexto>([&](WFolhaTexto& w) {
        escrito = escreveEColaNaCaixa(w.Texto);
        w.Gravar->click();
    });
    WFolhaTexto::mostra(nullptr, Folha);
    EXPECT_EQ(texto("SELECT texto FROM folhatexto WHERE folha = ?", {Folha}), escrito);
}

TEST_F(JanelasObservacoes, EditorGuardaAoFecharSalvoFolhaProcessada)
{
    const auto chave = ObservacoesFolha::Chave::porFornecedor(Folha, "01.02", "00000001");
    naJanela<EditorObservacoes>([](EditorObservacoes& w) {
        EXPECT_EQ(w.objectName(), "WFolhaObs");
        EXPECT_EQ(w.Titulo->text(), "Fornecedor Um");
        w.Obs[0]->setFocus();
        QTest::keyClicks(w.Obs[0], "O'Neil");
        EXPECT_EQ(w.Obs[0]->text(), "O`Neil");
        QTest::keyClick(w.Obs[0], Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << "Esc does not close";
        // setText skips the keyboard, so this checks storing and not the handling of keys.
        w.Obs[2]->setText("terceira");
        w.Command1->click();
    });
    EditorObservacoes::mostra(nullptr, chave, "Fornecedor Um", false);
    // In SQL, joining with a Null gives Null, so this result also proves that the untouched obs2
    // was stored as an empty string.
    EXPECT_EQ(texto("SELECT obs1 || '|' || obs2 || '|' || obs3 FROM folhaobs"), "O`Neil||terceira");

    naJanela<EditorObservacoes>([](EditorObservacoes& w) {
        EXPECT_EQ(w.Obs[2]->text(), "terceira");
        for (QLineEdit* o : w.Obs)
            EXPECT_TRUE(o->isReadOnly());
        // Read-only stops the user but not setText. The field really changes, and the check after
        // closing shows that a processed sheet is not written.
        w.Obs[2]->setText("não fica");
        w.Command1->click();
        EXPECT_FALSE(w.isVisible());
    });
    EditorObservacoes::mostra(nullptr, chave, "Fornecedor Um", true);
    EXPECT_EQ(texto("SELECT obs3 FROM folhaobs"), "terceira");
}

TEST_F(JanelasObservacoes, EditorRecusadoFicaAbertoComAsLinhas)
{
    naJanela<EditorObservacoes>([this](EditorObservacoes& w) {
        // The same class takes its object name from the key: WFolhaObsGeral for general
        // observations, WFolhaObs for those of a supplier.
        EXPECT_EQ(w.objectName(), "WFolhaObsGeral");
        w.Obs[0]->setText("minha");
        // Another station stores the sheet's general observations meanwhile.
        Sql::executa(*db, "INSERT INTO FolhaObsGeral (NumFolha, obs1) VALUES (?, 'do outro')", {Folha});
        // Set before the click, since the refused save opens its box inside it.
        respostas.responde(1); // the error box
        w.Command1->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Obs[0]->text(), "minha");
        // With the other station's row gone, the table is again as the editor read it, with no
        // row, so the second click stores and closes.
        Sql::executa(*db, "DELETE FROM FolhaObsGeral");
        w.Command1->click();
    });
    EditorObservacoes::mostra(nullptr, ObservacoesFolha::Chave::gerais(Folha), {}, false);
    EXPECT_EQ(linhasJuntas(*db, "SELECT obs1 FROM FolhaObsGeral ORDER BY rowid"), "minha");
}

TEST_F(JanelasObservacoes, GravarObservacaoEEscolherNoSeletor)
{
    ObservacoesGravadas(ObservacoesGravadas::Tabela::Observacoes).insere(*db, {"primeira", "", "fim"});
    naJanela<EditorObservacoes>([this](EditorObservacoes& w) {
        // A pasted apostrophe is stored as it stands.
        w.Obs[0]->setText("d'Ávila");
        // Command3 asks first, then adds the editor's lines to the saved texts. This works on a
        // processed sheet too, as the last check of the test shows.
        respostas.responde(1); // "Confirma"
        w.Command3->click();
        EXPECT_EQ(w.Obs[0]->text(), "d'Ávila");

        // The picker lists both; the first is chosen.
        naJanela<SeletorObservacoes>([](SeletorObservacoes& s) {
            EXPECT_EQ(s.objectName(), "WObservacoes");
            ASSERT_EQ(s.Grid1->rowCount(), 2);
            // The cell joins all ten lines, the empty ones included. The text just saved is in row
            // 1, after the one inserted at the start.
            EXPECT_EQ(s.Grid1->item(1, 1)->text(), "d'Ávila\n\n\n\n\n\n\n\n\n");
            s.Grid1->setCurrentCell(0, 1);
            s.Selecionar->click();
        });
        w.Command2->click();
        // The chosen text fills the fields although the editor was opened for a processed sheet.
        EXPECT_EQ(w.Obs[0]->text(), "primeira");
        EXPECT_EQ(w.Obs[2]->text(), "fim");
        w.Command1->click();
    });
    EditorObservacoes::mostra(nullptr, ObservacoesFolha::Chave::porFornecedor(Folha, "R", "F"), "F", true);
    EXPECT_EQ(texto("SELECT count(*) FROM folhaobs"), "0") << "processed: the choice is shown, not stored";
    EXPECT_EQ(linhasJuntas(*db, "SELECT Obs1 FROM Observacoes ORDER BY rowid", "|"), "primeira|d'Ávila");
}

TEST_F(JanelasObservacoes, SeletorEliminaEGuardaLinhasPorTabela)
{
    // Both settings are cleared because a stored number of lines would take the place of the 8
    // expected below.
    Definicoes::apagar("FOLHAOBS", "NumLinhas");
    Definicoes::apagar("FOLHAOBSGeral", "NumLinhas");
    ObservacoesGravadas(ObservacoesGravadas::Tabela::ObservacoesGerais).insere(*db, {"geral"});
    ObservacoesGravadas(ObservacoesGravadas::Tabela::ObservacoesGerais).insere(*db, {"outra"});
    naJanela<SeletorObservacoes>([this](SeletorObservacoes& s) {
        EXPECT_EQ(s.NumLinhas->text(), "8");
        emit s.UpDown1->sobe();
        emit s.UpDown1->sobe();
        // From 8 the three steps go to 9, 10 and 10 again.
        emit s.UpDown1->sobe();
        EXPECT_EQ(s.NumLinhas->text(), "10") << "no further than 10";
        // Integer arithmetic from the left: 2200 / 15 is 146. Dividing 220 by 15 first would give
        // 140.
        EXPECT_EQ(s.Grid1->rowHeight(0), 10 * 220 / 15);
        s.Grid1->setCurrentCell(0, 1);
        // The refusal comes first, to show that both rows stay until the deletion is confirmed.
        respostas.responde(0); // not confirmed
        s.Eliminar->click();
        EXPECT_EQ(s.Grid1->rowCount(), 2);
        respostas.responde(1);
        s.Eliminar->click();
        ASSERT_EQ(s.Grid1->rowCount(), 1);
        EXPECT_EQ(s.Grid1->item(0, 1)->text().section('\n', 0, 0), "outra");
        EXPECT_TRUE(s.isVisible());
        s.Fechar->click();
    });
    // Leaving with Fechar chooses nothing, even after a deletion.
    EXPECT_FALSE(SeletorObservacoes::escolhe(nullptr, ObservacoesGravadas::Tabela::ObservacoesGerais));
    EXPECT_EQ(linhasJuntas(*db, "SELECT Obs1 FROM ObservacoesGerais ORDER BY rowid"), "outra");
    EXPECT_EQ(Definicoes::lerTexto("FOLHAOBSGeral", "NumLinhas"), "10");
    // The number of lines is kept per table: changing it for the general texts leaves the other
    // setting unset.
    EXPECT_EQ(Definicoes::lerTexto("FOLHAOBS", "NumLinhas"), "");

    // An empty table: an empty grid, and nothing to choose or delete.
    naJanela<SeletorObservacoes>([](SeletorObservacoes& s) {
        EXPECT_EQ(s.Grid1->rowCount(), 0);
        // No answer is prepared for a message box here: with no row to act on, neither button
        // should ask anything or close the window.
        s.Eliminar->click();
        s.Selecionar->click();
        EXPECT_TRUE(s.isVisible());
        s.Fechar->click();
    });
    EXPECT_FALSE(SeletorObservacoes::escolhe(nullptr, ObservacoesGravadas::Tabela::Observacoes));
}

} // namespace
