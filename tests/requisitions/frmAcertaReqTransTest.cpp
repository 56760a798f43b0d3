/*
 * Drives the supplier correction window through its own buttons and lists, and checks each step
 * twice: in what the window shows and in what the database holds. The fixture builds a 2026
 * database with two suppliers and owns the window, which a test opens once its rows are in place.
 * Dialog answers are queued before the click that raises the question, and the running count of
 * dialogs seen shows that no unexpected message appeared. One test goes through the main window
 * instead, to check who may open this one.
 */
#include "BaseTeste.h"
#include "DefeitosVisiveis.h"
#include "FalhaForcada.h"
#include "JanelasTeste.h"
#include "RequisicoesTeste.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "core/MainMod.h"
#include "printing/CListViewManager.h"
#include "requisitions/ui/frmAcertaReqTrans.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace JanelasTeste;
using namespace RequisicoesTeste;

namespace {

// Both tabs end on this text when their list comes out empty, so the two list tests share it.
const QString Nada = QStringLiteral("Não existem movimentos a rectificar!");

// Holds the database and the window for one test. The suppliers go in with code 3 before code 1,
// so a list showing 1 first cannot merely be echoing the order of insertion.
class JanelaAcerto : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "ANA");
        regionaisPortugueses();
        fornecedor(*db, "00000003", "Transportes Ilhéus", "", "");
        fornecedor(*db, "00000001", "Barcos do Sul", "", "");
    }
    void TearDown() override
    {
        // The window is destroyed before the base class tears down, so it never outlives the setup
        // it was opened on.
        w.reset();
        BaseTeste::TearDown();
    }

    void abre()
    {
        // The fixture takes ownership of the window here; opening again would destroy the previous
        // one. A failed assertion leaves this helper, not the test that called it.
        w.reset(frmAcertaReqTrans::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        activa(w.get());
    }

    // Returns the record id of the new row. With no code given, an invalid QVariant is passed and
    // the column ends up NULL, which the tests tell apart from an empty or blank code.
    qint64 requisicao(const QString& numero, const QString& nome, const QVariant& codigo = {})
    {
        return requisicaoTransporte(*db, numero, nome, codigo);
    }
    // Writes a commitment row of type RE with an empty supplier, the value being converted from
    // text to its stored form.
    void cativo(const QString& numero, const char* valor = "10")
    {
        movimentoCativo(*db, "RE", numero, "", montante(valor).paraBD());
    }
    QStringList coluna(const QString& sql) { return colunaTexto(*db, sql); }

    // A list's rows, each its texts joined by "|".
    static QStringList linhas(const QTreeWidget* lista)
    {
        QStringList r;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QStringList celulas;
            // Hidden columns are left out, so the expected texts hold just what the user can see.
            for (int c = 0; c < lista->header()->count(); ++c)
                if (!lista->isColumnHidden(c))
                    celulas << lista->topLevelItem(i)->text(c);
            r << celulas.join(u'|');
        }
        return r;
    }
    // Clicks the row of a list whose first column reads `texto`.
    static void clica(QTreeWidget* lista, const QString& texto)
    {
        // Exactly one row must match: with none there would be nothing to click, and with two the
        // click could land on the wrong one.
        const QList<QTreeWidgetItem*> itens = lista->findItems(texto, Qt::MatchExactly, 0);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        // The click goes to the viewport because visualItemRect gives its rectangle in viewport
        // coordinates. A real click, unlike setting the selection in code, also sets off whatever
        // the window does on a click.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(itens.first()).center());
        ASSERT_TRUE(itens.first()->isSelected());
    }

    QSqlDatabase* db = nullptr;
    // Reset in TearDown; a test must not keep row pointers from its lists beyond that.
    std::unique_ptr<frmAcertaReqTrans> w;
};

} // namespace

// The supervisor alone, after the warning, gets the window: fixed, at the
// top left corner, its two tabs.
TEST_F(JanelaAcerto, SoOSupervisorAbre)
{
    RespostasDialogo respostas;
    RegistaPrograma();
    WOrvandel principal;
    // The main window lives on the stack, so Qt must not delete it when it is closed at the end of
    // the test.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    // The user code is changed under the same main window, so the refusal and the opening differ
    // in nothing but the user.
    CodUtilizador = "07";
    principal.escolhe("mnuacereqtrans");
    EXPECT_EQ(respostas.textos(), QStringList{"Só o supervisor pode aceder a esta opção!"});
    EXPECT_EQ(principal.janela("mnuacereqtrans"), nullptr);

    CodUtilizador = "01";
    principal.escolhe("mnuacereqtrans");
    EXPECT_EQ(respostas.titulos().last(), "Atenção");
    QMdiSubWindow* sub = principal.janela("mnuacereqtrans");
    ASSERT_NE(sub, nullptr);
    auto* j = qobject_cast<frmAcertaReqTrans*>(sub->widget());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), "Rectificação de Fornecedores");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // Equal minimum and maximum sizes are what make the window fixed.
    EXPECT_EQ(j->minimumSize(), j->maximumSize());
    EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(j->SSTab1->tabText(0), "Requisições");
    EXPECT_EQ(j->SSTab1->tabText(1), "Movimentos Repetidos (MovFor)");
    j->cmdFechar->click();
    EXPECT_EQ(principal.janela("mnuacereqtrans"), nullptr);
    principal.close();
    Janelas::limpa();
}

// The requisitions without a code by stored name; a click lists the
// suppliers of that name in any case, or all of them; "Acertar" codes every
// row of exactly that name; "Gravar" stores the codes in the requisitions
// and their commitment rows, all or nothing, and reads the list again.
TEST_F(JanelaAcerto, CodigosPeloNome)
{
    // The rows cover each form of a missing code: NULL in 00001 and 00004, blanks in 00002 and an
    // empty text in 00003. Only 00005 has a code and must stay off the list.
    const qint64 r1 = requisicao("00001", "Transportes Ilhéus");
    requisicao("00002", "TRANSPORTES ILHÉUS", "  ");
    requisicao("00003", "Transportes Ilhéus", "");
    requisicao("00004", "Táxi Azul");
    requisicao("00005", "Barcos do Sul", "00000001");
    // Commitment rows refer to a requisition as T plus its number. The bare 00001 is a decoy: it
    // must keep its empty supplier when requisition 00001 is stored.
    cativo("T00001");
    cativo("T00003");
    cativo("00001");
    RespostasDialogo respostas;
    abre();

    w->cmdCarregar->click();
    // The order ignores case and accents: "Táxi" comes before "Transportes", and the upper-case
    // 00002 stands between 00001 and 00003. A plain byte comparison would separate them.
    EXPECT_EQ(linhas(w->lvwReq), QStringList({"00004|Táxi Azul|", "00001|Transportes Ilhéus|",
                                              "00002|TRANSPORTES ILHÉUS|", "00003|Transportes Ilhéus|"}));
    // The row's tag carries the record id, which ties the displayed line to its database row.
    EXPECT_EQ(CListViewManager::etiquetaItem(w->lvwReq->topLevelItem(1)).toLongLong(), r1);
    EXPECT_EQ(respostas.vistos(), 0);
    // The first is selected, with its suppliers: no one bears its name, so all.
    EXPECT_TRUE(w->lvwReq->topLevelItem(0)->isSelected());
    EXPECT_EQ(linhas(w->lvwFor), QStringList({"00000001|Barcos do Sul", "00000003|Transportes Ilhéus"}));

    clica(w->lvwReq, "00002");
    EXPECT_EQ(linhas(w->lvwFor), QStringList{"00000003|Transportes Ilhéus"});
    clica(w->lvwReq, "00001");
    EXPECT_EQ(linhas(w->lvwFor), QStringList{"00000003|Transportes Ilhéus"});
    EXPECT_EQ(defeitosVisiveis(w.get()), QStringList());

    clica(w->lvwReq, "00001");
    clica(w->lvwFor, "00000003");
    // The supplier list matched 00002 regardless of case, but coding does not: 00001 and 00003
    // share the exact spelling and get the code, while 00002 stays empty.
    w->cmdAcerta->click();
    EXPECT_EQ(linhas(w->lvwReq), QStringList({"00004|Táxi Azul|", "00001|Transportes Ilhéus|00000003",
                                              "00002|TRANSPORTES ILHÉUS|", "00003|Transportes Ilhéus|00000003"}));

    // A failure stores nothing and keeps the codes chosen.
    FalhaForcada falha(*db, "BEFORE UPDATE", "movfor", "new.numero = 'T00003'");
    respostas.responde(1);
    w->cmdGravar->click();
    // Two dialogs: the confirmation and the failure message.
    EXPECT_EQ(respostas.vistos(), 2);
    // The trigger fails on the commitment row of 00003, yet 00001 is unchanged too. The coalesce
    // keeps NULL distinct from blank and empty, so the old values are seen to be back exactly.
    EXPECT_EQ(coluna("SELECT coalesce(Fornecedor, 'Null') FROM ReqTrans ORDER BY Record"),
              QStringList({"Null", "  ", "", "Null", "00000001"}));
    EXPECT_EQ(w->lvwReq->topLevelItem(3)->text(2), "00000003");
    falha.retira();

    // Not confirmed: nothing; confirmed: stored, and the list read again.
    respostas.responde(0);
    w->cmdGravar->click();
    EXPECT_EQ(coluna("SELECT coalesce(Fornecedor, 'Null') FROM ReqTrans WHERE Record = 1"), QStringList{"Null"});
    respostas.responde(1);
    w->cmdGravar->click();
    EXPECT_EQ(coluna("SELECT coalesce(Fornecedor, 'Null') FROM ReqTrans ORDER BY Record"),
              QStringList({"00000003", "  ", "00000003", "Null", "00000001"}));
    EXPECT_EQ(coluna("SELECT numero || ' ' || fornecedor FROM movfor ORDER BY record"),
              QStringList({"T00001 00000003", "T00003 00000003", "00001 "}));
    EXPECT_EQ(linhas(w->lvwReq), QStringList({"00004|Táxi Azul|", "00002|TRANSPORTES ILHÉUS|"}));
    // Two dialogs from the failed save, one from the refused one and one from the confirmed one;
    // success itself shows no message.
    EXPECT_EQ(respostas.vistos(), 4);

    // Once every requisition has its code the list says so.
    clica(w->lvwReq, "00004");
    // No supplier is called "Táxi Azul", so all are on offer and any of them can be chosen for it.
    clica(w->lvwFor, "00000001");
    w->cmdAcerta->click();
    clica(w->lvwReq, "00002");
    clica(w->lvwFor, "00000003");
    w->cmdAcerta->click();
    respostas.responde(1);
    w->cmdGravar->click();
    EXPECT_EQ(w->lvwReq->topLevelItemCount(), 0);
    EXPECT_EQ(respostas.textos().last(), Nada);
    EXPECT_EQ(coluna("SELECT Fornecedor FROM ReqTrans ORDER BY Record"),
              QStringList({"00000003", "00000003", "00000003", "00000001", "00000001"}));
}

// Every row of each number with more than one commitment row; deleting one
// of two removes it and the other leaves the list.
TEST_F(JanelaAcerto, RepetidosEEliminacao)
{
    // The different value tells the two T00001 rows apart. Number 2 occurs once and must not be
    // listed; number 3 occurs three times.
    cativo("T00001", "12.5");
    cativo("T00001");
    cativo("0000000002");
    cativo("0000000003");
    cativo("0000000003");
    cativo("0000000003");
    RespostasDialogo respostas;
    abre();
    w->SSTab1->setCurrentIndex(1);
    w->cmdCarregar1->click();
    // Three identical rows for number 3, followed by the two of T00001, make the five counted
    // below.
    const QStringList tres(3, "0000000003||2026-03-05|10|01.01.01.020101.A|CC1");
    EXPECT_EQ(linhas(w->lvwMovFor), tres + QStringList({"T00001||2026-03-05|12,5|01.01.01.020101.A|CC1",
                                                        "T00001||2026-03-05|10|01.01.01.020101.A|CC1"}));
    EXPECT_EQ(respostas.vistos(), 0);
    EXPECT_EQ(defeitosVisiveis(w.get()), QStringList());

    // Not confirmed: nothing goes.
    QTreeWidgetItem* primeiro = w->lvwMovFor->topLevelItem(3);
    // The id is read now because the item may be gone once the list is rebuilt after the deletion.
    const qint64 record = CListViewManager::etiquetaItem(primeiro).toLongLong();
    QTest::mouseClick(w->lvwMovFor->viewport(), Qt::LeftButton, {}, w->lvwMovFor->visualItemRect(primeiro).center());
    respostas.responde(0);
    w->cmdEli->click();
    EXPECT_EQ(w->lvwMovFor->topLevelItemCount(), 5);

    respostas.responde(1);
    w->cmdEli->click();
    EXPECT_EQ(coluna("SELECT count(*) FROM movfor WHERE numero = 'T00001'"), QStringList{"1"});
    EXPECT_EQ(coluna(QString("SELECT count(*) FROM movfor WHERE record = %1").arg(record)), QStringList{"0"});
    // Five rows become three after one deletion: the T00001 row that remains is no longer
    // repeated.
    EXPECT_EQ(linhas(w->lvwMovFor), tres);
    EXPECT_EQ(respostas.vistos(), 2);

    // Down to the last repeated number's last pair, then to none.
    for (int i = 0; i < 2; ++i) {
        // Nothing is clicked in this loop, so the list must keep a row selected by itself after
        // each deletion. Three rows become two, then the last pair becomes a single row and the
        // list empties.
        respostas.responde(1);
        w->cmdEli->click();
    }
    EXPECT_EQ(w->lvwMovFor->topLevelItemCount(), 0);
    EXPECT_EQ(respostas.textos().last(), Nada);
    EXPECT_EQ(coluna("SELECT numero FROM movfor ORDER BY numero"), QStringList({"0000000002", "0000000003", "T00001"}));
}
