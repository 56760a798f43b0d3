/*
 * Drives the configuration window against a real year database and checks three places at once:
 * what the boxes show, what the configura table holds, and the Conf globals used by the rest of
 * the program. The usual path is to open the window, call Alterar to unlock it, change the boxes,
 * then Registar to save or Cancelar to read the stored values again. A save writes the record and
 * a History line together and then renews the globals, so a refused one must leave all three as
 * they were. The window also has to notice a record changed by another window since it was read.
 */
#include "BaseTeste.h"
#include "ColaTexto.h"
#include "RespostasDialogo.h"

#include "controls/Inteiro.h"
#include "controls/SelOpta.h"
#include "controls/Valor.h"
#include "core/Configuracao.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "shell/WCONFIGURA.h"

#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

// Each test begins with a new 2026 database, a signed-on user and known number symbols. The
// symbols are globals that a run of AcertaDefinicoesRegionais can change, so they are set again
// each time.
class Configura : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "SUPERVISOR");
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
    }
    // Hands the window to the caller, who owns it through the unique_ptr. The check is EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value; a null
    // window is therefore still returned.
    std::unique_ptr<WCONFIGURA> abre()
    {
        std::unique_ptr<WCONFIGURA> w(WCONFIGURA::abre());
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A table name cannot be bound as a parameter, so it is joined into the text. Pass only names
    // written in the tests.
    qint64 contagem(const char* tabela)
    {
        return Sql::inteiro(Sql::valor(*db, QString("SELECT COUNT(*) FROM %1").arg(tabela)));
    }
    // Reads the oldest record by rowid. If there were several, later ones would not be seen.
    QVariant campo(const char* nome)
    {
        return Sql::valor(*db, QString("SELECT %1 FROM configura ORDER BY rowid LIMIT 1").arg(nome));
    }

    // Points to the connection returned by criaBaseAno and is not deleted here.
    QSqlDatabase* db = nullptr;
};

} // namespace

TEST_F(Configura, TabelaVaziaGanhaORegistoDeUmAnoSemConfiguracao)
{
    auto w = abre();
    // Merely opening the window on an empty table stores the record. That is not a change by the
    // user, so no History line goes with it.
    EXPECT_EQ(contagem("configura"), 1);
    EXPECT_EQ(contagem("History"), 0);
    EXPECT_EQ(w->l_controlo->Combo1->currentText(), "Anual");
    EXPECT_EQ(w->L_ArrTlin->Combo1->currentText(), "0 Casas Dec");
    EXPECT_EQ(w->eselTipoCalcIva->Combo1->currentText(), "À linha de Req.");
    EXPECT_FALSE(w->l_excededota->isChecked());
    EXPECT_EQ(w->eintNumCasasQty->Valor(), 0);
    EXPECT_TRUE(w->l_titulo->isReadOnly());
    EXPECT_FALSE(w->cmdRegistar->isEnabled());

    // Saving it unchanged keeps the yearly control.
    ConfControlo = "M";
    // The global was just set to "M" while the box shows yearly. Ending with "A" in both table and
    // global proves that the save takes its value from the box.
    w->Alterar();
    EXPECT_FALSE(w->l_titulo->isReadOnly());
    EXPECT_FALSE(w->cmdSaida->isEnabled());
    ASSERT_TRUE(w->Registar());
    EXPECT_EQ(Sql::texto(campo("controlo")), "A");
    EXPECT_EQ(ConfControlo, "A");
    EXPECT_EQ(Sql::inteiro(campo("arrviva")), 0);
    EXPECT_EQ(Sql::inteiro(campo("ReqPodeLancDatasAnt")), 0);
    EXPECT_EQ(contagem("History"), 1);
}

TEST_F(Configura, GravarEscreveUmaLinhaDeAuditoriaEPoeOsValoresEmVigor)
{
    // Awkward stored values: a small letter as key, a rounding with no matching entry, and a label
    // made of blanks.
    Sql::executa(*db, "INSERT INTO configura (titulo, controlo, arrviva, DescCap, linha) VALUES ('Velho', 'm', 4, '   ', 7)");
    ConfDescCap = "x";
    auto w = abre();
    EXPECT_EQ(w->l_controlo->Combo1->currentText(), "Mensal"); // key compared without case
    EXPECT_EQ(w->L_ArrVIva->Combo1->currentText(), "0 Casas Dec"); // no entry 4
    EXPECT_EQ(w->txtDescCap->text(), "   ");
    EXPECT_EQ(w->L_LINHA->Valor(), 7);

    w->Alterar();
    w->l_titulo->setText("Câmara Municipal");
    w->l_excededota->setChecked(true);
    w->chkReqTransPodeLancDatasAnt->setChecked(true);
    // setChave selects by the stored key, not by the text shown, so the table is expected to
    // receive "T" itself.
    w->l_controlo->setChave("T");
    w->L_ArrTotal->setChave("3");
    w->eintNumCasasQty->setValor(3);
    // Has one decimal more than is kept: 200.482 is stored as 200.48.
    w->ConvEuro->setValor(*Montante::deTexto("200.482"));
    w->txtDescDiv->setText("  Divisão ");
    w->txtSMTPServer->setText("smtp.exemplo.pt");
    ASSERT_TRUE(w->Registar());

    EXPECT_EQ(Sql::texto(campo("titulo")), "Câmara Municipal");
    EXPECT_EQ(Sql::texto(campo("controlo")), "T");
    // The stored 4 had no entry, so the box fell back to 0, and saving writes what the box shows.
    EXPECT_EQ(Sql::inteiro(campo("arrviva")), 0);
    EXPECT_EQ(Sql::inteiro(campo("arrtotal")), 3);
    EXPECT_EQ(Sql::inteiro(campo("NumCasasQty")), 3);
    EXPECT_EQ(Sql::inteiro(campo("ReqTransPodeLancDatasAnt")), 1);
    EXPECT_TRUE(Sql::sim(campo("EXCEDEDOTA")));
    EXPECT_EQ(Sql::montante(campo("ConvEuro")), *Montante::deTexto("200.48"));
    // The blank before the bar belongs to the stored text.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT Observa || '|' || Accao FROM History")),
              "Alterar Configuração |Alteração");
    EXPECT_EQ(contagem("History"), 1);

    // In force without a new sign-on.
    EXPECT_EQ(ConfTitulo, "Câmara Municipal");
    EXPECT_EQ(ConfControlo, "T");
    EXPECT_TRUE(ConfExcedeDota);
    // The label is only blanks, so the global takes its default. The division label above loses
    // its outer blanks in the same step.
    EXPECT_EQ(ConfDescCap, "Cap");
    EXPECT_EQ(ConfDescDiv, "Divisão");
    EXPECT_EQ(ConfSMTPServer, "smtp.exemplo.pt");
    EXPECT_TRUE(w->l_titulo->isReadOnly());
    EXPECT_TRUE(w->cmdAlterar->isEnabled());
}

TEST_F(Configura, GravacaoFalhadaNaoDeixaNadaEFicaEmEdicao)
{
    RespostasDialogo respostas;
    auto w = abre();
    // Dropped after the window is open, so reading works and only the History line of the save
    // fails. The new title must then be undone with it.
    administra("DROP TABLE History");
    ConfTitulo = "Antes";
    w->Alterar();
    w->l_titulo->setText("Depois");
    EXPECT_FALSE(w->Registar());
    EXPECT_EQ(respostas.vistos(), 1);
    EXPECT_NE(Sql::texto(campo("titulo")), "Depois");
    EXPECT_EQ(ConfTitulo, "Antes");
    // The window stays unlocked with the typed text, so the user can try again without writing it
    // twice.
    EXPECT_FALSE(w->l_titulo->isReadOnly());
    EXPECT_EQ(w->l_titulo->text(), "Depois");

    w->Cancelar();
    EXPECT_EQ(w->l_titulo->text(), Sql::texto(campo("titulo")));
    EXPECT_TRUE(w->l_titulo->isReadOnly());
}

TEST_F(Configura, CancelarMostraOsValoresGuardados)
{
    // The values differ from the defaults of a new record, so a Cancelar that only cleared the
    // boxes would be caught.
    Sql::executa(*db, "INSERT INTO configura (controlo, arrtlin, NumCasasPUnit, ReqPodeLancDatasAnt, CATIVOS) "
                      "VALUES ('S', 2, 5, 1, 1)");
    auto w = abre();
    w->Alterar();
    w->l_controlo->setChave("M");
    w->L_ArrTlin->setChave("0");
    w->eintNumCasasPunit->setValor(9);
    w->chkReqPodeLancDatasAnt->setChecked(false);
    w->l_cativos->setChecked(false);
    w->Cancelar();
    EXPECT_EQ(w->l_controlo->Chave(), "S");
    EXPECT_EQ(w->L_ArrTlin->Chave(), "2");
    EXPECT_EQ(w->eintNumCasasPunit->Valor(), 5);
    EXPECT_TRUE(w->chkReqPodeLancDatasAnt->isChecked());
    EXPECT_TRUE(w->l_cativos->isChecked());
    EXPECT_EQ(contagem("History"), 0);
}

TEST_F(Configura, EntidadeComTresAlgarismos)
{
    auto w = abre();
    w->show();
    QApplication::setActiveWindow(w.get());
    // The padding happens when the box loses the focus, and focus changes only work as for a user
    // in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Alterar();
    for (const auto& [escrito, esperado] : {std::pair{"7", "007"}, {"", "000"}, {"123", "123"}}) {
        w->Entidade->setFocus();
        w->Entidade->setText(escrito);
        // Moving to another box is what triggers the padding: "7" becomes "007" and an empty box
        // "000".
        w->TContrib->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(w->Entidade->text(), esperado) << escrito;
    }
}

TEST_F(Configura, LeituraDeUmCampoEDosRotulos)
{
    // The table is still empty here, and a missing record is reported as an error rather than as
    // an empty value.
    EXPECT_THROW(LeConfigura("NumCasasQty"), ErroBD);
    Sql::executa(*db, "INSERT INTO configura (NumCasasQty, DescCap, SMTPLogin) VALUES (3, '  Capítulo ', ' eu ')");
    Sql::executa(*db, "INSERT INTO configura (NumCasasQty) VALUES (5)");
    // Two records exist by now; the first one counts, so the answer is 3 and not 5.
    EXPECT_EQ(LeConfigura("NumCasasQty").toInt(), 3);
    EXPECT_EQ(LeConfigura("numcasasqty").toInt(), 3);
    EXPECT_THROW(LeConfigura("NaoExiste"), ErroBD);

    CarregaConfigura();
    EXPECT_EQ(ConfDescCap, "Capítulo");
    EXPECT_EQ(ConfDescAlinea, "Ali");
    // Labels are trimmed but the mail login is kept exactly, as blanks may be part of it.
    EXPECT_EQ(ConfSMTPLogin, " eu ");

    // Without a database the labels take their defaults and the mail
    // settings stay.
    BaseDados = "naoexiste.db";
    CarregaConfigura();
    EXPECT_EQ(ConfDescCap, "Cap");
    EXPECT_EQ(ConfSMTPLogin, " eu ");
}

// A note keeps what was pasted and typed as the box shows it.
TEST_F(Configura, NotaGuardadaComoSeVe)
{
    auto w = abre();
    w->Alterar();
    w->txtDescPagRosto->clear();
    // The helper returns the text expected from the box, which is compared with the column after
    // saving.
    const QString escrito = escreveEColaNaCaixa(w->txtDescPagRosto);
    ASSERT_TRUE(w->Registar());
    EXPECT_EQ(Sql::texto(campo("DescPagRosto")), escrito);
}

TEST_F(Configura, DuasJanelasASegundaGravacaoERecusadaSemDesfazerAPrimeira)
{
    RespostasDialogo respostas;
    // Both windows read the same record before either saves, which is what makes the later save of
    // the first one out of date.
    auto a = abre();
    auto b = abre();
    a->Alterar();
    b->Alterar();
    b->l_titulo->setText("Gravado no outro posto");
    b->l_cativos->setChecked(true);
    ASSERT_TRUE(b->Registar());

    a->l_titulo->setText("Escrito aqui");
    // Without the comparison with the record as read, this save would put the old CATIVOS value
    // back over the one the other window has just stored.
    EXPECT_FALSE(a->Registar());
    EXPECT_EQ(respostas.textos(), QStringList{"Ficheiro bloqueado por outro utilizador\n"
                                              "O registo foi alterado noutro posto depois de lido."});
    EXPECT_EQ(Sql::texto(campo("titulo")), "Gravado no outro posto");
    EXPECT_TRUE(Sql::sim(campo("CATIVOS")));
    // Only the accepted save left a line; the refused one must not be recorded.
    EXPECT_EQ(contagem("History"), 1);
    EXPECT_EQ(ConfTitulo, "Gravado no outro posto");
    // What was typed stays, still editable.
    EXPECT_EQ(a->l_titulo->text(), "Escrito aqui");
    EXPECT_FALSE(a->l_titulo->isReadOnly());

    // Read again, the change goes through over the other one.
    a->Cancelar();
    // Cancelar reads the record again, which also renews what the next save is compared with. That
    // is why the same change is accepted afterwards.
    EXPECT_EQ(a->l_titulo->text(), "Gravado no outro posto");
    EXPECT_TRUE(a->l_cativos->isChecked());
    a->Alterar();
    a->l_titulo->setText("Escrito aqui");
    ASSERT_TRUE(a->Registar());
    EXPECT_EQ(Sql::texto(campo("titulo")), "Escrito aqui");
    EXPECT_TRUE(Sql::sim(campo("CATIVOS")));
    EXPECT_EQ(contagem("History"), 2);

    // Alterar starts from what is stored now.
    b->Alterar();
    // This window last held its own title. Showing the other one proves that Alterar reads the
    // table again instead of unlocking old values.
    EXPECT_EQ(b->l_titulo->text(), "Escrito aqui");
}

TEST_F(Configura, TextoMaiorQueOCampoERecusadoAoRegistar)
{
    RespostasDialogo respostas;
    auto w = abre();
    const QString antes = Sql::texto(campo("DescCap"));
    w->Alterar();
    w->txtDescCap->setText(QString(1000, u'c'));
    w->txtDescRodapeRosto->setPlainText(QString(300, u'r'));
    EXPECT_FALSE(w->Registar());
    // Two boxes are too long but a single message appears, as the save stops at the first refusal.
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_TRUE(respostas.textos().first().startsWith("O campo é demasiado pequeno")) << respostas.textos().first().toStdString();
    EXPECT_EQ(Sql::texto(campo("DescCap")), antes);
    EXPECT_EQ(contagem("History"), 0);
    // The text is neither cut nor cleared, so the user can shorten it.
    EXPECT_EQ(w->txtDescCap->text().size(), 1000);
    // The window turns to the tab of the refused box, which the user might not be looking at.
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);

    w->txtDescCap->setText(QString(20, u'c'));
    EXPECT_FALSE(w->Registar()); // the footer still is too long
    w->txtDescRodapeRosto->setPlainText(QString(250, u'r'));
    w->l_contribuinte->setText(QString(1000, u'9')); // a field without a size
    // The footer now has 250 characters and passes, where 300 did not. The 1000 digits pass too,
    // because that column declares no size to check against.
    ASSERT_TRUE(w->Registar());
    EXPECT_EQ(Sql::texto(campo("DescCap")), QString(20, u'c'));
    EXPECT_EQ(Sql::texto(campo("contribuinte")).size(), 1000);
}

TEST_F(Configura, AberturaDizPorqueNaoPodeLerABaseDeDados)
{
    RespostasDialogo respostas;
    administra("DROP TABLE configura");
    // Without its table the window is not created: abre shows the reason and returns null, so
    // callers have to test the result.
    EXPECT_EQ(WCONFIGURA::abre(), nullptr);
    EXPECT_EQ(respostas.textos(),
              QStringList{"Base de Dados desactualizada\nEste ano, feito por uma versão anterior do programa, não tem "
                          "a tabela configura. Actualize o ano em Utilitários › Actualização da Base de Dados (num "
                          "ano no servidor, o administrador)."});

    BaseDados = "naoexiste.db";
    EXPECT_EQ(WCONFIGURA::abre(), nullptr);
    ASSERT_EQ(respostas.vistos(), 2);
    // The exact text is left open here; it only must not be the message for an empty result, which
    // would hide the real cause.
    EXPECT_NE(respostas.textos().last(), "Nenhum registo actual.");
}

TEST_F(Configura, CamposBloqueadosParecemSoDeLeitura)
{
    auto w = abre();
    const QPalette geral = QApplication::palette(w->l_titulo);
    // If the theme gave both the same colour, the comparisons below would prove nothing, so the
    // test stops here.
    ASSERT_NE(geral.color(QPalette::Base), geral.color(QPalette::Window));
    for (QWidget* c : std::initializer_list<QWidget*>{w->l_titulo, w->txtDescCap, w->txtDescPagRosto, w->txtSMTPFrom}) {
        // Reading the property by name serves both QLineEdit and QPlainTextEdit, which share no
        // class that declares it. The boxes are locked but stay enabled, so their text can still
        // be selected and copied.
        EXPECT_TRUE(c->property("readOnly").toBool()) << c->objectName().toStdString();
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_EQ(c->palette().color(QPalette::Base), geral.color(QPalette::Window)) << c->objectName().toStdString();
    }
    w->Alterar();
    for (QWidget* c : std::initializer_list<QWidget*>{w->l_titulo, w->txtDescCap, w->txtDescPagRosto, w->txtSMTPFrom}) {
        EXPECT_FALSE(c->property("readOnly").toBool()) << c->objectName().toStdString();
        EXPECT_EQ(c->palette().color(QPalette::Base), geral.color(QPalette::Base)) << c->objectName().toStdString();
    }
    w->Cancelar();
    EXPECT_EQ(w->l_titulo->palette().color(QPalette::Base), geral.color(QPalette::Window));
}
