#include "SalariosTeste.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "salaries/FechoFolhaSalarios.h"
#include "salaries/ui/WPROSAL.h"
#include "salaries/ui/WPROSAL1.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const QString R1 = QStringLiteral("01.01.01.010101.A");
const QString R2 = QStringLiteral("01.01.01.010102.A");

class WPROSALTeste : public SalariosTeste {
protected:
    void SetUp() override
    {
        SalariosTeste::SetUp();
        ConfControlo = "A";
        ConfExcedeDota = false;
        // 300.00 for R1 in CC1, plenty for R2.
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, centrocusto, data) VALUES "
                          "(?, 'I', 3000000, 'CC1', '2026-01-01'), (?, 'I', 100000000, 'CC1', '2026-01-01')",
                     {R1, R2});
    }
    void TearDown() override
    {
        w.reset();
        LigacaoLeitura::fecha();
        SalariosTeste::TearDown();
    }

    void abre()
    {
        w.reset(WPROSAL::abre());
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // "&Nova" dated in the open year.
    void nova()
    {
        w->nova->click();
        w->L_DATA->setConteudoAMD("2026-03-31");
    }

    // Double-clicks the grid's posting of that record.
    void adiciona(qint64 record)
    {
        const QAbstractItemModel* m = w->DBGrid1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 8).data().toLongLong() == record) {
                w->DBGrid1->setCurrentIndex(m->index(i, 0));
                emit w->DBGrid1->doubleClicked(m->index(i, 0));
                return;
            }
        ADD_FAILURE() << "sem o registo " << record;
    }

    QStringList linhas() const
    {
        QStringList r;
        for (int i = 0; i < w->LISTA1->model()->rowCount(); ++i)
            r << w->LISTA1->model()->index(i, 0).data().toString();
        return r;
    }

    // The states' table, read from the controls.
    QString activos() const
    {
        QString r;
        for (QWidget* c : std::initializer_list<QWidget*>{w->nova, w->pesca, w->Adicionar, w->remover, w->Encerrar,
                                                          w->Eliminar, w->Cancelar, w->saida, w->l_numero,
                                                          w->L_DATA, w->DBGrid1, w->LISTA1})
            r += c->isEnabled() ? u'1' : u'0';
        return r + (w->edicao() ? "+" : "-");
    }

    std::unique_ptr<WPROSAL> w;
};

} // namespace

// Each state enables what its table says; "&Pesquisar" keeps what it was when
// a closed sheet is reached from a new one; the edit flag is kept by "&Cancelar".
TEST_F(WPROSALTeste, Estados)
{
    linhaFolha("0000000005", euros("10"));
    abre();
    EXPECT_EQ(QApplication::focusWidget(), w->nova);
    EXPECT_EQ(activos(), "110000010100-");
    nova();
    EXPECT_EQ(activos(), "001110101111+");
    EXPECT_EQ(w->l_numero->text(), "0000000006");
    w->Cancelar->click();
    EXPECT_EQ(activos(), "110000010000+");
    nova();
    w->l_numero->setFocus();
    w->l_numero->setText("5");
    w->L_DATA->setFocus();
    EXPECT_EQ(w->l_numero->text(), "0000000005");
    EXPECT_EQ(w->estado(), WPROSAL::Estado::Fechada);
    EXPECT_EQ(activos(), "000001100111-");
    w->Cancelar->click();
    EXPECT_EQ(activos(), "110000010000-");
}

// Typed numbers are padded; a free one goes on as a new sheet. Lines are added
// by double-click as 36 characters with the total; the same posting twice and
// a budget refusal leave lines and total as they were; the budget counts only
// the lines on the posting's heading and cost centre.
TEST_F(WPROSALTeste, ConstroiAFolha)
{
    const qint64 a = lancamento("2026-03-01", euros("200"), R1, "CC1");
    const qint64 b = lancamento("2026-03-02", euros("1000"), R2, "CC1");
    const qint64 c = lancamento("2026-03-03", euros("150"), R1, "CC1");
    abre();
    RespostasDialogo r;
    nova();
    w->l_numero->setFocus();
    w->l_numero->setText("7");
    w->L_DATA->setFocus();
    EXPECT_EQ(w->l_numero->text(), "0000000007");
    EXPECT_EQ(w->estado(), WPROSAL::Estado::Nova);
    EXPECT_TRUE(w->edicao());

    adiciona(a);
    adiciona(b);
    ASSERT_EQ(linhas(), (QStringList{"01-03-2026" + QString(20, ' ') + "200,00",
                                     "02-03-2026" + QString(18, ' ') + "1.000,00"}));
    EXPECT_EQ(linhas().first().size(), 36);
    EXPECT_EQ(w->L_VALOR->valor(), euros("1200"));
    adiciona(a);
    // 200 + 150 on R1 and CC1 exceeds its 300.
    adiciona(c);
    EXPECT_EQ(r.textos(), (QStringList{"Registo já Contemplado ! ", "Excedeu o Orçamento. Impossível Continuar .",
                                       "Não existe cabimento para este valor ...! "}));
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_EQ(w->L_VALOR->valor(), euros("1200"));

    w->LISTA1->setCurrentIndex(w->LISTA1->model()->index(0, 0));
    emit w->LISTA1->doubleClicked(w->LISTA1->currentIndex());
    w->LISTA1->setCurrentIndex(w->LISTA1->model()->index(0, 0));
    w->remover->click();
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(w->L_VALOR->valor(), Montante());
    w->remover->click();
    EXPECT_EQ(r.textos().last(), "Não selecionou o registo ! ");
}

// Closing writes the sheet and empties the window; the pick list finds it in
// 55 characters, a pick list left with "&Cancelar" changes nothing, and the
// deletion returns the postings to pending.
TEST_F(WPROSALTeste, EncerraPesquisaEElimina)
{
    const qint64 a = lancamento("2026-03-01", euros("100"), R1, "CC1");
    const qint64 b = lancamento("2026-03-02", euros("50"), R2, "CC1");
    abre();
    nova();
    {
        RespostasDialogo r;
        w->Encerrar->click();
        EXPECT_EQ(r.textos(), QStringList{"Não existem movimentos a processar ! "});
    }
    adiciona(a);
    adiciona(b);
    {
        RespostasDialogo r;
        r.responde(0);
        w->Encerrar->click();
        EXPECT_EQ(r.titulos(), QStringList{"ENCERRAR FOLHA DE ORDENADOS 0000000001"});
        EXPECT_EQ(conta("SELECT count(*) FROM movfolha"), 0);
        r.responde(1);
        w->Encerrar->click();
    }
    EXPECT_EQ(w->estado(), WPROSAL::Estado::Vazia);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(conta("SELECT count(*) FROM movfolha WHERE numord = '0000000001' AND conta IN ('01.01.01.010101.A', "
                    "'01.01.01.010102.A') AND centrocusto = 'CC1' AND datafolha = '2026-03-31'"),
              2);
    EXPECT_EQ(conta("SELECT count(*) FROM movfor WHERE situacao = 'P' AND folhanum = '0000000001'"), 2);

    QStringList listadas;
    auto escolhe = [&listadas](QDialog& d) {
        auto& p = static_cast<WPROSAL1&>(d);
        for (int i = 0; i < p.LISTA->count(); ++i)
            listadas << p.LISTA->item(i)->text();
        p.LISTA->setCurrentRow(0);
        p.Selecionar_Click();
        return d.result();
    };
    {
        RespostasDialogo r;
        r.responde(escolhe);
        w->pesca->click();
    }
    EXPECT_EQ(listadas, QStringList{"0000000001" + QString(12, ' ') + "31-03-2026" + QString(5, ' ')
                                    + QString(12, ' ') + "150,00"});
    EXPECT_EQ(w->estado(), WPROSAL::Estado::Fechada);
    EXPECT_EQ(w->l_numero->text(), "0000000001");
    EXPECT_EQ(w->L_DATA->ConteudoAMD(), "2026-03-31");
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_EQ(w->L_VALOR->valor(), euros("150"));
    {
        RespostasDialogo r;
        r.responde(QDialog::Rejected);
        w->pesca->click();
    }
    EXPECT_EQ(w->l_numero->text(), "0000000001");
    EXPECT_EQ(linhas().size(), 2);
    {
        RespostasDialogo r;
        r.responde(1);
        w->Eliminar->click();
        EXPECT_EQ(r.titulos(), QStringList{"ELIMINAÇÃO DA FOLHA DE ORDENADOS 0000000001"});
    }
    EXPECT_EQ(w->estado(), WPROSAL::Estado::Vazia);
    EXPECT_EQ(conta("SELECT count(*) FROM movfolha"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM movfor WHERE situacao = 'A' AND folhanum = ''"), 2);
}

// A failed close is rolled back and shown; the window keeps its lines.
TEST_F(WPROSALTeste, FalhaAoEncerrarMantemAsLinhas)
{
    const qint64 a = lancamento("2026-03-01", euros("100"), R1, "CC1");
    abre();
    nova();
    adiciona(a);
    const FalhaForcada falha(*db, "BEFORE INSERT", "movfolha");
    RespostasDialogo r;
    r.responde(1);
    w->Encerrar->click();
    EXPECT_EQ(r.vistos(), 2);
    EXPECT_EQ(w->estado(), WPROSAL::Estado::Nova);
    EXPECT_EQ(linhas().size(), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM movfor WHERE situacao = 'A'"), 1);
}

// A posting closed meanwhile in another sheet at another station refuses the
// close with a message naming it; the window keeps its lines and total and
// stands on that line, and nothing is written.
TEST_F(WPROSALTeste, MovimentoTomadoNoutroPostoMantemAsLinhas)
{
    const qint64 a = lancamento("2026-03-01", euros("100"), R1, "CC1");
    const qint64 b = lancamento("2026-03-02", euros("50"), R2, "CC1");
    abre();
    nova();
    adiciona(a);
    adiciona(b);
    {
        Ligacao outra(caminhoBase());
        ASSERT_FALSE(FechoFolhaSalarios::encerra(outra.db(), "0000000009", "2026-03-31", {b}, "2026").recusa);
    }
    RespostasDialogo r;
    r.responde(1);
    w->Encerrar->click();
    ASSERT_EQ(r.vistos(), 2);
    EXPECT_TRUE(r.textos().last().contains("02-03-2026  01.01.01.010102.A  50,00  (folha 0000000009)"))
        << r.textos().last().toStdString();
    EXPECT_EQ(w->estado(), WPROSAL::Estado::Nova);
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_EQ(w->L_VALOR->valor(), euros("150"));
    EXPECT_EQ(w->l_numero->text(), "0000000001");
    EXPECT_EQ(w->LISTA1->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->LISTA1);
    EXPECT_EQ(conta("SELECT count(*) FROM movfolha"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM movfor WHERE situacao = 'A'"), 1);
}

// "&Selecionar" with nothing chosen says so and the list stays open.
TEST_F(WPROSALTeste, PesquisaSemEscolha)
{
    WPROSAL1 p(*db);
    EXPECT_EQ(p.LISTA->count(), 0);
    RespostasDialogo r;
    p.Selecionar_Click();
    EXPECT_EQ(r.textos(), QStringList{"Não selecionou a folha ! "});
    EXPECT_NE(p.result(), QDialog::Accepted);
}
