/*
 * Works the requisition window's commit button on a year database and checks what reaches movfor
 * and movreq. The fixture stores one requisition with one line, and a test opens the window on it,
 * queues an answer for the commitment dialog and then clicks Cativa. The answers must be queued
 * before the click, because the dialog runs inside it. An answer drives the real dialog's widgets
 * and returns its result; the test then compares the boxes shown, the commitment written, the mark
 * on the requisition and whether the button is still offered.
 */
#include "BaseTeste.h"
#include "JanelasTeste.h"
#include "RequisicoesTeste.h"
#include "RespostasDialogo.h"

#include "controls/Ecra.h"
#include "controls/Valor.h"
#include "controls/WPesqTabelas.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "requisitions/CativoRequisicao.h"
#include "requisitions/ui/WProcReq.h"
#include "requisitions/ui/WReq.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

using JanelasTeste::activa;
using namespace RequisicoesTeste;

namespace {

// The heading that SetUp enters with TIPOCONTA 'M'. The other one it enters, 01.01.01, is of type
// 'I' and is refused for a commitment.
const QString Rubrica = QStringLiteral("01.01.01.020101.A");
const QString Numero = QStringLiteral("0000000005");

// The stored requisition is worth 100.00 + 23.00 = 123.00, so it fits the budget of 1000 given by
// SetUp and exceeds the 100 that some cases set instead.
class CativarReq : public AnoCativos {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the database and holds the clock that data() reads.
        AnoCativos::SetUp();
        configura(*db, {{"controlo", "A"}, {"ReqPodeLancDatasAnt", 1}});
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais'), "
                          "('CC2', 'Obras')");
        // One heading of movement and one that is not, so the list and the refusal of 01.01.01 can
        // both be tested.
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Papel', 'M'), "
                          "('01.01.01', 'Aquisições', 'I')",
                     {Rubrica});
        orcamento(1000);
        requisicao(*db, {.numero = Numero, .data = data(), .fornecedor = "00000123"});
        // The default line, 1 x 100 at 23%, agrees with the default header of 10000 and 2300
        // cents.
        linha(*db, {.numero = Numero});
    }
    void TearDown() override
    {
        // The window goes while the database, the read connection and the held clock still exist;
        // left to the fixture's destructor, it would outlive them.
        w.reset();
        AnoCativos::TearDown();
    }

    // A function and not a constant, because the clock is held only from SetUp on. The year is
    // that of the database, whatever day the test runs.
    static QString data() { return QString::number(Relogio::hoje().year()) + "-03-14"; }
    void orcamento(int euros)
    {
        // Replaces the budget instead of adding to it: orcamento(100) after SetUp's 1000 leaves
        // 100, not 1100.
        Sql::executa(*db, "DELETE FROM movplano");
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, ?)",
                     {Rubrica, Montante::deUnidades(euros).paraBD(), data()});
    }

    // The window showing the stored requisition.
    void abre()
    {
        w.reset(WReq::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        activa(w.get());
        mostra();
    }
    void mostra()
    {
        // Setting the text moves no focus, so the handler that loads the requisition is called by
        // hand.
        w->Numero->setText(Numero);
        w->Numero_LostFocus();
    }

    // Answers the commitment dialog: works it and gives its result.
    void dialogo(std::function<void(WProcReq&)> accao)
    {
        // accao is captured by value because it runs after this method has returned. The result is
        // read after it, since the buttons it clicks decide that result. The cast is unchecked:
        // the next dialog to open must be the WProcReq.
        respostas->responde([accao](QDialog& d) {
            accao(static_cast<WProcReq&>(d));
            return d.result();
        });
    }
    // Answers it with the heading given and the preset cost centre.
    void continua(const QString& rubrica = Rubrica)
    {
        dialogo([rubrica](WProcReq& p) {
            p.L_CONTA->setText(rubrica);
            p.Observa->setText("Obras urgentes");
            p.Continuar->click();
        });
    }

    qint64 cativos() { return Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM movfor")); }
    QVariant marca() { return Sql::valor(*db, "SELECT geroutipo FROM movreq WHERE Numero = ?", {Numero}); }

    std::unique_ptr<RespostasDialogo> respostas = std::make_unique<RespostasDialogo>();
    std::unique_ptr<WReq> w;
};

} // namespace

TEST_F(CativarReq, VerbaCativadaEscreveALinhaEMarcaARequisicao)
{
    abre();
    ASSERT_FALSE(w->Cativa->isHidden());
    QStringList presets;
    dialogo([&](WProcReq& p) {
        // Read before anything is typed, so these are the values the dialog opened with.
        presets << p.l_ccusto->text() << (p.Cativa->isChecked() ? "marcada" : "limpa") << p.L_CONTA->text()
                << p.Observa->text();
        p.L_CONTA->setText("01.01.01.020101.a"); // the chart holds it in capitals
        // Longer than is kept: of the 80 characters, observa1 holds 50 and the rest does not run
        // over into observa2.
        p.Observa->setText(QString(80, u'o'));
        p.Continuar->click();
    });
    w->Cativa->click();
    EXPECT_EQ(presets, QStringList({"CC1", "marcada", "", ""}));
    EXPECT_EQ(respostas->vistos(), 1);

    QVariantList linha;
    Sql::percorre(*db,
                  "SELECT tipo, numero, fornecedor, data, datalanca, afecta, natureza, situacao, observa1, observa2, "
                  "utilizador, centrocusto, rubrica, valor FROM movfor",
                  {}, [&](const QSqlQuery& q) {
                      // Fourteen columns, as many as the SELECT names. A second movfor row would
                      // lengthen the list and fail the comparison, so this also proves there is
                      // one row.
                      for (int c = 0; c < 14; ++c)
                          linha << q.value(c);
                  });
    // Both dates are the requisition's, not today's, and the amount is the raw value of 123.00,
    // VAT included.
    EXPECT_EQ(linha, QVariantList({"RE", Numero, "00000123", data(), data(), "N", "R", "C", QString(50, u'o'), " ",
                                   "07", "CC1", Rubrica, qlonglong(Montante::deCentimos(12300).bruto())}));
    EXPECT_EQ(marca(), "RE");
    EXPECT_EQ(Sql::valor(*db, "SELECT gerounumero FROM movreq"), Numero);
    EXPECT_TRUE(w->Cativa->isHidden());
    EXPECT_EQ(w->Fechar->width(), Ecra::px(2655));
}

// Each case ends without a commitment and differs in the boxes shown and in whether the button
// stays. The mark is compared with its value just before the click.
TEST_F(CativarReq, NadaEscritoQuandoNaoSeCativa)
{
    struct Caso {
        const char* descricao;
        // Also queues the dialog's answer where the case reaches the dialog.
        std::function<void()> antes; // after the requisition is shown
        QStringList mensagens;       // the boxes, the dialog's title included
        bool botao;                  // "&Cativar" still offered
    } casos[] = {
        {"cativos desligados", [] { ConfCativos = false; },
         {"Impossível Cativar. Opção Protegida por Configuração."}, true},
        {"cancelado",
         [this] {
             dialogo([](WProcReq& p) {
                 p.L_CONTA->setText(Rubrica);
                 p.Command2->click();
                 EXPECT_EQ(p.Canc->text(), "1");
             });
         },
         {"Processamento de Requisições"}, true},
        {"caixa limpa",
         [this] {
             dialogo([](WProcReq& p) {
                 p.L_CONTA->setText(Rubrica);
                 p.Cativa->setChecked(false);
                 // Clearing the box disables the other fields and empties the cost centre, yet
                 // Continuar still closes the dialog.
                 for (QWidget* c : std::initializer_list<QWidget*>{p.l_ccusto, p.L_CONTA, p.Observa, p.Command1, p.UM})
                     EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
                 EXPECT_EQ(p.l_ccusto->text(), "");
                 EXPECT_EQ(p.L_DCCusto->text(), "");
                 p.Continuar->click();
             });
         },
         {"Processamento de Requisições"}, true},
        {"orçamento curto",
         [this] {
             // 123.00 against 100: the refusal comes after the dialog, and the button goes.
             orcamento(100);
             continua();
         },
         {"Processamento de Requisições", "Excedeu o Orçamento. Impossível Continuar .",
          "Não foi Possível Cativar a Verba!"},
         false},
        {"total zero", [this] { w->Total->setValor(Montante()); }, {"Não foi Possível Cativar a Verba!"}, false},
        {"eliminada noutro posto",
         [this] {
             // The row vanishes while the window still shows it, so the click must look at the
             // table again.
             Sql::executa(*db, "DELETE FROM movreq");
             continua();
         },
         {"Processamento de Requisições", "A Requisição Pretendida Não existe no Ficheiro !"}, true},
        {"cativada noutro posto",
         [this] {
             Sql::executa(*db, "UPDATE movreq SET geroutipo = 'RE', gerounumero = Numero");
             continua();
         },
         {"Processamento de Requisições", "Já existe cativo para esta requisição!"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Cases delete or mark the row, cut the budget or turn commitments off, so all of it is
        // put back before the next one.
        Sql::executa(*db, "DELETE FROM movreq");
        requisicao(*db, {.numero = Numero, .data = data(), .fornecedor = "00000123"});
        orcamento(1000);
        ConfCativos = true;
        // A fresh record of boxes for each case.
        respostas.reset();
        // Built once the old one is destroyed; a plain assignment would have both alive for a
        // moment.
        respostas = std::make_unique<RespostasDialogo>();
        abre();
        c.antes();
        // Taken after antes(), since one case sets the mark itself.
        const QVariant antes = marca();
        w->Cativa->click();
        EXPECT_EQ(respostas->textos(), c.mensagens);
        EXPECT_EQ(cativos(), 0);
        EXPECT_EQ(marca(), antes);
        EXPECT_EQ(!w->Cativa->isHidden(), c.botao);
        EXPECT_EQ(w->Fechar->width(), Ecra::px(c.botao ? 1335 : 2655));
    }
    // Refused by the budget, the requisition offers it again once loaded again.
    Sql::executa(*db, "UPDATE movreq SET geroutipo = NULL, gerounumero = NULL");
    // The last case left the row marked, so the mark was cleared first; then 123.00 is refused
    // again by a budget of 100.
    orcamento(100);
    mostra();
    continua();
    w->Cativa->click();
    EXPECT_TRUE(w->Cativa->isHidden());
    mostra();
    EXPECT_FALSE(w->Cativa->isHidden());
}

// A single answer walks the dialog through four refusals, each leaving it open, to a final
// acceptance. The order matters: a missing heading is reported first, then the cost centre, then
// the kind of heading.
TEST_F(CativarReq, DialogoVerificaOsCodigosAoSairEAoContinuar)
{
    ActivaBaseUtilizador = "1";
    BasePlanoUtilizador = "01.01.";
    abre();
    w->TCCusto = "zz9"; // a supplier's cost centre gone from the table
    respostas->responde([&](QDialog& d) {
        auto& p = static_cast<WProcReq&>(d);
        // Shown and activated here because hasFocus() needs an active window.
        d.show();
        activa(&d);
        EXPECT_TRUE(p.Cativa->hasFocus());
        // No heading: said, and entering the heading offers the user's prefix.
        p.Continuar->click();
        QApplication::processEvents();
        EXPECT_TRUE(p.L_CONTA->hasFocus());
        EXPECT_EQ(p.L_CONTA->text(), "01.01.");
        // The preset cost centre is judged: not in the table, it goes.
        p.L_CONTA->setText("01.01.01");
        // 01.01.01 is not a movement heading either, but the cost centre is judged first.
        p.Continuar->click();
        EXPECT_EQ(p.l_ccusto->text(), "");
        EXPECT_TRUE(p.l_ccusto->hasFocus());
        p.Continuar->click();
        // Typed in lower case, upper-cased and described on leaving; the
        // heading field entered again takes the prefix in place of its code.
        QTest::keyClicks(p.l_ccusto, "cc2");
        // Return moves on to the heading, whose 01.01.01 becomes 01.01. again; typing 01 completes
        // the same code.
        QTest::keyClick(p.l_ccusto, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(p.l_ccusto->text(), "CC2");
        EXPECT_EQ(p.L_DCCusto->text(), "Obras");
        EXPECT_EQ(p.L_CONTA->text(), "01.01.");
        QTest::keyClicks(p.L_CONTA, "01");
        // A heading of no movement is refused and kept.
        p.Continuar->click();
        EXPECT_EQ(p.L_CONTA->text(), "01.01.01");
        EXPECT_TRUE(p.L_CONTA->hasFocus());
        p.L_CONTA->setText(Rubrica);
        p.Continuar->click();
        EXPECT_EQ(p.L_TITULO->text(), "Papel");
        return d.result();
    });
    w->Cativa->click();
    // The first text is the dialog's own title, so it is skipped.
    EXPECT_EQ(respostas->textos().mid(1),
              QStringList({"Tem que escolher uma Rúbrica", CativoRequisicao::CentroInexistente,
                           "Tem que Preencher o Centro de Custo", CativoRequisicao::RubricaSemMovimento}));
    EXPECT_EQ(Sql::valor(*db, "SELECT centrocusto FROM movfor"), "CC2");
    EXPECT_TRUE(w->Cativa->isHidden());
}

TEST_F(CativarReq, ListasDoDialogo)
{
    abre();
    // Starts at -1 to tell a list that never opened from an empty one.
    int rubricas = -1;
    // The list opens from inside this answer, so its own answer is queued here, just before the
    // click that opens it.
    respostas->responde([&](QDialog& d) {
        auto& p = static_cast<WProcReq&>(d);
        d.show();
        activa(&d);
        // Movement headings only; the chosen one and its title, then the
        // observation.
        respostas->responde([&](QDialog& lista) {
            auto& l = static_cast<WPesqTabelas&>(lista);
            // The chart has two headings; one row means the type 'I' one was left out.
            rubricas = l.Lista->model()->rowCount();
            l.Lista->setCurrentIndex(l.Lista->model()->index(0, 0));
            l.escolhe();
            return lista.result();
        });
        p.UM->click();
        EXPECT_EQ(p.L_CONTA->text(), Rubrica);
        EXPECT_EQ(p.L_TITULO->text(), "Papel");
        EXPECT_TRUE(p.Observa->hasFocus());
        // A cancelled list empties the code and its description.
        p.Command1->click();
        EXPECT_EQ(p.l_ccusto->text(), "");
        EXPECT_EQ(p.L_DCCusto->text(), "");
        EXPECT_TRUE(p.L_CONTA->hasFocus());
        p.Command2->click();
        return d.result();
    });
    w->Cativa->click();
    EXPECT_EQ(rubricas, 1);
    EXPECT_EQ(cativos(), 0);
}
