/*
 * Checks how a requisition's held amount is attributed to a supplier's invoice, first through the
 * engine call and then through the window that drives it. An attribution writes a row in ligacao
 * and lowers the commitment in movfor, or deletes it when nothing is left, and the tests read both
 * tables to see that the two changes go together or not at all. The window tests run their steps
 * while the dialog is open, by way of the queued answers in RespostasDialogo, and count the
 * window's signal to tell real attributions from refused ones.
 */
#include "CativosTeste.h"
#include "FalhaEscrita.h"
#include "RespostasDialogo.h"

#include "budget/SomasOrcamento.h"
#include "commitments/AtribuicaoCativos.h"
#include "commitments/ui/WFolCat.h"
#include "controls/EDiv.h"
#include "controls/Valor.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "sheets/ui/CativosFolha.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include <stdexcept>

namespace {

using AtribuicaoCativos::Resultado;

// The amount the budget engine counts as held on the heading over the whole of 2026, which is not
// the same as what the movfor row still holds.
Montante cativos(QSqlDatabase& db, const QString& rubrica = Rubrica)
{
    return CativosRubrica(db, rubrica, "2026-01-01", "2026-12-31", "");
}

class Atribuicao : public CativosTeste {
protected:
    // Sheet, supplier and invoice are fixed and match those given to the window below, so only the
    // commitment and the amount vary between tests.
    AtribuicaoCativos::Atribuicao pedido(qint64 record, const char* valor)
    {
        return {"0000000007", Fornecedor, "FT", "F1", record, euros(valor)};
    }
};

// The link carries the commitment as it was, so that the sheet can rebuild
// it; the commitment is lowered, and the engine no longer counts it at all.
TEST_F(Atribuicao, ParcialGravaALigacaoEBaixaOCativo)
{
    const qint64 r1 = requisicao("R1", euros("500"));
    EXPECT_EQ(cativos(*db), euros("500"));

    EXPECT_EQ(AtribuicaoCativos::atribui(*db, pedido(r1, "300")), Resultado::Atribuido);

    QSqlQuery q = Sql::executa(*db, "SELECT folhanum, fornecedor, reqnum, valorreq, facttipo, facnum, valoratrib, "
                                    "datareq, centrocusto, rubrica, obs1, obs2 FROM ligacao");
    ASSERT_TRUE(q.next());
    // The order must follow the columns of the SELECT, as they are compared by position. Amounts
    // are compared in their stored form, hence paraBD().
    const QVariantList esperados = {"0000000007", Fornecedor,         "R1",          euros("500").paraBD(),
                                    "FT",         "F1",               euros("300").paraBD(), "2026-02-10",
                                    "CC1",        Rubrica,            "Requisição R1",       "Obs R1"};
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), esperados[i].toString()) << q.record().fieldName(i).toStdString();
    EXPECT_FALSE(q.next());
    // Ends the read so that the open statement does not linger over the queries that follow.
    q.finish();
    EXPECT_EQ(valorDe(r1), euros("200"));
    // The row still holds 200 after 300 of the 500 was attributed, yet the engine's count drops
    // from 500 to zero and not to 200.
    EXPECT_EQ(cativos(*db), Montante());
}

TEST_F(Atribuicao, InteiraEliminaOCativo)
{
    const qint64 r1 = requisicao("R1", euros("200"));
    EXPECT_EQ(AtribuicaoCativos::atribui(*db, pedido(r1, "200")), Resultado::Atribuido);
    // 200 less 200 leaves nothing, and the row is removed instead of staying with a zero amount.
    EXPECT_FALSE(existe(r1));
    EXPECT_EQ(ligacoes(), 1);
}

// A commitment gone or lowered since the list was read is never given more
// than it holds, and no link is left without its commitment.
TEST_F(Atribuicao, CativoAlteradoNadaGrava)
{
    // Each change stands for what another station may do between listing the commitment and
    // attributing it.
    struct Caso {
        const char* nome;
        const char* alteracao;
    };
    // Stored amounts are scaled by 10000, so 1000000 is 100, less than the 300 asked for below. In
    // the last case the amount still suffices and only the type has changed.
    const Caso casos[] = {
        {"eliminado", "DELETE FROM movfor WHERE record = ?"},
        {"baixado", "UPDATE movfor SET valor = 1000000 WHERE record = ?"},
        {"já não é de requisição", "UPDATE movfor SET tipo = 'FT' WHERE record = ?"},
    };
    for (const Caso& c : casos) {
        // Cases start from an empty table so that R1 is the one commitment in it.
        Sql::executa(*db, "DELETE FROM movfor");
        const qint64 r1 = requisicao("R1", euros("500"));
        Sql::executa(*db, QString::fromUtf8(c.alteracao), {r1});
        // Read after the other station's change and before the attempt, so equality at the end
        // shows the refusal touched nothing: in the lowered case 100 stays 100.
        const Montante antes = valorDe(r1);
        EXPECT_EQ(AtribuicaoCativos::atribui(*db, pedido(r1, "300")), Resultado::CativoAlterado) << c.nome;
        EXPECT_EQ(ligacoes(), 0) << c.nome;
        EXPECT_EQ(valorDe(r1), antes) << c.nome;
    }
    const qint64 r2 = requisicao("R2", euros("500"));
    // A zero or negative amount is a caller's mistake and throws, where a changed commitment is an
    // ordinary result. The window stops such amounts with a message before it gets here.
    EXPECT_THROW(AtribuicaoCativos::atribui(*db, pedido(r2, "0")), std::invalid_argument);
    EXPECT_THROW(AtribuicaoCativos::atribui(*db, pedido(r2, "-1")), std::invalid_argument);
    EXPECT_EQ(ligacoes(), 0);
}

// A failure in the middle leaves neither the link nor the change.
TEST_F(Atribuicao, FalhaNaoDeixaMeiaEscrita)
{
    const qint64 r1 = requisicao("R1", euros("500"));
    // Attributing 300 of 500 lowers the row, so it takes the UPDATE that is made to fail. The
    // whole amount would take the DELETE and miss this trigger.
    falhaEscrita(*db, "movfor", "UPDATE");
    EXPECT_THROW(AtribuicaoCativos::atribui(*db, pedido(r1, "300")), ErroBD);
    EXPECT_EQ(ligacoes(), 0);
    EXPECT_EQ(valorDe(r1), euros("500"));
}

// The window, driven as the payment sheet shows it.
class JanelaFolCat : public CativosTeste {
protected:
    // The balance goes in twice: as formatted text for display, where 300 becomes "300,00", and as
    // an amount for the window to calculate with.
    DadosFolCat dados(const char* saldo, const QString& rubrica = Rubrica)
    {
        DadosFolCat d;
        d.NomeFor = "Requisitada, Lda";
        d.TipoNum = "FT - F1";
        d.ValorDoc = Diversos.FDNum(euros(saldo), 2);
        d.LFolhaNum = "0000000007";
        d.LFornecedor = Fornecedor;
        d.LFactTipo = "FT";
        d.LFactNum = "F1";
        d.LRubrica = rubrica;
        d.Saldo = euros(saldo);
        return d;
    }

    // Shows the window for the invoice, works it with `trabalho` and closes it.
    void mostra(const DadosFolCat& d, const std::function<void(WFolCat&)>& trabalho)
    {
        janela = std::make_unique<WFolCat>(d);
        // Connected before the window opens, so the count covers each attribution made during
        // `trabalho`.
        QObject::connect(janela.get(), &WFolCat::atribuido, [this] { ++avisos; });
        // The answer is queued first because mostra() does not return until the dialog closes;
        // `trabalho` therefore runs with the window open. The window itself counts as one dialog
        // seen.
        respostas.responde([&](QDialog& dialogo) {
            EXPECT_EQ(&dialogo, janela.get());
            trabalho(*janela);
            return int(QDialog::Accepted);
        });
        janela->mostra();
    }

    static void carrega(QPushButton* b)
    {
        // A click on a disabled button does nothing in Qt, so without this check a test could go
        // on as if the press had been refused.
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }

    RespostasDialogo respostas;
    std::unique_ptr<WFolCat> janela;
    // Attributions announced by the window; refused presses must leave it alone.
    int avisos = 0;
};

TEST_F(JanelaFolCat, PropostoAcimaDoSaldoESubstituidoDepoisAtribuido)
{
    // The commitment of 500 is larger than the invoice's 300, so the first press is refused and
    // the proposal cut to 300. The second press attributes that 300, leaving a balance of 0 and
    // 200 on the commitment.
    const qint64 r1 = requisicao("R1", euros("500"));
    mostra(dados("300"), [&](WFolCat& w) {
        EXPECT_EQ(w.windowTitle(), "Atribuição de Cativos a Documentos de Fornecedores");
        EXPECT_EQ(w.NomeFor->text(), "Requisitada, Lda");
        EXPECT_EQ(w.ValorDoc->text(), "300,00");
        EXPECT_EQ(w.LTipo->text(), "RE");
        EXPECT_EQ(w.LNumero->text(), "R1");
        EXPECT_EQ(w.LValor->valor(), euros("500"));
        EXPECT_EQ(w.LValorAtrib->valor(), euros("500"));
        carrega(w.Atribuir);
        EXPECT_EQ(respostas.textos().last(), "O Saldo da Factura Não comporta esta Atribuição !");
        EXPECT_EQ(w.LValorAtrib->valor(), euros("300"));
        EXPECT_EQ(ligacoes(), 0);
        carrega(w.Atribuir);
        EXPECT_EQ(w.Saldo->valor(), Montante());
        // The rest of the commitment is listed again, proposed whole.
        EXPECT_EQ(w.LValor->valor(), euros("200"));
        // The balance is spent: a further press is refused.
        carrega(w.Atribuir);
        EXPECT_EQ(respostas.textos().last(), "O Saldo desta Factura não comporta mais atribuições");
    });
    EXPECT_EQ(respostas.vistos(), 3); // the window and two messages
    // Of the three presses one wrote something, and that one alone is announced.
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(valorDe(r1), euros("200"));
    // The link keeps the 500 the commitment had before it was lowered, beside the 300 taken from
    // it.
    EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT valorreq FROM ligacao")), euros("500"));
    EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT valoratrib FROM ligacao")), euros("300"));
    EXPECT_EQ(cativos(*db), Montante());
}

TEST_F(JanelaFolCat, InteiroEliminaOCativoEPropoeOSeguinte)
{
    // R9 and R8 below have earlier dates than R1 and R2, so if either were let into the list it
    // would show up at the top.
    const qint64 r1 = requisicao("R1", euros("200"), "2026-02-10");
    requisicao("R2", euros("80"), "2026-03-01");
    requisicao("R9", euros("70"), "2026-01-01", Rubrica, "00000600"); // another supplier's
    requisicao("R8", euros("60"), "2026-01-01", Rubrica, Fornecedor, "P"); // no longer held
    mostra(dados("300"), [&](WFolCat& w) {
        EXPECT_EQ(w.DMovFor->rowCount(), 2);
        EXPECT_EQ(w.DMovFor->data(w.DMovFor->index(0, 2)).toString(), "10-02-2026");
        carrega(w.Atribuir);
        // The balance runs 300 - 200 = 100 and then 100 - 80 = 20. Each commitment fits whole, so
        // no message appears and both rows are deleted.
        EXPECT_EQ(w.Saldo->valor(), euros("100"));
        EXPECT_EQ(w.DMovFor->rowCount(), 1);
        EXPECT_EQ(w.LNumero->text(), "R2");
        EXPECT_EQ(w.LValorAtrib->valor(), euros("80"));
        carrega(w.Atribuir);
        // Nothing left to choose from: the button waits for a row.
        EXPECT_EQ(w.DMovFor->rowCount(), 0);
        // Some balance remains here; it is the empty list that disables the button.
        EXPECT_FALSE(w.Atribuir->isEnabled());
        EXPECT_EQ(w.Saldo->valor(), euros("20"));
    });
    EXPECT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(avisos, 2);
    EXPECT_FALSE(existe(r1));
    EXPECT_EQ(ligacoes(), 2);
}

// Each refusal says why, puts the focus on the amount and writes nothing.
TEST_F(JanelaFolCat, RecusasDoValor)
{
    struct Caso {
        const char* valor;
        const char* saldo;
        const char* mensagem;
        const char* proposto; // the amount to attribute after the refusal
    };
    // Each balance is chosen so that one rule alone refuses. 600 fits the balance of 1000 but not
    // the commitment of 500; 400 fits the commitment but not the balance of 300. Only that last
    // refusal replaces the amount, the others leave it as typed.
    const Caso casos[] = {
        {"600", "1000", "Não pode Atribuir um Valor Superior ao do Documento !", "600"},
        {"0", "1000", "O Valor a Atribuir tem que ser superior a zero !", "0"},
        {"-5", "1000", "O Valor a Atribuir tem que ser superior a zero !", "-5"},
        {"400", "300", "O Saldo da Factura Não comporta esta Atribuição !", "300"},
    };
    // One commitment serves all the cases, since a refusal must leave it as it was.
    requisicao("R1", euros("500"));
    for (const Caso& c : casos) {
        mostra(dados(c.saldo), [&](WFolCat& w) {
            // A widget can hold the application's focus only in an active window, so the window is
            // shown and activated before focus is tested.
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            // The focus starts away from the amount, or the check below would pass without the
            // refusal moving it.
            w.Atribuir->setFocus();
            w.LValorAtrib->setValor(euros(c.valor));
            carrega(w.Atribuir);
            EXPECT_EQ(respostas.textos().last(), QString::fromUtf8(c.mensagem)) << c.valor;
            EXPECT_EQ(w.LValorAtrib->valor(), euros(c.proposto)) << c.valor;
            QApplication::processEvents();
            // The focus lands on an editor inside the amount control, so the control is tested as
            // its ancestor.
            EXPECT_TRUE(w.LValorAtrib->isAncestorOf(QApplication::focusWidget())) << c.valor;
        });
    }
    EXPECT_EQ(ligacoes(), 0);
    EXPECT_EQ(avisos, 0);
}

// A commitment of another heading asks first; only "C&ontinuar" goes on.
TEST_F(JanelaFolCat, OutraRubricaPerguntaAntes)
{
    const qint64 r1 = requisicao("R1", euros("100"), "2026-02-10", OutraRubrica);
    // The order matters: declining leaves the commitment of 100 in place for the second pass,
    // where accepting attributes it whole and deletes it. The answer thus equals the number of
    // links expected, 0 and then 1.
    for (int resposta : {0, 1}) {
        mostra(dados("300"), [&](WFolCat& w) {
            // Queued with the window already open, so it goes to the question raised by the press.
            respostas.responde(resposta);
            carrega(w.Atribuir);
            EXPECT_EQ(respostas.titulos().last(), "Atenção");
        });
        EXPECT_EQ(ligacoes(), resposta) << resposta;
        EXPECT_EQ(existe(r1), resposta == 0) << resposta;
    }
}

TEST_F(JanelaFolCat, SemCativosAvisaENaoMostra)
{
    requisicao("R9", euros("70"), "2026-01-01", Rubrica, "00000600");
    WFolCat w(dados("300"));
    EXPECT_EQ(w.mostra(), int(QDialog::Rejected));
    // One text in the list means one dialog seen, the message: the window never opened.
    EXPECT_EQ(respostas.textos(), QStringList{"Não existem Cativos Para este Fornecedor !"});
    EXPECT_EQ(ligacoes(), 0);
}

TEST_F(JanelaFolCat, SaldoZeroNaAberturaDesactivaAtribuir)
{
    requisicao("R1", euros("100"));
    mostra(dados("0"), [&](WFolCat& w) {
        EXPECT_EQ(w.DMovFor->rowCount(), 1);
        // A balance of zero at opening disables the button even with a row listed. When the
        // balance runs out during use, the button stays enabled and the press is refused instead.
        EXPECT_FALSE(w.Atribuir->isEnabled());
    });
}

// Another station lowers the commitment while the window shows it: nothing
// is written, the user is told and the list shows what is stored.
TEST_F(JanelaFolCat, CativoAlteradoEntretanto)
{
    const qint64 r1 = requisicao("R1", euros("500"));
    mostra(dados("1000"), [&](WFolCat& w) {
        // A second connection to the same database plays the other station.
        Ligacao outra(caminhoBase());
        Sql::executa(outra.db(), "UPDATE movfor SET valor = ? WHERE record = ?", {euros("100").paraBD(), r1});
        // The window still proposes 500, within both the balance and the amount it shows, so its
        // own checks pass and the refusal comes from comparing with the stored row.
        carrega(w.Atribuir);
        EXPECT_EQ(respostas.textos().last(), "O Cativo foi alterado ou eliminado entretanto !");
        EXPECT_EQ(w.LValor->valor(), euros("100"));
        EXPECT_EQ(w.Saldo->valor(), euros("1000"));
    });
    EXPECT_EQ(ligacoes(), 0);
    EXPECT_EQ(avisos, 0);
}

// Enter in the amount goes to "&Atribuir"; Enter there attributes.
TEST_F(JanelaFolCat, EnterNoValorVaiParaAtribuir)
{
    const qint64 r1 = requisicao("R1", euros("500"));
    mostra(dados("1000"), [&](WFolCat& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Typing must replace the proposed 500 and not add digits to it; 500 - 125 gives the 375
        // checked at the end.
        w.LValorAtrib->SelCtrl();
        QApplication::processEvents();
        QTest::keyClicks(w.LValorAtrib->Text1, "125");
        QTest::keyClick(w.LValorAtrib->Text1, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.Atribuir);
        // The first Enter only moves the focus; nothing may be written until the second.
        EXPECT_EQ(ligacoes(), 0);
        QTest::keyClick(w.Atribuir, Qt::Key_Return);
        EXPECT_EQ(ligacoes(), 1);
    });
    EXPECT_EQ(valorDe(r1), euros("375"));
}

// The payment sheet's door opens this window, and hears of each attribution.
TEST_F(JanelaFolCat, AbertaPelaFolha)
{
    requisicao("R1", euros("500"));
    DadosCativos d;
    d.TipoNum = "FT - F1";
    d.NomeFor = "Requisitada, Lda";
    // Three decimals on purpose: the text has to reach the window as given, without being
    // formatted again.
    d.ValorDoc = "300,000";
    d.LFolhaNum = "0000000007";
    d.LFornecedor = Fornecedor;
    d.LFactTipo = "FT";
    d.LFactNum = "F1";
    d.LRubrica = Rubrica;
    d.Saldo = euros("300");
    respostas.responde([&](QDialog& dialogo) {
        auto* w = qobject_cast<WFolCat*>(&dialogo);
        // ASSERT_ macros return without a value and cannot be used in a lambda that returns int,
        // hence the expectation followed by a test of the pointer.
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_EQ(w->ValorDoc->text(), "300,000");
            w->LValorAtrib->setValor(euros("120"));
            carrega(w->Atribuir);
        }
        return int(QDialog::Accepted);
    });
    // Returns once the window has closed, which is why the answer is queued beforehand.
    mostraCativos(nullptr, d, [this] { ++avisos; });
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(ligacoes(), 1);
}

} // namespace
