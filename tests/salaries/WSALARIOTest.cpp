#include "DiaCorrente.h"
#include "SalariosTeste.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "controls/AvisosCampo.h"
#include "salaries/ui/WSALARIO.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

class WSALARIOTeste : public SalariosTeste {
protected:
    void TearDown() override
    {
        w.reset();
        ActivaBaseUtilizador.clear();
        BasePlanoUtilizador.clear();
        SalariosTeste::TearDown();
    }

    void abre()
    {
        w.reset(WSALARIO::abre());
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Types into the field and leaves it for the value; the messages and
    // focus moves that follow have run when it returns.
    void sai(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        campo->setText(texto);
        w->l_observa->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20 && AvisosCampo::pendentes(); ++i)
            QApplication::processEvents();
    }

    QStringList grelha(int linha) const
    {
        QStringList r;
        const QAbstractItemModel* m = w->DBGrid1->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (!w->DBGrid1->isColumnHidden(c))
                r << m->index(linha, c).data().toString();
        return r;
    }

    // Which controls are enabled, in the order of the modes' table.
    QString activos() const
    {
        QString r;
        for (QWidget* c : std::initializer_list<QWidget*>{w->DBGrid1, w->novo, w->eliminar, w->saida, w->registar,
                                                          w->cancelar, w->UM, w->DOIS, w->L_DATA, w->L_CONTA,
                                                          w->L_CCUSTO, w->L_VALOR, w->l_observa, w->L_TITULO,
                                                          w->L_DCCUSTO})
            r += c->isEnabled() ? u'1' : u'0';
        return r;
    }

    std::unique_ptr<WSALARIO> w;
};

} // namespace

// The two modes as their table gives them.
TEST_F(WSALARIOTeste, Modos)
{
    abre();
    EXPECT_EQ(activos(), "111100000000000");
    w->novo->click();
    EXPECT_EQ(w->modo(), WSALARIO::Modo::Entrada);
    EXPECT_EQ(activos(), "000011111111100");
    w->cancelar->click();
    EXPECT_EQ(activos(), "111100000000000");
}

// A posting entered through the window: the heading typed in lower case
// and the cost centre checked on leaving, then listed in date order as "A"
// with its audit row.
TEST_F(WSALARIOTeste, RegistaUmMovimento)
{
    lancamento("2026-04-01", euros("10"));
    abre();
    RespostasDialogo r;
    const QDate antes = QDate::currentDate();
    w->novo->click();
    EXPECT_THAT(w->L_DATA->ConteudoAMD(), diaDesde(antes, "yyyy-MM-dd"));
    w->L_DATA->setConteudoAMD("2026-03-15");
    sai(w->L_CONTA, "01.01.01.010101.a");
    EXPECT_EQ(w->L_CONTA->text(), "01.01.01.010101.A");
    EXPECT_EQ(w->L_TITULO->text(), "Vencimentos");
    sai(w->L_CCUSTO, "cc2");
    EXPECT_EQ(w->L_CCUSTO->text(), "CC2");
    EXPECT_EQ(w->L_DCCUSTO->text(), "Delegação");
    w->L_VALOR->setValor(euros("1250.5"));
    w->l_observa->setText("Março");
    w->registar->click();
    EXPECT_EQ(r.vistos(), 0);
    EXPECT_EQ(w->modo(), WSALARIO::Modo::Consulta);
    EXPECT_EQ(grelha(0), (QStringList{"15-mar-2026", "01.01.01.010101.A", "CC2", "1.250,50", "A", "", ""}));
    EXPECT_EQ(grelha(1).first(), "01-abr-2026");
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(w->l_observa->text(), "Março");
    EXPECT_EQ(conta("SELECT count(*) FROM History WHERE Observa = 'criar Mov.Salários' AND Accao = 'Criação'"), 1);
}

// The leave checks with this window's messages: an unknown heading is
// emptied, one not of movement stays, an unknown cost centre stays in
// capitals; a refusal of "&Registar" stores nothing and keeps entry mode.
TEST_F(WSALARIOTeste, RecusasDosCodigos)
{
    abre();
    RespostasDialogo r;
    w->novo->click();
    sai(w->L_CONTA, "09.09");
    EXPECT_EQ(w->L_CONTA->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->L_CONTA);
    sai(w->L_CONTA, "01.01");
    EXPECT_EQ(w->L_CONTA->text(), "01.01");
    sai(w->L_CONTA, "01.01.01.010101.A");
    sai(w->L_CCUSTO, "zz");
    EXPECT_EQ(w->L_CCUSTO->text(), "ZZ");
    EXPECT_EQ(QApplication::focusWidget(), w->L_CCUSTO);
    EXPECT_EQ(r.textos(), (QStringList{"Conta não encontrada no plano ! ",
                                       "So pode introduzir o orçamento em contas de movimento ! ",
                                       "Codigo não encontrado na tabela ! "}));

    // Typed and registered without leaving the field: looked up again.
    w->L_DATA->setConteudoAMD("2026-03-15");
    w->L_CCUSTO->setText("CC1");
    w->L_VALOR->setValor(euros("5"));
    w->L_CONTA->setText("09.09");
    w->registar->click();
    EXPECT_EQ(r.textos().last(), "Conta não encontrada no plano ! ");
    EXPECT_EQ(w->L_CONTA->text(), "");
    EXPECT_EQ(w->modo(), WSALARIO::Modo::Entrada);
    EXPECT_EQ(conta("SELECT count(*) FROM movfor"), 0);
}

// Nothing to delete; a closed posting refused without a question; the
// question declined deletes nothing; confirmed, the posting goes.
TEST_F(WSALARIOTeste, Eliminacao)
{
    abre();
    {
        RespostasDialogo r;
        w->eliminar->click();
        EXPECT_EQ(r.textos(), QStringList{"Não foi selecionado qualquer registo!"});
    }
    lancamento("2026-03-01", euros("10"), "01.01.01.010101.A", "CC1", "P");
    lancamento("2026-03-02", euros("20"));
    abre();
    {
        RespostasDialogo r;
        w->eliminar->click();
        EXPECT_EQ(r.textos(), QStringList{" Movimento já processado não pode eliminar ! "});
    }
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 0));
    {
        RespostasDialogo r;
        r.responde(0);
        w->eliminar->click();
        r.responde(1);
        w->eliminar->click();
        EXPECT_EQ(r.titulos(), (QStringList{"ELIMINAÇÃO", "ELIMINAÇÃO"}));
    }
    EXPECT_EQ(conta("SELECT count(*) FROM movfor"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM History"), 1);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 1);
}

// With the user's heading prefix on, "&Novo" puts it in the heading and
// entering the field leaves the caret after it; without, the text is
// selected.
TEST_F(WSALARIOTeste, PrefixoDaRubrica)
{
    for (const bool activo : {true, false}) {
        SCOPED_TRACE(activo);
        ActivaBaseUtilizador = activo ? "1" : "0";
        BasePlanoUtilizador = "01.01.";
        abre();
        w->novo->click();
        EXPECT_EQ(w->L_CONTA->text(), activo ? "01.01." : "");
        w->L_CONTA->setText("01.01.");
        w->L_CONTA->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(w->L_CONTA->hasSelectedText(), !activo);
        EXPECT_EQ(w->L_CONTA->cursorPosition(), 6);
        w.reset();
    }
}

// The amount reads as every other amount of the program: on opening, on a
// new posting, and while the window is left for another with the amount
// being typed; only the field being edited shows its edit text.
TEST_F(WSALARIOTeste, ValorNoFormatoDoPrograma)
{
    abre();
    EXPECT_EQ(w->L_VALOR->Text1->text(), "0,00");
    w->novo->click();
    EXPECT_EQ(w->L_VALOR->Text1->text(), "0,00");
    w->L_VALOR->Text1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->L_VALOR->Text1->text(), "0.00");
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QApplication::processEvents();
    EXPECT_EQ(w->L_VALOR->Text1->text(), "0,00");
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    EXPECT_TRUE(w->L_VALOR->Text1->hasFocus());
    EXPECT_EQ(w->L_VALOR->Text1->text(), "0.00");
}
