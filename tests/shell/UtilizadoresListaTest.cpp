/*
 * Checks the order, the selection and the refreshing of the user list while rows disappear from
 * the database behind it. The fixture opens one window per test and keeps it in w_. Deletions go
 * through a second connection, so the window learns of them only when it next acts on the row, and
 * nomes() then shows whether the list was read again.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "core/Password.h"
#include "core/Sql.h"
#include "shell/WUtilizadores.h"

#include <QDialog>
#include <QListWidget>

#include <memory>

// The list of users as the maintenance component keeps it: what is selected,
// its order, and rows that another workstation deleted.
class ListaUtilizadores : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        QSqlDatabase& db = criaBaseAno(2026);
        // 100 comes before 99 both in this order of insertion and in text order. Only sorting by
        // number puts U99 ahead of U100.
        for (const char* codigo : {"01", "03", "100", "99"}) {
            Sql::executa(db, "INSERT INTO utilizadores (Codigo, Nome, Password, acessos, activabase) "
                             "VALUES (?, ?, ?, '', '0')",
                         {QString(codigo), QStringLiteral("U") + codigo, CodificaPassword("p")});
        }
        entraComo("01", "SUPERVISOR");
        w_.reset(WUtilizadores::abre());
        ASSERT_NE(w_, nullptr);
    }
    QStringList nomes() const
    {
        QStringList r;
        for (int i = 0; i < w_->ListView1->count(); ++i)
            r << w_->ListView1->item(i)->text();
        return r;
    }
    void selecciona(const QString& nome)
    {
        // When nothing matches, value(0) is null, which clears the selection instead of failing
        // the test.
        w_->ListView1->setCurrentItem(w_->ListView1->findItems(nome, Qt::MatchExactly).value(0));
    }
    void eliminaNoutroPosto(const QString& codigo)
    {
        Ligacao outroPosto(caminhoBase());
        Sql::executa(outroPosto.db(), "DELETE FROM utilizadores WHERE Codigo = ?", {codigo});
    }

    std::unique_ptr<WUtilizadores> w_;
};

TEST_F(ListaUtilizadores, PorNumeroDoCodigoSemNenhumSeleccionado)
{
    EXPECT_EQ(nomes(), (QStringList{"U01", "U03", "U99", "U100"}));
    RespostasDialogo respostas;
    // A list just opened has no current row, so both actions stop at the message.
    w_->Altera();
    w_->Elimina();
    EXPECT_EQ(respostas.textos(),
              (QStringList{"Não seleccionou nenhum utilizador !", "Não seleccionou nenhum utilizador !"}));

    // A double click on an entry changes that user.
    QString titulo;
    respostas.responde([&titulo](QDialog& d) {
        titulo = d.windowTitle();
        return 0;
    });
    QListWidgetItem* item = w_->ListView1->item(2);
    w_->ListView1->setCurrentItem(item);
    // The signal is emitted directly, so no mouse position is needed. Row 2 is U99, counting from
    // 0.
    emit w_->ListView1->itemDoubleClicked(item);
    EXPECT_EQ(titulo, "TABELA DE UTILIZADORES ( U99 ) ");
    EXPECT_EQ(w_->ListView1->currentItem(), nullptr); // the list read again
}

TEST_F(ListaUtilizadores, UtilizadorEliminadoNoutroPosto)
{
    RespostasDialogo respostas;
    selecciona("U03");
    // Deleted after the list was read, so the selected row is stale. Altera reports it and reads
    // the list again, which drops U03.
    eliminaNoutroPosto("03");
    w_->Altera();
    EXPECT_EQ(respostas.textos(), QStringList{"Este utilizador já não existe na base de dados."});
    EXPECT_EQ(nomes(), (QStringList{"U01", "U99", "U100"}));

    selecciona("U99");
    respostas.responde([this](QDialog&) {
        // The row still exists when the question appears and is gone when 1 confirms it, so the
        // check has to come from the deletion itself.
        eliminaNoutroPosto("99"); // while the question is open
        return 1;
    });
    w_->Elimina();
    EXPECT_EQ(respostas.textos().mid(1), (QStringList{"ELIMINAÇÃO", "Este utilizador já não existe na base de dados."}));
    EXPECT_EQ(nomes(), (QStringList{"U01", "U100"}));
    Ligacao l(caminhoBase());
    // Deletions that found no row leave no trace in the log.
    EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM History")), 0);
}
