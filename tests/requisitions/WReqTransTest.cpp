/*
 * Drives the transport requisition window through its own widgets and checks what is shown, where
 * the focus goes and what reaches the database. The fixture prepares a year database, a fixed
 * clock, a user session, two suppliers and a budget account, and takes the window and clock down
 * again afterwards. Rows needed beforehand go through the same save routine that the window's data
 * ends up in, so they have the stored form the window expects. Modal dialogs are handled by
 * answers queued on a RespostasDialogo object, which have to be queued in the order the dialogs
 * appear and before the click that opens them.
 */
#include "BaseTeste.h"
#include "DefeitosVisiveis.h"
#include "JanelasTeste.h"
#include "RequisicoesTeste.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/AvisosCampo.h"
#include "controls/Edatas.h"
#include "controls/ModeloConsulta.h"
#include "controls/Valor.h"
#include "controls/WAlert.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "requisitions/ReqTransGravacao.h"
#include "requisitions/ui/WProcReq.h"
#include "requisitions/ui/WReqTrans.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace JanelasTeste;
using namespace RequisicoesTeste;

namespace {

// The one account the fixture creates. The commitments made by guarda and the one typed into the
// dialog both use it, so expected values can be built from this constant.
const QString Rubrica = QStringLiteral("01.01.01.020101.A");
// The day the fixture holds the program's clock at, whenever a case runs.
const QDate Hoje = QDate::currentDate();

// Year first: the form in which dates are stored and in which ConteudoAMD returns them.
QString amd(const QDate& d) { return d.toString("yyyy-MM-dd"); }
// Day first: the form typed into the date box and shown in the list, which relies on the regional
// settings made in SetUp.
QString dma(const QDate& d) { return d.toString("dd-MM-yyyy"); }

class JanelaReqTrans : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The clock is fixed before the database is created and before a window can propose a
        // date. Noon is only the default; a case that needs another moment replaces the clock.
        relogio.emplace(QDateTime(Hoje, QTime(12, 0)));
        db = &criaBaseAno(Hoje.year());
        entraComo("01", "ANA");
        regionaisPortugueses();
        // These settings are globals that outlive the fixture, so the value set here is turned off
        // again in TearDown.
        ConfCativos = true;
        ConfExcedeDota = false;
        ConfControlo = "A";
        // The two suppliers have different cost centres on purpose. A proposal of CC1 can only
        // come from 00000123 and one of CC2 from 00000007, which lets later checks tell whose data
        // was used.
        fornecedor(*db, "00000123", "Papelaria Central", "500100200", "CC1");
        fornecedor(*db, "00000007", "Transportes Ilhéus", "500100300", "CC2");
        // CAB1 and CAB2 supply the texts a new entry shows in A and B. With
        // ReqTransPodeLancDatasAnt at 0 the date order is enforced; AlterarComESemLigacoes later
        // sets it to null to have the date free.
        configura(*db, {{"CAB1", "Câmara Municipal"}, {"CAB2", "Divisão Financeira"}, {"ReqTransPodeLancDatasAnt", 0}});
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços'), ('CC2', 'Obras')");
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Transportes', 'M')", {Rubrica});
        // An opening amount of 1000 on 1 January, more than the commitments made in these cases,
        // the largest being 300.
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, ?)",
                     {Rubrica, montante("1000").paraBD(), amd(QDate(Hoje.year(), 1, 1))});
    }
    // Undoes SetUp in reverse: the window goes first, while the connections and the fixed clock it
    // may use still exist, and the base class comes last.
    void TearDown() override
    {
        w.reset();
        LigacaoLeitura::fecha();
        ConfCativos = false;
        relogio.reset();
        BaseTeste::TearDown();
    }

    // The new window is created before reset destroys the previous one, so the two exist together
    // for a moment when a case calls this repeatedly. A failed assertion here leaves only this
    // helper, not the calling test.
    void abre()
    {
        w.reset(WReqTrans::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        activa(w.get());
    }

    // "&Novo", Enter on the number and date proposed, supplier 123: the
    // focus on the transport.
    void novaDoFornecedor123()
    {
        w->novo->click();
        // An empty text leaves the proposal as it is and only sends Enter, which is why
        // NovaGravadaComCativo finds the proposed 00001 stored.
        escreve(w->Numero, "");
        escreve(w->Data->txtData, "");
        escreve(w->Fornecedor, "123");
    }

    // A stored requisition as the window saves it, committed for its amount
    // when asked.
    void guarda(const QString& numero, const QDate& data, const char* valor = "100", bool cativa = false,
                const QString& fornecedor = "00000007")
    {
        ReqTrans r;
        r.numero = numero;
        // The name is fixed and does not follow the supplier argument, so passing another code
        // gives a row whose name and code disagree.
        r.c = "Transportes Ilhéus";
        r.d = "autocarro";
        r.data = amd(data);
        r.ival = montante(valor);
        r.fornecedor = fornecedor;
        ReqTransGravacao::Pedido p{.requisicao = r};
        // Without this the requisition is stored with no commitment. With it a row in movfor
        // follows, under CC2, the cost centre of the default supplier.
        if (cativa)
            p.compromisso = ReqTransGravacao::Compromisso{"CC2", Rubrica, ""};
        ValoresSessao s;
        s.cativos = true;
        ASSERT_EQ(ReqTransGravacao::grava(*db, p, s).resultado, ReqTransGravacao::Resultado::Gravada);
    }

    // Expects a query that gives a single number, such as a count.
    qint64 conta(const char* sql) { return Sql::inteiro(Sql::valor(*db, sql)); }
    // Reads the model behind the list and not the painted view: column 0 is the number, 1 the
    // supplier's name, 2 the date.
    QString lista(int linha, int coluna) const
    {
        return w->DGridTable->data(w->DGridTable->index(linha, coluna)).toString();
    }

    // Points to the database that criaBaseAno returns by reference; the fixture does not own it
    // and must not delete it.
    QSqlDatabase* db = nullptr;
    std::unique_ptr<WReqTrans> w;
    // Optional so that a case can change the time: emplace destroys the running fixed clock before
    // it builds the next, so two never overlap.
    std::optional<RelogioFixo> relogio;
};

} // namespace

TEST_F(JanelaReqTrans, MenuAbreNaListaNoCanto)
{
    // Stored with the higher number first, so finding 00001 in row 0 below proves the list is
    // sorted and not just in order of insertion.
    guarda("00002", Hoje);
    guarda("00001", QDate(Hoje.year(), 1, 5));
    RegistaPrograma();
    WOrvandel principal;
    // The main window lives on the stack. With this attribute on, close() would make Qt delete an
    // object that was never allocated with new.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    activa(&principal);
    principal.escolhe("reqpe");
    QMdiSubWindow* sub = principal.janela("reqpe");
    ASSERT_NE(sub, nullptr);
    auto* j = qobject_cast<WReqTrans*>(sub->widget());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), "Requisições de Transporte de Pessoal");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(j->minimumSize(), j->maximumSize());
    EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // On the list, the entry not available; by number, the dates as the
    // regional short date, the Record hidden.
    EXPECT_EQ(j->SSTab1->currentIndex(), WReqTrans::TabLista);
    EXPECT_EQ(j->SSTab1->tabText(0), "Pesquisar");
    EXPECT_EQ(j->SSTab1->tabText(1), "Introdução / Alteração de Registos");
    EXPECT_FALSE(j->SSTab1->isTabEnabled(WReqTrans::TabEntrada));
    ModeloConsulta* m = j->DGridTable;
    ASSERT_EQ(m->rowCount(), 2);
    QStringList titulos;
    for (int c = 0; c < 3; ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Numero", "Requesita-se a", "Data"}));
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), "00001");
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), dma(QDate(Hoje.year(), 1, 5)));
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), "Transportes Ilhéus");
    EXPECT_TRUE(j->DBGrid1->isColumnHidden(3));
    EXPECT_EQ(j->DBGrid1->currentIndex().row(), 0);
    // Captions, titles, numbers and dates whole, on both tabs.
    EXPECT_EQ(defeitosVisiveis(j), QStringList());

    // The search box and its button do nothing; Enter stays in the box.
    j->ChavePesq->setFocus();
    // No number or name in the list contains an x, so a search that really filtered would empty
    // the list; the two rows remaining show that it does not.
    QTest::keyClicks(j->ChavePesq, "x");
    QTest::keyClick(j->ChavePesq, Qt::Key_Return);
    EXPECT_TRUE(j->ChavePesq->hasFocus());
    j->Pesquisar->click();
    EXPECT_EQ(m->rowCount(), 2);

    // "&Fechar" closes at once, also with an entry open.
    j->novo->click();
    j->Sair->click();
    // The subwindow is no longer registered, so sub and j must not be used from here on.
    EXPECT_EQ(principal.janela("reqpe"), nullptr);
    principal.close();
    Janelas::limpa();
}

// Follows a new entry from the proposed values through Enter and Esc, then cancels it and begins
// another to see what is carried over.
TEST_F(JanelaReqTrans, NovoPropoeETecladoDaEntrada)
{
    guarda("00012", Hoje);
    // Compared as text, "9" would rank above "00012" and lead to 10. The proposal of 00013 shows
    // that the hand-typed number does not win.
    guarda("9", Hoje); // typed by hand
    RespostasDialogo respostas;
    // One second before midnight. The same window stays open past midnight further down, so the
    // date has to be read when the entry begins and not when the window opens.
    relogio.emplace(QDateTime(Hoje, QTime(23, 59, 59)));
    abre();
    w->novo->click();
    EXPECT_EQ(w->SSTab1->currentIndex(), WReqTrans::TabEntrada);
    EXPECT_FALSE(w->SSTab1->isTabEnabled(WReqTrans::TabLista));
    EXPECT_EQ(w->lblControl, "N");
    EXPECT_EQ(w->Numero->text(), "00013");
    EXPECT_EQ(w->A->text(), "Câmara Municipal");
    EXPECT_EQ(w->B->text(), "Divisão Financeira");
    EXPECT_EQ(w->Data->ConteudoAMD(), amd(Hoje));
    EXPECT_EQ(w->IVal->Decimais(), 2);
    ASSERT_TRUE(w->Numero->hasFocus());

    // Esc in the number does nothing; Enter goes on to the date, then to the
    // supplier.
    QTest::keyClick(w->Numero, Qt::Key_Escape);
    EXPECT_TRUE(w->Numero->hasFocus());
    escreve(w->Numero, "00013");
    EXPECT_TRUE(w->Data->txtData->hasFocus());
    QTest::keyClick(w->Data->txtData, Qt::Key_Return);
    EXPECT_TRUE(w->Fornecedor->hasFocus());

    // 123 is looked up as 00000123, and Enter passes the picker.
    escreve(w->Fornecedor, "123");
    EXPECT_EQ(w->Fornecedor->text(), "00000123");
    EXPECT_EQ(w->NomeFor->text(), "Papelaria Central");
    EXPECT_EQ(w->CCustoFornecedor(), "CC1");
    EXPECT_TRUE(w->D->hasFocus());
    QTest::keyClick(w->D, Qt::Key_Escape);
    EXPECT_TRUE(w->Fornecedor->hasFocus());
    // An unknown code is not refused at this point: it is padded to 00000999, the name box carries
    // the notice in red and the cost centre of the previous supplier is dropped. No dialog
    // appears, since the refusal waits until saving.
    escreve(w->Fornecedor, "999");
    EXPECT_EQ(w->NomeFor->text(), "Fornecedor Inexistente !");
    EXPECT_EQ(w->Fornecedor->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(w->CCustoFornecedor(), "");
    EXPECT_EQ(respostas.vistos(), 0);

    // "&Cancelar" writes nothing; the next new requisition keeps the supplier
    // and nothing else, and begun after midnight has the day then.
    w->D->setText("autocarro");
    w->IVal->setValor(montante("12"));
    w->Cancelar->click();
    EXPECT_EQ(w->SSTab1->currentIndex(), WReqTrans::TabLista);
    EXPECT_EQ(w->lblControl, "");
    // Still the two rows stored at the start.
    EXPECT_EQ(conta("SELECT count(*) FROM ReqTrans"), 2);
    relogio.emplace(QDateTime(Hoje.addDays(1), QTime(0, 0, 1)));
    w->novo->click();
    EXPECT_EQ(w->Data->ConteudoAMD(), amd(Hoje.addDays(1)));
    EXPECT_EQ(w->Fornecedor->text(), "00000999");
    EXPECT_EQ(w->NomeFor->text(), "Fornecedor Inexistente !");
    EXPECT_EQ(w->D->text(), "");
    // A default Montante is zero, so the 12 typed before cancelling has not survived.
    EXPECT_EQ(w->IVal->valor(), Montante());
}

TEST_F(JanelaReqTrans, OrdemDasDatasNumaNova)
{
    // The dates rise with the numbers, five days ago for 00010 and two days ago for 00020, and a
    // new date has to fit into that order.
    guarda("00010", Hoje.addDays(-5));
    guarda("00020", Hoje.addDays(-2));
    RespostasDialogo respostas;
    abre();
    w->novo->click();
    EXPECT_EQ(w->Numero->text(), "00021");
    escreve(w->Numero, "00021");
    bool critico = false;
    // The icon has to be read while the message box is open, hence a function as the answer; its
    // return value closes the dialog.
    respostas.responde([&](QDialog& d) {
        critico = static_cast<QMessageBox&>(d).icon() == QMessageBox::Critical;
        return 0;
    });
    // Before the latest date: refused, emptied, the focus back on the date.
    escreve(w->Data->txtData, dma(Hoje.addDays(-3)));
    EXPECT_EQ(respostas.textos(), QStringList{"Data Não Permitida!"});
    EXPECT_TRUE(critico);
    EXPECT_EQ(w->Data->ConteudoAMD(), "");
    EXPECT_TRUE(w->Data->txtData->hasFocus());
    // The latest date itself is permitted.
    escreve(w->Data->txtData, dma(Hoje.addDays(-2)));
    EXPECT_TRUE(w->Fornecedor->hasFocus());

    // A free number below: the date shown is checked again on leaving the
    // number, against the next number's date.
    w->Numero->setFocus(Qt::MouseFocusReason);
    // 00005 comes before 00010, so its date may not be later than five days ago. The date still
    // shown is two days ago, which was right for 00021 but is refused now; six days ago is then
    // accepted without a third message.
    escreve(w->Numero, "00005");
    EXPECT_EQ(respostas.textos().last(), "Data Não Permitida!");
    EXPECT_EQ(w->Data->ConteudoAMD(), "");
    escreve(w->Data->txtData, dma(Hoje.addDays(-6)));
    EXPECT_EQ(respostas.vistos(), 2);
}

// Saves a complete entry with its commitment and compares the question asked, the proposed cost
// centre and both stored rows.
TEST_F(JanelaReqTrans, NovaGravadaComCativo)
{
    RespostasDialogo respostas;
    abre();
    novaDoFornecedor123();
    // The order of the pairs matters: it is the path Enter takes through the form, which has to
    // end in the amount.
    const std::pair<QLineEdit*, const char*> textos[] = {
        {w->D, "autocarro"}, {w->Dde, "Ponta Delgada"}, {w->DPara, "Nordeste"},   {w->E, "visita"},
        {w->F, "pessoal"},   {w->Fpela, "Camara"},      {w->G, "12"},            {w->Gde, "2a"},
        {w->H1, "h1"},       {w->H2, "h2"},             {w->I, "ida e volta"},   {w->Isao, "12"},
        {w->Ide, "ida"}};
    for (const auto& [campo, texto] : textos)
        escreve(campo, QString::fromUtf8(texto));
    // The amount is a composite control whose inner editor takes the focus, so the test asks
    // whether the focused widget lies inside it.
    EXPECT_TRUE(w->IVal->isAncestorOf(QApplication::focusWidget()));
    w->IVal->setValor(montante("45.5"));

    QStringList pergunta;
    // The first dialog is the confirmation, where 1 means confirmed. The casts in both answers are
    // unchecked, so the order in which they are queued must match the order of the dialogs.
    respostas.responde([&](QDialog& d) {
        auto& a = static_cast<WAlert&>(d);
        pergunta << d.windowTitle() << a.Label1->text() << a.Command1->text() << a.Command2->text();
        return 1;
    });
    QString proposto;
    respostas.responde([&](QDialog& d) {
        // The second dialog asks for the commitment. The proposed cost centre is copied before
        // anything is filled in, and the result returned is the one that Continuar has set.
        auto& p = static_cast<WProcReq&>(d);
        proposto = p.l_ccusto->text();
        p.L_CONTA->setText(Rubrica);
        p.Observa->setText("Visita de obra");
        p.Continuar->click();
        return d.result();
    });
    w->Gravar->click();
    EXPECT_EQ(pergunta, QStringList({"Gravar", "Confirma o Registo dos Dados ?", "Confirma", ""}));
    EXPECT_EQ(proposto, "CC1");
    EXPECT_EQ(respostas.vistos(), 2);

    QSqlQuery q = Sql::executa(*db, "SELECT Numero, C, Fornecedor, D, Ide, Data, Ival FROM ReqTrans");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), "00001");
    EXPECT_EQ(q.value(1), "Papelaria Central");
    EXPECT_EQ(q.value(2), "00000123");
    EXPECT_EQ(q.value(3), "autocarro");
    EXPECT_EQ(q.value(4), "ida");
    EXPECT_EQ(q.value(5), amd(Hoje));
    // Amounts are stored as whole ten-thousandths: 45.5 times 10000 is 455000.
    EXPECT_EQ(q.value(6), QVariant(qlonglong(455000)));
    q.finish();
    // The commitment refers to the requisition by its number with a T in front, here T00001.
    // Joining the columns checks them in one comparison, and a null in one of them would spoil the
    // whole text.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT numero || fornecedor || centrocusto || rubrica || valor FROM movfor "
                                         "WHERE tipo = 'RE'")),
              "T0000100000123CC1" + Rubrica + "455000");

    // Back on the list, on the requisition saved; the entry cleared.
    EXPECT_EQ(w->SSTab1->currentIndex(), WReqTrans::TabLista);
    EXPECT_EQ(lista(0, 0), "00001");
    EXPECT_EQ(lista(0, 2), dma(Hoje));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(w->Numero->text(), "");
    EXPECT_EQ(w->D->text(), "");
}

// Runs a table of entries that must not be saved. They share one database, which works because a
// refused entry leaves nothing behind for the next.
TEST_F(JanelaReqTrans, GravarRecusa)
{
    guarda("00001", Hoje.addDays(-1));
    // Each case spoils one thing in an otherwise valid entry. An empty entrada leaves it valid,
    // which is what the cancelled confirmation needs.
    const struct Caso {
        const char* nome;
        std::function<void(WReqTrans&)> entrada;
        int respostaConfirma; // -1: not asked
        QString mensagem;
        std::function<QWidget*(WReqTrans&)> foco; // none: not moved
    } casos[] = {
        {"fornecedor inexistente", [](WReqTrans& j) {
             j.Fornecedor->setFocus(Qt::MouseFocusReason);
             escreve(j.Fornecedor, "999");
         }, -1,
         "Não pode gravar a requisição sem um fornecedor válido!", {}},
        {"fornecedor em branco", [](WReqTrans& j) { j.Fornecedor->clear(); }, -1,
         "Não pode gravar a requisição sem um fornecedor válido!", {}},
        {"sem data", [](WReqTrans& j) { j.Data->setConteudoAMD({}); }, -1, "Data Inválida!",
         [](WReqTrans& j) { return j.Data->txtData; }},
        {"sem número", [](WReqTrans& j) { j.Numero->setText("  "); }, -1, "Não pode gravar a requisição sem número!",
         [](WReqTrans& j) { return j.Numero; }},
        {"número existente", [](WReqTrans& j) { j.Numero->setText("00001"); }, -1, "Já existe este número!",
         [](WReqTrans& j) { return j.Numero; }},
        {"texto maior que o campo", [](WReqTrans& j) { j.E->setText(QString(251, u'e')); }, -1,
         "O campo é demasiado pequeno para aceitar a quantidade de dados que tentou adicionar. Tente inserir ou "
         "colar menos dados.",
         [](WReqTrans& j) { return j.E; }},
        {"confirmação cancelada", {}, 0, "Gravar", {}},
    };
    // The window and the queue of answers are new in each pass. The row stored above is dated
    // yesterday, so the proposed 00002 with today's date is acceptable until entrada changes
    // something.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RespostasDialogo respostas;
        abre();
        novaDoFornecedor123();
        if (c.entrada)
            c.entrada(*w);
        // Queued first, so that it answers the confirmation. In the refused cases nothing is
        // queued here and the function below receives the error message instead.
        if (c.respostaConfirma >= 0)
            respostas.responde(c.respostaConfirma);
        bool critico = false;
        respostas.responde([&](QDialog& d) {
            if (auto* m = qobject_cast<QMessageBox*>(&d))
                critico = m->icon() == QMessageBox::Critical;
            return 0;
        });
        w->Gravar->click();
        EXPECT_EQ(respostas.textos(), QStringList{c.mensagem});
        // A refusal is a critical message box shown without asking for confirmation. When the
        // confirmation itself is cancelled no message follows, so critico stays false.
        EXPECT_EQ(critico, c.respostaConfirma < 0);
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), c.foco(*w));
        }
        // The entry stays open in new mode, so the user can correct it without typing everything
        // again.
        EXPECT_EQ(w->SSTab1->currentIndex(), WReqTrans::TabEntrada);
        EXPECT_EQ(w->lblControl, "N");
        EXPECT_EQ(conta("SELECT count(*) FROM ReqTrans"), 1);
    }
}

// Changes the same requisition twice: first while a payment sheet is linked to it, then with the
// link gone and the date free.
TEST_F(JanelaReqTrans, AlterarComESemLigacoes)
{
    // Stored with a commitment, so that both saves below can be compared with the amount in
    // movfor.
    guarda("00005", Hoje, "100", true);
    // A link names the requisition in the same prefixed form as the commitment, T00005 for number
    // 00005.
    Sql::executa(*db, "INSERT INTO ligacao (folhanum, reqnum, facttipo, facnum) VALUES ('0000000042', 'T00005', "
                      "'FT', '17')");
    RespostasDialogo respostas;
    abre();
    // The last supplier looked up is another one.
    novaDoFornecedor123();
    // Supplier 123 and its CC1 are now the last ones looked up. Loading row 00005 must replace
    // them, or the dialog below would propose CC1 instead of CC2.
    w->Cancelar->click();

    // Nothing is selected beforehand: the list already stands on its only row.
    w->Alterar->click();
    EXPECT_EQ(respostas.textos(),
              QStringList{"Já existem Ligações efectuadas em Folhas (0000000042)\nNão vai poder alterar o valor da "
                          "requisição!\nPara alterar o valor da mesma , tem que eliminar as ligações existentes!"});
    EXPECT_EQ(w->lblControl, "A");
    EXPECT_EQ(w->SSTab1->currentIndex(), WReqTrans::TabEntrada);
    EXPECT_EQ(w->Numero->text(), "00005");
    EXPECT_EQ(w->Fornecedor->text(), "00000007");
    EXPECT_EQ(w->NomeFor->text(), "Transportes Ilhéus");
    EXPECT_EQ(w->D->text(), "autocarro");
    EXPECT_EQ(w->Data->ConteudoAMD(), amd(Hoje));
    EXPECT_EQ(w->IVal->valor(), montante("100"));
    // The linked entry still opens, but its number, supplier, supplier search, date and amount are
    // locked.
    for (QWidget* c : std::initializer_list<QWidget*>{w->Numero, w->Fornecedor, w->PesqFor, w->Data, w->IVal})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    // The other fields are saved; the dialog proposes the row's supplier's
    // cost centre; the commitment keeps its amount.
    w->D->setText("barco");
    respostas.responde(1);
    QString proposto;
    respostas.responde([&](QDialog& d) {
        auto& p = static_cast<WProcReq&>(d);
        proposto = p.l_ccusto->text();
        // Leaves the dialog by its other button, without filling in an account. The requisition is
        // saved all the same and its existing commitment remains.
        p.Command2->click();
        return d.result();
    });
    w->Gravar->click();
    EXPECT_EQ(proposto, "CC2");
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT D FROM ReqTrans")), "barco");
    EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT valor FROM movfor")), montante("100"));
    EXPECT_EQ(w->SSTab1->currentIndex(), WReqTrans::TabLista);

    // The locks end with the change.
    w->novo->click();
    for (QWidget* c : std::initializer_list<QWidget*>{w->Numero, w->Fornecedor, w->PesqFor, w->Data, w->IVal})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    w->Cancelar->click();

    // Without links, and the date free: the new amount reaches the commitment.
    Sql::executa(*db, "DELETE FROM ligacao");
    // A null value takes the place of the 0 set by the fixture.
    configura(*db, {{"ReqTransPodeLancDatasAnt", QVariant()}});
    // The earlier dialogs are still counted in respostas, so the check compares with this number
    // to show that no link warning comes up this time.
    const int vistos = respostas.vistos();
    w->Alterar->click();
    EXPECT_EQ(respostas.vistos(), vistos);
    EXPECT_TRUE(w->IVal->isEnabled());
    EXPECT_TRUE(w->Data->isEnabled());
    EXPECT_TRUE(w->Data->txtData->hasFocus());
    w->IVal->setValor(montante("300"));
    respostas.responde(1);
    respostas.responde([](QDialog& d) {
        static_cast<WProcReq&>(d).Command2->click();
        return d.result();
    });
    w->Gravar->click();
    EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT Ival FROM ReqTrans")), montante("300"));
    // The commitment follows the requisition from 100 to 300, although the dialog was again left
    // through Command2.
    EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT valor FROM movfor")), montante("300"));
}

// Begins with an empty list, where both buttons only give a message, then goes through a refused,
// a cancelled and a confirmed deletion.
TEST_F(JanelaReqTrans, EliminarEListaVazia)
{
    RespostasDialogo respostas;
    abre();
    w->Eliminar->click();
    w->Alterar->click();
    EXPECT_EQ(respostas.textos(), QStringList({"Não existem Requisições para Eliminar !", "Não tem registos para alterar!"}));
    EXPECT_EQ(w->SSTab1->currentIndex(), WReqTrans::TabLista);

    guarda("00001", Hoje);
    guarda("00002", Hoje, "100", true);
    Sql::executa(*db, "INSERT INTO ligacao (folhanum, reqnum, facttipo, facnum) VALUES ('0000000042', 'T00002', "
                      "'FT', '17')");
    // guarda writes to the database without the window knowing, so the list has to be loaded again
    // before a row can be selected.
    w->carregaLista();
    // Row 1 is 00002, the requisition that has both the commitment and the link.
    w->DBGrid1->setCurrentIndex(w->DGridTable->index(1, 0));
    QStringList pergunta;
    respostas.responde([&](QDialog& d) {
        auto& a = static_cast<WAlert&>(d);
        pergunta << d.windowTitle() << a.Label1->text() << a.Command1->text();
        // Confirming is needed to reach the refusal: the question is asked first and the link is
        // reported only afterwards.
        return 1;
    });
    w->Eliminar->click();
    EXPECT_EQ(pergunta, QStringList({"Eliminar", "Confirma a Eliminação da Requisição ?", "Confirma"}));
    EXPECT_EQ(respostas.textos().last(), "Não Pode Eliminar esta Requisição, porque  já está atribuida parcialmente "
                                         "à Factura de Fornecedor Nº FT - 17\nna Folha de Pagamentos Nº 0000000042");
    EXPECT_EQ(conta("SELECT count(*) FROM ReqTrans"), 2);

    // Cancelled, then confirmed: the last row goes with its commitment and
    // the list stands on its new last row.
    Sql::executa(*db, "DELETE FROM ligacao");
    respostas.responde(0);
    w->Eliminar->click();
    EXPECT_EQ(conta("SELECT count(*) FROM ReqTrans"), 2);
    respostas.responde(1);
    w->Eliminar->click();
    EXPECT_EQ(conta("SELECT count(*) FROM ReqTrans WHERE Numero = '00002'"), 0);
    // The only commitment belonged to 00002, so an empty table proves that it was deleted along
    // with its requisition.
    EXPECT_EQ(conta("SELECT count(*) FROM movfor"), 0);
    ASSERT_EQ(w->DGridTable->rowCount(), 1);
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(lista(0, 0), "00001");
}
