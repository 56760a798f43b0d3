// The transfer dialog: its code fields, its refusals and a transfer that
// leaves the dialog ready for the next.
#include "BaseOrcamento.h"
#include "RespostasDialogo.h"
#include "TextosColuna.h"

#include "budget/ui/WTransfere.h"
#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "core/MainMod.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Each test gets a fresh dialog over a budget with a single movement, 1000 on the origin heading.
// The window must be shown and active before the test body runs, because both the typing helper
// and the focus checks rely on the application's focus widget.
class JanelaTransferencia : public BaseOrcamento {
protected:
    void SetUp() override
    {
        BaseOrcamento::SetUp();
        // This row is why the counts below start at 1 and why the rows of a transfer are read with
        // record > 1.
        movimento(Rubrica, "I", M("1000"), "C1   ");
        w = WTransfere::abre();
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base fixture takes down the data it was opened on.
        w.reset();
        BaseOrcamento::TearDown();
    }
    static void assenta()
    {
        // Handling one event may queue another, as a focus change does, so a single pass might
        // leave work pending.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
    void escreve(QWidget* campo, const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        // Keys go to whatever holds the focus after setFocus, so a control that hands it to an
        // inner editor is typed into correctly.
        QWidget* alvo = QApplication::focusWidget();
        ASSERT_TRUE(alvo);
        // Selecting first makes the typed text replace what a refused entry left behind, such as
        // "01.01.01" below.
        if (auto* l = qobject_cast<QLineEdit*>(alvo))
            l->selectAll();
        QTest::keyClicks(alvo, texto);
        QTest::keyClick(alvo, Qt::Key_Return);
        assenta();
    }

    RespostasDialogo respostas;
    std::unique_ptr<WTransfere> w;
};

} // namespace

TEST_F(JanelaTransferencia, CamposDeCodigoAoSair)
{
    EXPECT_EQ(w->windowTitle(), "Transferência de Verbas entre Rúbricas");
    EXPECT_EQ(QApplication::focusWidget(), w->ContaOri);
    // Esc on the first field neither moves nor closes.
    QTest::keyClick(w->ContaOri, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->ContaOri);

    escreve(w->ContaOri, "99.99");
    EXPECT_EQ(respostas.textos(), QStringList{"Rúbrica Inexistente !"});
    EXPECT_EQ(w->ContaOri->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->ContaOri);
    // Unlike the unknown code, which is wiped, a heading that exists but takes no movements keeps
    // its text for correction.
    escreve(w->ContaOri, "01.01.01");
    EXPECT_EQ(respostas.textos().last(), "Só pode utilizar Contas de Movimento !");
    EXPECT_EQ(w->ContaOri->text(), "01.01.01");
    EXPECT_EQ(QApplication::focusWidget(), w->ContaOri);
    escreve(w->ContaOri, "01.01.01.010101.a");
    EXPECT_EQ(w->DContaOri->text(), "Material de escritório");
    EXPECT_EQ(QApplication::focusWidget(), w->CCustoOri);

    escreve(w->CCustoOri, "c9");
    EXPECT_EQ(respostas.textos().last(), "Centro de Custo Inexistente !");
    EXPECT_EQ(w->CCustoOri->text(), "");
    escreve(w->CCustoOri, "c1");
    EXPECT_EQ(w->CCustoOri->text(), "C1");
    EXPECT_EQ(w->DCCustoOri->text(), "Serviços Centrais");
    // Three messages for three bad codes: the two accepted entries raised none.
    EXPECT_EQ(respostas.vistos(), 3);
}

TEST_F(JanelaTransferencia, TransferenciaFeitaLimpaTudoMenosAData)
{
    // Everything blank but a date and an amount: only the origin is asked for.
    w->DataTransf->setConteudoAMD("2026-06-30");
    w->ValorTransf->setValor(M("10"));
    w->Command3->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Tem que definir a Rúbrica Origem !"});
    EXPECT_EQ(QApplication::focusWidget(), w->ContaOri);

    w->ContaOri->setText("01.01.01.010101.a");
    w->CCustoOri->setText("C1");
    w->ContaDest->setText(Outra);
    w->CCustoDest->setText("c2");
    w->txtObs->setText("Combustível");
    // Declined: nothing written, nothing cleared.
    respostas.responde(0);
    w->Command3->click();
    EXPECT_EQ(respostas.titulos().last(), "Transferência");
    // Still the fixture's own movement and nothing else.
    EXPECT_EQ(contaLinhas("movplano"), 1);
    EXPECT_EQ(w->ContaDest->text(), Outra);

    respostas.responde(1);
    w->Command3->click();
    EXPECT_EQ(contaLinhas("movplano"), 3);
    // One transfer writes two rows, "A" for the origin and then "R" for the destination, so 1 row
    // becomes 3. The codes typed as "a" and "c2" are stored in capitals.
    EXPECT_EQ(textosColuna(db(), "SELECT tipo || conta || centrocusto FROM movplano WHERE record > 1 ORDER BY record"),
              QStringList({"A01.01.01.010101.AC1", "R01.02.03.040506.BC2"}));
    for (QLineEdit* t : {w->ContaOri, w->CCustoOri, w->ContaDest, w->CCustoDest, w->txtObs})
        EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
    for (QLabel* l : {w->DContaOri, w->DCCustoOri, w->DContaDest, w->DCCustoDest})
        EXPECT_EQ(l->text(), "");
    EXPECT_EQ(w->ValorTransf->valor(), Montante());
    EXPECT_EQ(w->DataTransf->ConteudoAMD(), "2026-06-30");
    EXPECT_EQ(QApplication::focusWidget(), w->ContaOri);
    EXPECT_TRUE(w->isVisible());

    // A write that fails: the error, nothing stored, the fields kept.
    falhaEscrita(db(), "movplano", "INSERT", "NEW.tipo = 'R'");
    // The fields were cleared by the transfer above and must be filled again, except the date,
    // which stayed.
    w->ContaOri->setText(Rubrica);
    w->CCustoOri->setText("C1");
    w->ValorTransf->setValor(M("1"));
    w->ContaDest->setText(Outra);
    w->CCustoDest->setText("C2");
    respostas.responde(1);
    const int antes = respostas.vistos();
    w->Command3->click();
    EXPECT_EQ(respostas.vistos(), antes + 2); // the question, then the error
    // The trigger hits the "R" row, the second of the pair. A count of 3 and not 4 shows that the
    // "A" row written before it was undone too.
    EXPECT_EQ(contaLinhas("movplano"), 3);
    EXPECT_EQ(w->ContaDest->text(), Outra);
}

// A heading whose kind is stored as "m" is not a movement heading.
TEST_F(JanelaTransferencia, RubricaDeTipoMinusculoRecusada)
{
    Sql::executa(db(), "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01.010102.M', 'Minúscula', 'm')");
    escreve(w->ContaOri, "01.01.01.010102.M");
    EXPECT_EQ(respostas.textos(), QStringList{"Só pode utilizar Contas de Movimento !"});
    // The heading does exist, so this is the refusal of its kind and the focus stays for another
    // code.
    EXPECT_EQ(QApplication::focusWidget(), w->ContaOri);
}
