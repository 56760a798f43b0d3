// The monthly history window of a heading, opened as the budget entry window
// opens it, inside the main window: its fields, checks and list.
#include "BaseHistorico.h"
#include "DefeitosVisiveis.h"

#include "app/RegistaPrograma.h"
#include "budget/ui/WORCA.h"
#include "core/Funcoes.h"
#include "planlistings/ui/WHistRubMes.h"
#include "shell/AreaFundo.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

class JanelaHistorico : public BaseHistorico {
protected:
    void SetUp() override
    {
        BaseHistorico::SetUp();
        PreencheMeses();
        RegistaPrograma();
        controlo(*db, "T");
        dotacao(*db, Material, "I", M("400"), "C1");
        dotacao(*db, Material, "I", M("800"), "C2");
        despesa(Material, 2, "150", "C1");
        principal = std::make_unique<WOrvandel>();
        principal->setAttribute(Qt::WA_DeleteOnClose, false);
        principal->show();
        QApplication::setActiveWindow(principal.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    }
    void TearDown() override
    {
        principal.reset();
        Janelas::limpa();
        BaseHistorico::TearDown();
    }
    static void assenta()
    {
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
    WHistRubMes* historico() const
    {
        QMdiSubWindow* sub = principal->janela("WHistRubMes");
        return sub ? qobject_cast<WHistRubMes*>(sub->widget()) : nullptr;
    }
    // Opened with the values the budget entry window passes.
    WHistRubMes* abre(const QString& conta, const QString& centro)
    {
        Janelas::abreComValores("WHistRubMes", {{"LCConta", conta}, {"LCCusto", centro}});
        assenta();
        return historico();
    }
    // Types into the field and leaves it with Tab.
    static void escreve(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
        assenta();
    }
    static QStringList linhas(const WHistRubMes* w)
    {
        QStringList r;
        for (int i = 0; i < w->Lista->rowCount(); ++i) {
            QStringList celulas;
            for (int c = 0; c < w->Lista->columnCount(); ++c)
                celulas << w->Lista->item(i, c)->text();
            r << celulas.join(" | ");
        }
        return r;
    }

    std::unique_ptr<WOrvandel> principal;
};

} // namespace

// "Histórico" on a movement of the budget entry window opens the window
// with its heading and cost centre, checked; "&Calcular" fills one row a
// quarter, the February expense carried on as a negative balance.
TEST_F(JanelaHistorico, AbertaPeloOrcamentoComRubricaECentro)
{
    principal->escolhe("E02");
    auto* orca = qobject_cast<WORCA*>(principal->janela("E02")->widget());
    ASSERT_TRUE(orca);
    orca->SSTab1->setCurrentIndex(2);
    orca->historicoMensal();
    assenta();
    WHistRubMes* w = historico();
    ASSERT_TRUE(w);
    EXPECT_EQ(principal->janela("WHistRubMes")->windowTitle(), "Histórico Mensal de Rubricas");
    EXPECT_FALSE(principal->janela("WHistRubMes")->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->LCConta->text(), Material);
    EXPECT_EQ(w->LCCusto->text(), "C1");
    EXPECT_EQ(w->LDConta->text(), "Material de escritório");
    EXPECT_EQ(w->LDCusto->text(), "Serviços Centrais");
    EXPECT_EQ(QApplication::focusWidget(), w->Fechar);
    EXPECT_FALSE(w->TCCusto->isChecked());
    EXPECT_EQ(w->Lista->rowCount(), 0);

    w->Calcular->click();
    EXPECT_EQ(linhas(w), (QStringList{"Jan | 100,00 | 150,00 | 0,00 | -50,00", "Abr | 50,00 | 0,00 | 0,00 | 50,00",
                                      "Jul | 150,00 | 0,00 | 0,00 | 150,00", "Out | 250,00 | 0,00 | 0,00 | 250,00"}));
    // Every period's name and the column titles whole.
    EXPECT_EQ(defeitosVisiveis(w), QStringList());
    // Every cost centre: by the box, whatever the field holds, or by an empty field.
    w->TCCusto->setChecked(true);
    w->Calcular->click();
    EXPECT_EQ(linhas(w).at(0), "Jan | 300,00 | 150,00 | 0,00 | 150,00");
    w->TCCusto->setChecked(false);
    w->LCCusto->clear();
    w->Calcular->click();
    EXPECT_EQ(linhas(w).at(3), "Out | 1.050,00 | 0,00 | 0,00 | 1.050,00");

    // A failed read: the error, and no list.
    administra("DROP TABLE movfor");
    {
        RespostasDialogo r;
        w->Calcular->click();
        EXPECT_EQ(r.vistos(), 1);
        EXPECT_EQ(w->Lista->rowCount(), 0);
    }

    // Opened again: the same window takes the new values.
    EXPECT_EQ(abre(Combustiveis, ""), w);
    EXPECT_EQ(w->LDConta->text(), "Combustíveis");
    w->Fechar->click();
    assenta();
    EXPECT_EQ(historico(), nullptr);
}

// Each check on leaving its field, with its message; the cost centre is
// turned to capitals.
TEST_F(JanelaHistorico, VerificacoesAoSairDosCampos)
{
    WHistRubMes* w = abre("", "");
    ASSERT_TRUE(w);
    struct Caso {
        bool rubrica;
        const char* escrito;
        const char* mensagem; // none: accepted
        const char* fica;
        const char* descricao;
    };
    const Caso casos[] = {
        {true, "01.02", "Só pode utilizar Contas de Movimento !", "01.02", ""},
        {true, "99", "Conta Inexistente !", "", ""},
        {true, "01.03.01.000001.a", nullptr, "01.03.01.000001.a", "Limpeza"},
        {false, "c2", nullptr, "C2", "Oficinas"},
        {false, "c9", "Centro de Custo Inexistente !", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        QLineEdit* campo = c.rubrica ? w->LCConta : w->LCCusto;
        QLabel* descricao = c.rubrica ? w->LDConta : w->LDCusto;
        RespostasDialogo r;
        escreve(campo, c.escrito);
        EXPECT_EQ(r.textos(), c.mensagem ? QStringList{c.mensagem} : QStringList{});
        EXPECT_EQ(campo->text(), c.fica);
        EXPECT_EQ(descricao->text(), c.descricao);
        if (c.mensagem) {
            EXPECT_EQ(QApplication::focusWidget(), campo);
        }
    }
}

// The checks run again when the window becomes the active child window,
// cost centre first, but not when a box of its own closes.
TEST_F(JanelaHistorico, ActivacaoVerificaDeNovoCaixaNao)
{
    RespostasDialogo r;
    // The box is shown and closed, as the user sees it.
    const auto mostra = [this](QDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        assenta();
        d.hide();
        QApplication::setActiveWindow(principal.get());
        assenta();
        return 0;
    };
    for (int i = 0; i < 6; ++i)
        r.responde(mostra);
    WHistRubMes* w = abre("01.02", "x9");
    ASSERT_TRUE(w);
    assenta();
    EXPECT_EQ(r.textos(), (QStringList{"Centro de Custo Inexistente !", "Só pode utilizar Contas de Movimento !"}));

    // Away to another child window and back.
    const auto volta = [this] {
        principal->escolhe("E02");
        assenta();
        principal->mdiArea->setActiveSubWindow(principal->janela("WHistRubMes"));
        assenta();
    };
    w->LCConta->setText(Material);
    w->LCCusto->setText("c1");
    volta();
    EXPECT_EQ(r.vistos(), 2);
    EXPECT_EQ(w->LCCusto->text(), "C1");
    EXPECT_EQ(w->LDCusto->text(), "Serviços Centrais");
    EXPECT_EQ(w->LDConta->text(), "Material de escritório");
    w->LCCusto->setText("C9");
    volta();
    EXPECT_EQ(r.textos().mid(2), QStringList{"Centro de Custo Inexistente !"});
    EXPECT_EQ(w->LCCusto->text(), "");

    // A refused heading left for another window: its message once, and the
    // window comes back with the focus on it.
    w->LCConta->setText("01.02");
    w->LCConta->setFocus(Qt::OtherFocusReason);
    assenta();
    principal->escolhe("E02");
    assenta();
    EXPECT_EQ(r.textos().mid(3), QStringList{"Só pode utilizar Contas de Movimento !"});
    EXPECT_EQ(principal->mdiArea->activeSubWindow(), principal->janela("WHistRubMes"));
    EXPECT_EQ(QApplication::focusWidget(), w->LCConta);
}
