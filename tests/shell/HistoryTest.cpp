/*
 * Tests the history window and the audit rows behind it, on a year database made anew for each
 * test with four rows in History. The fixture signs on a user first, because opening the window
 * through WHistory::abre writes a row in that user's name, so the grid then holds five. The tests
 * read the grid through its model rather than from the screen. One test drops the table instead,
 * to show that a change which cannot be audited is not kept.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "controls/Edatas.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Utilizadores.h"
#include "shell/WHistory.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <memory>

namespace {

class Historico : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("03", "MARIA");
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        // Two users with two rows each, and two rows on the first and last second of 2 March, so
        // each filter below has rows to keep and rows to leave out.
        const char* linhas[][4] = {{"01", "2026-03-01 08:00:00", "Criação Utilizador ANA", "Criação"},
                                   {"02", "2026-03-02 00:00:00", "Alteração Utilizador RUI", "Alteração"},
                                   {"01", "2026-03-02 23:59:59", "Eliminação Utilizador ZE", "Eliminação"},
                                   {"02", "2026-03-03 10:30:00", "Ver Histórico", "Ver Hist."}};
        for (auto& l : linhas)
            Sql::executa(*db, "INSERT INTO History (utilizador, Nome, datahora, Observa, Accao) VALUES (?, 'X', ?, ?, ?)",
                         {l[0], l[1], l[2], l[3]});
    }

    static QStringList coluna(const WHistory& w, int c)
    {
        QStringList r;
        const QAbstractItemModel* m = w.DBGrid1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, c).data().toString();
        return r;
    }

    // Set by SetUp from the reference criaBaseAno returns; the fixture does not delete it.
    QSqlDatabase* db = nullptr;
};

} // namespace

TEST_F(Historico, AuditoriaQueFalhaNaoDeixaGuardarAAlteracao)
{
    // With the table gone the audit insert fails, and the new user must go with it: the count
    // stays at 0.
    administra("DROP TABLE History");
    EXPECT_THROW(Utilizadores::cria(*db, {"01", "SUPERVISOR"}, {"07", "NOVO", "p", "", "", "0"}), ErroBD);
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT COUNT(*) FROM utilizadores")), 0);
}

TEST_F(Historico, AberturaRegistaEMostraVerHistoricoNoFim)
{
    std::unique_ptr<WHistory> w(WHistory::abre());
    ASSERT_NE(w, nullptr);
    const QAbstractItemModel* m = w->DBGrid1->model();
    // The four rows of SetUp plus the one written by this opening.
    ASSERT_EQ(m->rowCount(), 5);
    const int ultima = m->rowCount() - 1;
    EXPECT_EQ(m->index(ultima, 0).data().toString(), "03");
    EXPECT_EQ(m->index(ultima, 1).data().toString(), "MARIA");
    EXPECT_EQ(m->index(ultima, 2).data().toString(), "Ver Histórico");
    EXPECT_EQ(m->index(ultima, 3).data().toString(), "Ver Hist.");
    // Stored as 2026-03-01 08:00:00: shown with the month's name and without seconds.
    EXPECT_EQ(m->index(0, 4).data().toString(), "01-Mar-2026 08:00");
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), "Data / Hora");
}

TEST_F(Historico, AbreComTodasAsColunasAVista)
{
    // A log long enough for the vertical scroll bar and three-digit row numbers.
    for (int i = 0; i < 120; ++i)
        Sql::executa(*db, "INSERT INTO History (utilizador, Nome, datahora, Observa, Accao) "
                          "VALUES ('01', 'ANA', '2026-03-04 09:00:00', 'Alteração Utilizador RUI', 'Alteração')");
    std::unique_ptr<WHistory> w(WHistory::abre());
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_TRUE(w->DBGrid1->verticalScrollBar()->isVisible());
    // The header's length is the sum of the column widths, so the columns must fit in what the
    // vertical bar leaves free.
    EXPECT_GE(w->DBGrid1->viewport()->width(), w->DBGrid1->horizontalHeader()->length());
    EXPECT_FALSE(w->DBGrid1->horizontalScrollBar()->isVisible());
}

TEST_F(Historico, Filtros)
{
    RespostasDialogo respostas;
    std::unique_ptr<WHistory> w(WHistory::abre());
    ASSERT_NE(w, nullptr);

    w->Filtrar();
    EXPECT_EQ(respostas.textos(), QStringList{"Não preencheu qualquer filtro !"});

    // A one-digit code is written with two when the field is left.
    w->show();
    // Focus changes reach the field only in an active window, and leaving the field is what pads
    // the code.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->l_util->setFocus();
    w->l_util->setText("1");
    w->l_combo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->l_util->text(), "01");
    w->Filtrar();
    EXPECT_EQ(coluna(*w, 2), (QStringList{"Criação Utilizador ANA", "Eliminação Utilizador ZE"}));

    w->l_util->clear();
    w->l_combo->setCurrentText("TODOS");
    w->Filtrar();
    EXPECT_EQ(coluna(*w, 2).size(), 5);

    w->l_combo->setCurrentText("Alteração");
    w->Filtrar();
    EXPECT_EQ(coluna(*w, 2), QStringList{"Alteração Utilizador RUI"});

    // A day, from its first to its last second.
    w->l_combo->setCurrentIndex(-1);
    w->l_data->setConteudoAMD("2026-03-02");
    w->Filtrar();
    EXPECT_EQ(coluna(*w, 2), (QStringList{"Alteração Utilizador RUI", "Eliminação Utilizador ZE"}));

    // A wildcard typed in the user field is taken as it stands.
    w->l_data->setConteudoAMD({});
    w->l_util->setText("%");
    w->Filtrar();
    // No user has the code "%"; as a pattern it would have matched all five rows.
    EXPECT_TRUE(coluna(*w, 2).isEmpty());

    w->Todos();
    EXPECT_EQ(coluna(*w, 2).size(), 5);
    EXPECT_EQ(w->l_util->text(), "");
    EXPECT_EQ(w->l_combo->currentIndex(), -1);
    EXPECT_EQ(w->l_data->Conteudo(), "");
    // Only the first call, with no filter filled in, showed a box.
    EXPECT_EQ(respostas.vistos(), 1);
}
