// The budget entry window: the headings list, an entry split over cost
// centres, the movements of a heading and the transfer dialog, worked as the
// user works them.
#include "BaseOrcamento.h"
#include "DiaCorrente.h"
#include "RespostasDialogo.h"
#include "TextosColuna.h"

#include "app/RegistaPrograma.h"
#include "budget/ui/WORCA.h"
#include "budget/ui/WTransfere.h"
#include "controls/Edatas.h"
#include "controls/SelOpta.h"
#include "controls/Valor.h"
#include "core/MainMod.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Test fixture that drives the budget entry window through its controls. abre() creates it;
// entrada() fills in the entry and starts the split over cost centres; linha() adds one line to
// that split. The tests then read the controls, the recorded messages and the tables.
class JanelaOrcamento : public BaseOrcamento {
protected:
    void SetUp() override
    {
        BaseOrcamento::SetUp();
        RegistaPrograma();
    }
    void TearDown() override
    {
        // The window is destroyed before the registry and the database are taken down.
        w.reset();
        Janelas::limpa();
        BaseOrcamento::TearDown();
    }
    // Opens the window as the menu entry does.
    void abre()
    {
        const Janelas::Registo* r = Janelas::procura("E02");
        ASSERT_TRUE(r && r->fabrica);
        // The factory returns a general pointer, and the fixture takes ownership of the window.
        w.reset(static_cast<WORCA*>(r->fabrica()));
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    static void assenta()
    {
        // Several rounds, since a handler may queue further events, for instance to move the
        // focus.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
    // Types into the field and leaves it with Enter, as the user does.
    void escreve(QWidget* campo, const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        // A composite control may pass the focus to an inner editor, so the keys go to whatever
        // really has it and not to campo.
        QWidget* alvo = QApplication::focusWidget();
        ASSERT_TRUE(alvo);
        // Selecting the old text makes the typing replace it; a target that is not a line edit is
        // typed into as it stands.
        if (auto* l = qobject_cast<QLineEdit*>(alvo))
            l->selectAll();
        QTest::keyClicks(alvo, texto);
        QTest::keyClick(alvo, Qt::Key_Return);
        assenta();
    }
    // The entry fields typed and "&M o v i m e n t a r ..." clicked.
    void entrada(const QString& data, const QString& conta, const QString& tipo, const QString& valor)
    {
        // The entry tab must be showing before its fields can take the focus. Switching to it also
        // copies in the listed heading, which the code typed below replaces.
        w->SSTab1->setCurrentIndex(1);
        w->L_DATA->setConteudoAMD(data);
        escreve(w->l_conta, conta);
        w->l_tipo->setChave(tipo);
        escreve(w->l_valorconta, valor);
        // Starts the split when the entry is accepted; otherwise a message appears and
        // emReparticao() stays false.
        w->Command3->click();
        assenta();
    }
    void linha(const QString& centro, const QString& valor = {})
    {
        escreve(w->l_ccusto, centro);
        // Without an amount the field keeps what the window proposed, which is the balance still
        // to be split.
        if (!valor.isEmpty())
            escreve(w->l_valorcusto, valor);
        w->Command8->click();
        assenta();
    }
    QString celula(QTableView* grelha, int linha, int coluna)
    {
        return grelha->model()->index(linha, coluna).data().toString();
    }

    // Records the message boxes and supplies queued answers to them, in order.
    RespostasDialogo respostas;
    std::unique_ptr<WORCA> w;
};

} // namespace

TEST_F(JanelaOrcamento, AbreComAsRubricasDeMovimento)
{
    abre();
    EXPECT_EQ(w->windowTitle(), "Introdução de Valores Orçamentais");
    EXPECT_EQ(w->SSTab1->tabText(0), "&Rubricas");
    EXPECT_EQ(w->SSTab1->tabText(1), "&Introdução");
    EXPECT_EQ(w->SSTab1->tabText(2), "&Histórico");
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // Only the two movement headings are listed; the chart also holds upper levels such as
    // 01.01.01, which the entry refuses.
    ASSERT_EQ(w->Data1->rowCount(), 2);
    EXPECT_EQ(celula(w->DBGrid1, 0, 0), Rubrica);
    EXPECT_EQ(celula(w->DBGrid1, 1, 0), Outra);
    EXPECT_EQ(celula(w->DBGrid1, 1, 1), "Combustíveis");
    EXPECT_EQ(w->CODCONTA->text(), Rubrica);
    EXPECT_EQ(w->NOMCONTA->text(), "Material de escritório");
    EXPECT_EQ(w->saldo->text(), "0,00");
    // The controls of the split stay disabled until an entry has been accepted.
    for (QWidget* c : std::initializer_list<QWidget*>{w->l_ccusto, w->l_valorcusto, w->List1, w->Command8,
                                                      w->Command9, w->L_VALIDAR, w->QUATRO})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(w->l_tipo->Chave(), "I");

    // Filters: by title, both empty (by title), none matching, then all by code.
    w->PL_TITULO->setText(" comb ");
    // The title filter ignores the surrounding spaces and the case, and matches part of the title:
    // " comb " finds "Combustíveis".
    w->PL_FILTRAR->click();
    ASSERT_EQ(w->Data1->rowCount(), 1);
    EXPECT_EQ(w->CODCONTA->text(), Outra);
    w->PL_TITULO->clear();
    w->PL_FILTRAR->click();
    ASSERT_EQ(w->Data1->rowCount(), 2);
    // With both filters empty the order is by title, so "Combustíveis" comes before "Material de
    // escritório" although its code is the higher one.
    EXPECT_EQ(celula(w->DBGrid1, 0, 1), "Combustíveis");
    // The percent sign is taken as a plain character; read as a wildcard it would list both
    // headings.
    w->PL_CONTA->setText("%");
    w->PL_FILTRAR->click();
    EXPECT_EQ(w->Data1->rowCount(), 0);
    EXPECT_EQ(respostas.textos(), QStringList{"Registo inexistente !"});
    EXPECT_EQ(w->CODCONTA->text(), "");
    // Clears the filters as well and goes back to the order by code.
    w->PL_TODOS->click();
    EXPECT_EQ(w->PL_CONTA->text(), "");
    ASSERT_EQ(w->Data1->rowCount(), 2);
    EXPECT_EQ(celula(w->DBGrid1, 0, 0), Rubrica);
    EXPECT_EQ(respostas.vistos(), 1);
}

TEST_F(JanelaOrcamento, EntradaRepartidaPorDoisCentrosDeCusto)
{
    // Taken before the window opens, so that the check on today's date still holds if midnight
    // passes during the test.
    const QDate antes = QDate::currentDate();
    abre();
    // The entry tab takes the listed heading and today's date.
    w->DBGrid1->setCurrentIndex(w->Data1->index(1, 0));
    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w->l_conta->text(), Outra);
    EXPECT_THAT(w->L_DATA->ConteudoAMD(), diaDesde(antes, "yyyy-MM-dd"));

    // The code is typed with a small "a" and must come back in the stored form.
    entrada("2026-03-15", "01.01.01.010101.a", "R", "1000");
    EXPECT_EQ(respostas.vistos(), 0);
    ASSERT_TRUE(w->emReparticao());
    EXPECT_EQ(w->l_conta->text(), Rubrica);
    EXPECT_EQ(w->TITACONTA->text(), "Material de escritório");
    // The heading is locked during the split, since every line belongs to it.
    EXPECT_FALSE(w->l_conta->isEnabled());
    EXPECT_TRUE(w->L_VALIDAR->isEnabled());
    // The first line is offered the whole amount, and later ones what remains: after 600 of 1000,
    // the field and the balance show 400.
    EXPECT_EQ(w->l_valorcusto->valor(), M("1000"));
    EXPECT_EQ(QApplication::focusWidget(), w->l_ccusto);

    linha("c1", "600");
    EXPECT_EQ(w->TITACUSTO->text(), "Serviços Centrais");
    EXPECT_EQ(w->saldo->text(), "400,00");
    EXPECT_EQ(w->l_valorcusto->valor(), M("400"));
    EXPECT_EQ(QApplication::focusWidget(), w->l_ccusto);
    // Choosing another heading during the split changes nothing of it.
    w->DBGrid1->setCurrentIndex(w->Data1->index(1, 0));
    EXPECT_EQ(w->l_conta->text(), Rubrica);
    EXPECT_EQ(w->TITACONTA->text(), "Material de escritório");
    // No amount is typed, so the proposed 400 is taken and the balance reaches zero. The focus
    // then goes to the validate button instead of another cost centre.
    linha("C2");
    EXPECT_EQ(w->saldo->text(), "0,00");
    EXPECT_EQ(QApplication::focusWidget(), w->L_VALIDAR);
    ASSERT_EQ(w->List1->count(), 2);
    // The list shows the code, name and amount in padded columns, so the spaces are part of the
    // expected text.
    EXPECT_EQ(w->List1->item(1)->text(), "C2    Oficinas                           400,00");
    EXPECT_EQ(respostas.vistos(), 0);

    w->L_VALIDAR->click();
    EXPECT_EQ(respostas.vistos(), 0);
    // Ordering by record gives the rows as they were written, in the order of the list. Both lines
    // carry the heading, kind and date of the one entry.
    QSqlQuery q = Sql::executa(db(), "SELECT conta, centrocusto, valor, tipo, data FROM movplano ORDER BY record");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "C1");
    EXPECT_EQ(Montante::daBD(q.value(2)), M("600"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), Rubrica);
    EXPECT_EQ(q.value(1).toString(), "C2");
    EXPECT_EQ(Montante::daBD(q.value(2)), M("400"));
    EXPECT_EQ(q.value(3).toString(), "R");
    EXPECT_EQ(q.value(4).toString(), "2026-03-15");
    EXPECT_FALSE(q.next());
    // One audit row for the whole entry, not one for each cost centre.
    EXPECT_EQ(textosColuna(db(), "SELECT Observa FROM History"), QStringList{"Lanç.Orç. conta 01.01.01.010101.A"});

    // Back to the entry state; the date and the kind stay, and the titles go
    // with the codes they named.
    EXPECT_FALSE(w->emReparticao());
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->l_conta->text(), "");
    EXPECT_EQ(w->TITACONTA->text(), "");
    EXPECT_EQ(w->l_ccusto->text(), "");
    EXPECT_EQ(w->TITACUSTO->text(), "");
    EXPECT_EQ(w->l_valorconta->valor(), Montante());
    EXPECT_EQ(w->L_DATA->ConteudoAMD(), "2026-03-15");
    EXPECT_EQ(w->l_tipo->Chave(), "R");
    EXPECT_FALSE(w->L_VALIDAR->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->l_conta);
}

TEST_F(JanelaOrcamento, PrefixoDoUtilizadorNosCamposDeRubrica)
{
    ActivaBaseUtilizador = "1";
    // The trailing space must be dropped: the field receives the five characters "01.02".
    BasePlanoUtilizador = "01.02 ";
    abre();
    w->PL_CONTA->setFocus(Qt::TabFocusReason);
    assenta();
    EXPECT_EQ(w->PL_CONTA->text(), "01.02");
    // The cursor stands after the prefix, so the user goes on typing the rest of the code.
    EXPECT_EQ(w->PL_CONTA->cursorPosition(), 5);
    w->SSTab1->setCurrentIndex(1);
    // The tab has just copied in the listed heading; the field is emptied so that gaining the
    // focus can put the prefix there.
    w->l_conta->clear();
    w->l_conta->setFocus(Qt::TabFocusReason);
    assenta();
    EXPECT_EQ(w->l_conta->text(), "01.02");
    // A selected prefix would be wiped out by the first key.
    EXPECT_FALSE(w->l_conta->hasSelectedText());
    // Switched off: the field stays as it is.
    ActivaBaseUtilizador = "0";
    // The focus has to leave PL_CONTA first, otherwise setting it again would bring no focus event
    // and the check would prove nothing.
    w->PL_TITULO->setFocus(Qt::TabFocusReason);
    w->PL_CONTA->clear();
    w->PL_CONTA->setFocus(Qt::TabFocusReason);
    assenta();
    EXPECT_EQ(w->PL_CONTA->text(), "");
    // These are globals and outlive the fixture, so they are emptied for the tests that follow.
    ActivaBaseUtilizador.clear();
    BasePlanoUtilizador.clear();
}

TEST_F(JanelaOrcamento, EntradasRecusadas)
{
    // An initial value already on the heading, needed for the third case below to be refused.
    movimento(Outra, "I", M("5"), "C1");
    abre();
    struct Caso {
        const char* data;
        const char* conta;
        const char* tipo;
        const char* mensagem;
    };
    // The cases break a different rule each: the year, the kind of heading, and a second initial
    // value. The third would pass with kind "R".
    const Caso casos[] = {
        {"2025-03-15", "01.01.01.010101.A", "R", "Ano diferente do Ano em aberto ! "},
        {"2026-03-15", "01.01.01", "R", "So pode introduzir o orçamento em contas de movimento ! "},
        {"2026-03-15", "01.02.03.040506.B", "I", "Pela configuração,não pode alterar valores iniciais já lançados ! "},
    };
    for (const Caso& c : casos) {
        entrada(c.data, c.conta, c.tipo, "10");
        // last() needs at least one text, so the test stops here if no message came.
        ASSERT_FALSE(respostas.textos().isEmpty()) << c.conta;
        EXPECT_EQ(respostas.textos().last(), QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(w->emReparticao());
    }
    // A heading not in the chart is taken out as the field is left.
    escreve(w->l_conta, "77.77");
    EXPECT_EQ(respostas.textos().last(), "Conta não encontrada ! ");
    // The field is emptied and keeps the focus, unlike the chart's selection window, where the
    // refused code stays.
    EXPECT_EQ(w->l_conta->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->l_conta);

    // An incomplete split cannot be validated; removing its lines lets it
    // through without movements, with the audit row.
    entrada("2026-03-15", Rubrica, "A", "100");
    ASSERT_TRUE(w->emReparticao());
    // 60 of 100 leaves 40 unassigned, which is enough to block the validation. The split stays
    // open and nothing is written.
    linha("C1", "60");
    w->L_VALIDAR->click();
    EXPECT_EQ(respostas.textos().last(), "Só pode validar quando o valor total estiver lançado !  "
                                         "(Ou completa ou remove tudo e valida sem movimento ) ");
    EXPECT_TRUE(w->emReparticao());
    EXPECT_EQ(contaLinhas("History"), 0);
    // No line is selected yet, so the button only gives a message.
    w->Command9->click();
    EXPECT_EQ(respostas.textos().last(), "Não selecionou qualquer item para remover ! ");
    w->List1->setCurrentRow(0);
    w->Command9->click();
    EXPECT_EQ(w->List1->count(), 0);
    // The removed line gives its 60 back to the balance.
    EXPECT_EQ(w->saldo->text(), "100,00");
    // With no lines at all the validation goes through: it gives a message, closes the split and
    // leaves an audit row, but no movement. The one row in movplano is the initial value from the
    // start of the test.
    w->L_VALIDAR->click();
    EXPECT_EQ(respostas.textos().last(), "Não validei qualquer ficheiro por falta de Valor ! ");
    EXPECT_FALSE(w->emReparticao());
    EXPECT_EQ(contaLinhas("movplano"), 1);
    EXPECT_EQ(contaLinhas("History"), 1);
}

TEST_F(JanelaOrcamento, EscritaFalhadaMantemAReparticao)
{
    abre();
    entrada("2026-03-15", Rubrica, "I", "10");
    // The whole 10 goes to one centre, so the split is complete and the only thing that can stop
    // the validation is the write.
    linha("C1");
    falhaEscrita(db(), "movplano", "INSERT");
    const int antes = respostas.vistos();
    w->L_VALIDAR->click();
    EXPECT_EQ(respostas.vistos(), antes + 1); // the error
    // The split and its line survive, so the user can try again without typing them anew; the
    // audit row is not written either.
    EXPECT_TRUE(w->emReparticao());
    EXPECT_EQ(w->List1->count(), 1);
    EXPECT_EQ(contaLinhas("History"), 0);
}

TEST_F(JanelaOrcamento, MovimentosDaRubricaEAsSuasDotacoes)
{
    // The heading's initial value is 1000 and its revised one 1000 + 200 - 50 + 5 = 1155. By
    // centre, C1 has 1000 - 50 = 950 and C2, with no initial value, 200 + 5 = 205. The final 1 on
    // the last row is what makes it show as "Reposição" although its kind is "R".
    movimento(Rubrica, "I", M("1000"), "C1   ", "2026-01-15");
    movimento(Rubrica, "R", M("200"), "C2   ", "2026-02-01");
    movimento(Rubrica, "A", M("50"), "C1   ", "2026-03-01");
    movimento(Rubrica, "R", M("5"), "C2   ", "2026-04-01", 1);
    abre();
    w->SSTab1->setCurrentIndex(2);
    ASSERT_EQ(w->Data2->rowCount(), 4);
    EXPECT_EQ(celula(w->DBGrid2, 0, 2), "15-Jan-2026");
    EXPECT_EQ(celula(w->DBGrid2, 0, 3), "1.000,00");
    EXPECT_EQ(QApplication::focusWidget(), w->DBGrid2);

    struct Caso {
        int linha;
        const char* tipo;
        const char* custo;
        const char* inicialCentro;
        const char* revistaCentro;
    };
    // The rows are not in date order: both of C1 come before those of C2, so the annulment of
    // March precedes the reinforcement of February.
    const Caso casos[] = {
        {0, "Orçamento Inicial", "Serviços Centrais", "1000", "950"},
        {1, "Revisão - Anulação", "Serviços Centrais", "1000", "950"},
        {2, "Revisão - Reforço", "Oficinas", "0", "205"},
        {3, "Reposição", "Oficinas", "0", "205"},
    };
    for (const Caso& c : casos) {
        w->DBGrid2->setCurrentIndex(w->Data2->index(c.linha, 0));
        EXPECT_EQ(w->nomtipo->text(), QString::fromUtf8(c.tipo)) << c.linha;
        EXPECT_EQ(w->nomcusto->text(), QString::fromUtf8(c.custo)) << c.linha;
        // The heading's totals are the same whichever row is selected; only the totals by centre
        // follow the row.
        EXPECT_EQ(w->TOTINI->valor(), M("1000"));
        EXPECT_EQ(w->TOTREV->valor(), M("1155"));
        EXPECT_EQ(w->ctotini->valor(), M(c.inicialCentro)) << c.linha;
        EXPECT_EQ(w->ctotrev->valor(), M(c.revistaCentro)) << c.linha;
    }

    // A heading without movements.
    w->DBGrid1->setCurrentIndex(w->Data1->index(1, 0));
    // The texts and the four totals have to be reset, or they would still show the previous
    // heading's last row. None of this raises a message.
    EXPECT_EQ(w->Data2->rowCount(), 0);
    EXPECT_EQ(w->nomtipo->text(), "Sem movimento");
    EXPECT_EQ(w->nomcusto->text(), "Não encontrado ! ");
    EXPECT_EQ(w->TOTINI->valor(), Montante());
    EXPECT_EQ(w->ctotrev->valor(), Montante());
    EXPECT_EQ(respostas.vistos(), 0);
}

TEST_F(JanelaOrcamento, EliminacaoDeUmMovimento)
{
    movimento(Rubrica, "I", M("1000"), "C1   ");
    movimento(Rubrica, "R", M("200"), "C2   ");
    abre();
    w->SSTab1->setCurrentIndex(2);

    // Protected by the configuration.
    ConfEliMovOrc = false;
    // The configuration is tested before any question is asked, so no answer is queued here.
    w->Command1->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Não pode Eliminar Valores do Orçamento !\nOpção protegida por "
                                              "Configuração !"});
    EXPECT_EQ(contaLinhas("movplano"), 2);
    ConfEliMovOrc = true;

    // A payment-sheet line on the heading and cost centre: two questions.
    Sql::executa(db(), "INSERT INTO movfolha (numfolha, conta, centrocusto) VALUES ('1', ?, 'C1')", {Rubrica});
    // The answers are used in order: yes to the first question and no to the second, which must be
    // enough to keep the movement.
    respostas.responde(1);
    respostas.responde(0);
    w->Command1->click();
    // mid(1) skips the title of the refusal above, leaving just the two questions.
    EXPECT_EQ(respostas.titulos().mid(1), (QStringList{"ATENÇÃO", "ELIMINAÇÃO"}));
    EXPECT_EQ(contaLinhas("movplano"), 2);
    respostas.responde(1);
    respostas.responde(1);
    w->Command1->click();
    EXPECT_EQ(contaLinhas("movplano"), 1);
    EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT Observa FROM History")), "Eli.Orç. tp=I,01.01.01.010101.A");
    ASSERT_EQ(w->Data2->rowCount(), 1);
    // With the initial 1000 gone, the totals are recalculated at once: the revised value is the
    // 200 of the remaining row.
    EXPECT_EQ(w->TOTINI->valor(), Montante());
    EXPECT_EQ(w->TOTREV->valor(), M("200"));

    // Any other movement: one question.
    const int antes = respostas.vistos();
    // The remaining row is at C2, where no payment sheet has a line, so a single answer is enough.
    respostas.responde(1);
    w->Command1->click();
    EXPECT_EQ(respostas.vistos(), antes + 1);
    EXPECT_EQ(respostas.titulos().last(), "ELIMINAÇÃO");
    EXPECT_EQ(contaLinhas("movplano"), 0);
    // The grid is empty now, and the button gives a message instead of asking.
    w->Command1->click();
    EXPECT_EQ(respostas.textos().last(), "Não foi selecionado qualquer registo!");
}

TEST_F(JanelaOrcamento, HistoricoMensalDaRubricaEDoCentroDeCusto)
{
    movimento(Rubrica, "I", M("1000"), "C1   ");
    QVariantMap pedido;
    // Takes the place of the monthly history window and records the arguments it would be opened
    // with. It holds a reference to pedido, which therefore has to outlive the clicks below.
    RegistaAbertura("WHistRubMes", [&pedido](const QVariantMap& v) { pedido = v; });
    abre();
    w->SSTab1->setCurrentIndex(2);
    w->Command10->click();
    EXPECT_EQ(pedido.value("LCConta").toString(), Rubrica);
    // The cost centre was stored with padding and is passed on without it.
    EXPECT_EQ(pedido.value("LCCusto").toString(), "C1");
    // No movement: the listed heading, no cost centre.
    w->DBGrid1->setCurrentIndex(w->Data1->index(1, 0));
    w->Command10->click();
    EXPECT_EQ(pedido.value("LCConta").toString(), Outra);
    EXPECT_EQ(pedido.value("LCCusto").toString(), "");

}

TEST_F(JanelaOrcamento, TransferenciaAPartirDaRubricaListada)
{
    movimento(Rubrica, "I", M("1000"), "C1   ");
    ConfControlo = "M";
    abre();
    // Queues what to do in the dialog and then opens it. The order matters: the click on Transf
    // runs the dialog to its end, so nothing after it could fill in the fields.
    auto transfere = [this](const char* valor, bool confirma) {
        respostas.responde([this, valor, confirma](QDialog& d) {
            // The reference cast throws if any other dialog appears, so a wrong window cannot pass
            // unnoticed.
            auto& t = dynamic_cast<WTransfere&>(d);
            EXPECT_EQ(t.ContaOri->text(), Rubrica);
            EXPECT_EQ(t.DContaOri->text(), "Material de escritório");
            t.CCustoOri->setText("C1");
            t.ValorTransf->setValor(M(valor));
            t.DataTransf->setConteudoAMD("2026-06-30");
            t.ContaDest->setText(Outra);
            t.CCustoDest->setText("C2");
            // An accepted transfer asks for confirmation and a refused one does not. Queuing the
            // answer only when it is needed keeps it from being taken by a later dialog.
            if (confirma)
                respostas.responde(1);
            t.Command3->click();
            return 0;
        });
        w->Transf->click();
    };
    // One cent more than the allocation is refused; the allocation passes.
    transfere("1000.01", false);
    EXPECT_EQ(respostas.textos().last(),
              "Impossivel Transferir este valor.\na Rúbrica Origem Não tem Dotação suficiente.");
    // Still just the initial value: the refusal wrote nothing.
    EXPECT_EQ(contaLinhas("movplano"), 1);
    transfere("1000", true);
    EXPECT_EQ(respostas.titulos().last(), "Transferência");
    // The initial row plus the annulment and the reinforcement.
    EXPECT_EQ(contaLinhas("movplano"), 3);
    // The session's control period is still the one set before the window opened.
    EXPECT_EQ(ConfControlo, "M");
}

// A heading whose kind is stored as "m" is not a movement heading: the
// headings tab leaves it out and the entry refuses it.
TEST_F(JanelaOrcamento, RubricaDeTipoMinusculoRecusada)
{
    Sql::executa(db(), "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01.010102.M', 'Minúscula', 'm')");
    abre();
    EXPECT_EQ(w->Data1->rowCount(), 2);
    // The code is typed straight into the entry tab, which does not depend on the list, so the
    // entry has to check the kind by itself.
    entrada("2026-03-15", "01.01.01.010102.M", "R", "10");
    EXPECT_EQ(respostas.textos(), QStringList{"So pode introduzir o orçamento em contas de movimento ! "});
    EXPECT_FALSE(w->emReparticao());
}
