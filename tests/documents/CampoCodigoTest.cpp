/*
 * Drives the code fields of the supplier document windows as a clerk would: a text goes in, the
 * focus leaves, and the test reads the labels, buttons, messages and focus that result. Formulario
 * builds a bare window wired like one of three variants, over the rows of the base fixture. Its
 * sai makes the move and lets the pending notices run. The fixture's respostas records messages
 * and answers list dialogs; it accumulates through a test, so later checks skip earlier messages
 * with mid or compare the running total.
 */
#include "BaseDocumentos.h"
#include "RespostasDialogo.h"

#include "controls/AvisosCampo.h"
#include "controls/WPesqTabelas.h"
#include "core/MainMod.h"
#include "masterfiles/ui/CampoFicheiro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

// The three windows that hold the code fields.
enum class Variante { Documentos, InsercaoCativo, PesquisaCativo };

// The code fields of one window, as the window wires them, and a field of
// another kind to leave them for.
struct Formulario {
    // Declared first so that it exists before the widgets below take it as parent. They are its
    // children and go with it, so none is deleted here.
    QWidget janela;
    QLineEdit* LCTipo = new QLineEdit(&janela);
    QLineEdit* LCForn = new QLineEdit(&janela);
    QLineEdit* LCConta = new QLineEdit(&janela);
    QLineEdit* LCCusto = new QLineEdit(&janela);
    QLineEdit* LCCambio = new QLineEdit(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
    QPushButton* Command4 = new QPushButton("&3", &janela);
    QLabel* LDtipo = new QLabel(&janela);
    QLabel* LAfecta = new QLabel(&janela);
    QLabel* LDForn = new QLabel(&janela);
    QLabel* LDConta = new QLabel(&janela);
    QLabel* LDCusto = new QLabel(&janela);
    QLabel* LDCambio = new QLabel(&janela);
    QLabel* LDVCambio = new QLabel(&janela);
    QPushButton* Lancar = new QPushButton("&Lançar o Documento", &janela);
    QPushButton* Descontos = new QPushButton("&Descontos", &janela);
    QPushButton* Cativam = new QPushButton("&Ver Docs. que Cativam Verba", &janela);
    CampoFicheiro* tipo;
    CampoFicheiro* fornecedor;
    CampoFicheiro* rubrica;
    CampoFicheiro* centroCusto;
    // Made for Variante::Documentos only. It stays null in the two commitment variants, whose
    // tests may read LCCambio but not this.
    CampoFicheiro* cambio = nullptr;

    Formulario(QSqlDatabase& db, Variante v)
    {
        auto* l = new QVBoxLayout(&janela);
        for (QWidget* w : std::initializer_list<QWidget*>{LCTipo, Command4, LCForn, LCConta, LCCusto, LCCambio, outro,
                                                          Lancar, Descontos, Cativam})
            l->addWidget(w);
        // A child hidden explicitly stays hidden when its window is shown, so these two appear
        // only if the supplier check shows them.
        Descontos->hide();
        Cativam->hide();
        CampoFicheiro::Opcoes o;
        // Only the document window hands over its post button. In the other two the fields have no
        // button to switch, and the type field gets a list of its own.
        if (v == Variante::Documentos)
            o.lancar = Lancar;
        else
            o.lista = ListaPesquisa::TiposMovimentoCativos;
        // The search variant passes no label for the sign, so LAfecta stays empty there even when
        // the type is found.
        tipo = new CampoFicheiro(TipoCodigo::TipoMovimento, LCTipo, Command4, LDtipo,
                                 v == Variante::PesquisaCativo ? nullptr : LAfecta, db, o, &janela);
        // The list choice is meant for the type field alone. Without this reset the fields built
        // next from the same options would receive it too.
        o.lista.reset();
        fornecedor = new CampoFicheiro(TipoCodigo::Fornecedor, LCForn, nullptr, LDForn, nullptr, db, o, &janela);
        rubrica = new CampoFicheiro(TipoCodigo::Rubrica, LCConta, nullptr, LDConta, nullptr, db, o, &janela);
        centroCusto = new CampoFicheiro(TipoCodigo::CentroCusto, LCCusto, nullptr, LDCusto, nullptr, db, o, &janela);
        if (v == Variante::Documentos) {
            cambio = new CampoFicheiro(TipoCodigo::Cambio, LCCambio, nullptr, LDCambio, LDVCambio, db, o, &janela);
            // Comes after cambio and centroCusto are built, since their pointers are passed by
            // value. These are the fields a supplier fills and the buttons it shows or hides.
            fornecedor->segue({cambio, centroCusto, Descontos, Cativam});
        } else if (v == Variante::PesquisaCativo) {
            // Here a supplier brings only its cost centre. The insertion variant calls no segue at
            // all, so there a supplier fills nothing but its own label.
            fornecedor->segue({nullptr, centroCusto, nullptr, nullptr});
        }
        janela.show();
        // Widgets get real focus changes only in the active window; without this, leaving a field
        // would go unnoticed and the checks would not run.
        QApplication::setActiveWindow(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }

    // Types the text into the field and leaves it for another field; the
    // messages and focus moves that follow have run when it returns.
    void sai(QLineEdit* campo, const QString& texto)
    {
        // If another code field holds the focus, this move leaves it and has it checked first. If
        // a refusal already put the focus here, nothing happens and the text is simply replaced.
        campo->setFocus(Qt::TabFocusReason);
        campo->setText(texto);
        outro->setFocus(Qt::TabFocusReason);
        // Notices are delivered through the event loop, and one may lead to another. The limit of
        // 20 rounds makes a notice that never clears end in a failed check instead of a hang.
        for (int i = 0; i < 20 && AvisosCampo::pendentes(); ++i)
            QApplication::processEvents();
    }
};

class CamposCodigo : public BaseDocumentos {
protected:
    // One recorder for the whole test, even when the test builds two windows one after the other.
    RespostasDialogo respostas;
};

} // namespace

TEST_F(CamposCodigo, CampoVazioNaoVerificaNada)
{
    Formulario f(db(), Variante::Documentos);
    // The preset label and the disabled button are the witnesses: a type that passes would rewrite
    // the first and enable the second.
    f.LDtipo->setText("antes");
    f.Lancar->setEnabled(false);
    f.sai(f.LCTipo, "   ");
    f.sai(f.LCForn, "");
    EXPECT_EQ(respostas.vistos(), 0);
    EXPECT_EQ(f.LDtipo->text(), "antes");
    EXPECT_FALSE(f.Lancar->isEnabled());
    EXPECT_EQ(f.outro, QApplication::focusWidget());
}

TEST_F(CamposCodigo, CodigoInexistenteSaiDoCampoQueRecebeOFoco)
{
    Formulario f(db(), Variante::Documentos);
    f.sai(f.LCTipo, "ft");
    EXPECT_EQ(f.LCTipo->text(), "FT");
    EXPECT_EQ(f.LDtipo->text(), "Factura");
    EXPECT_EQ(f.LAfecta->text(), "+");
    EXPECT_TRUE(f.Lancar->isEnabled());

    f.sai(f.LCTipo, "xx");
    EXPECT_EQ(respostas.textos(), QStringList{"Tipo de Movimento Inexistente !"});
    EXPECT_EQ(f.LCTipo->text(), "");
    EXPECT_EQ(f.LDtipo->text(), "Factura"); // the label keeps what it showed
    EXPECT_FALSE(f.Lancar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.LCTipo);

    // The focus starts in the type field, which the refusal emptied. Leaving it empty checks
    // nothing, so the cost centre alone decides the button.
    f.sai(f.LCCusto, "cc1"); // a cost centre that passes enables posting again
    EXPECT_EQ(f.LCCusto->text(), "CC1");
    EXPECT_EQ(f.LDCusto->text(), "Serviços Centrais");
    EXPECT_TRUE(f.Lancar->isEnabled());
}

TEST_F(CamposCodigo, RubricaQueNaoEDeMovimentoFicaNoCampo)
{
    Formulario f(db(), Variante::Documentos);
    f.sai(f.LCConta, "01.01.01.010101.a");
    // The heading is found although the stored code ends in "A", and the field keeps what was
    // typed. Type, supplier and cost centre fields are rewritten to the stored form instead.
    EXPECT_EQ(f.LCConta->text(), "01.01.01.010101.a");
    EXPECT_EQ(f.LDConta->text(), "Material de escritório");
    f.sai(f.LCConta, "01.01.01");
    EXPECT_EQ(respostas.textos(), QStringList{"Só pode utilizar Contas de Movimento !"});
    // Unlike an unknown code, which is emptied, a heading that exists but is of the wrong kind
    // stays in the field.
    EXPECT_EQ(f.LCConta->text(), "01.01.01");
    EXPECT_EQ(f.LDConta->text(), "Material de escritório");
    EXPECT_FALSE(f.Lancar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.LCConta);
}

TEST_F(CamposCodigo, FornecedorNaJanelaDeDocumentos)
{
    Formulario f(db(), Variante::Documentos);
    // Its currency and cost centre come in and are checked; its withholdings
    // show the button.
    f.sai(f.LCForn, "123");
    EXPECT_EQ(respostas.vistos(), 0);
    EXPECT_EQ(f.LCForn->text(), "00000123");
    EXPECT_EQ(f.LDForn->text(), "Papelaria Central");
    EXPECT_EQ(f.LCCambio->text(), "USD");
    EXPECT_EQ(f.LDCambio->text(), "Dólar");
    // The check writes the rate with four decimals, while choosing from the list writes three. The
    // amount behind taxa() is the same either way.
    EXPECT_EQ(f.LDVCambio->text(), "200.4820");
    EXPECT_EQ(f.cambio->taxa(), *Montante::deTexto("200.482"));
    EXPECT_EQ(f.LCCusto->text(), "CC2");
    EXPECT_EQ(f.LDCusto->text(), "Oficinas");
    EXPECT_FALSE(f.Descontos->isHidden());
    EXPECT_TRUE(f.Cativam->isHidden());
    EXPECT_TRUE(f.Lancar->isEnabled());

    // Blocked: the post button goes, the code stays, the rest is untouched.
    f.sai(f.LCForn, "200");
    EXPECT_EQ(respostas.textos(), QStringList{"Fornecedor Bloqueado !\nDívidas ao Estado"});
    EXPECT_TRUE(f.Lancar->isHidden());
    EXPECT_EQ(f.LCForn->text(), "00000200");
    // Still the name of supplier 123: a blocked supplier changes its own field and the post
    // button, not the labels or what the previous supplier brought in.
    EXPECT_EQ(f.LDForn->text(), "Papelaria Central");
    EXPECT_FALSE(f.Descontos->isHidden());
    EXPECT_EQ(f.LCCusto->text(), "CC2");
    EXPECT_EQ(QApplication::focusWidget(), f.LCForn);

    // The next supplier shows it again; its cost centre is gone.
    f.sai(f.LCForn, "400");
    EXPECT_EQ(respostas.textos().mid(1), QStringList{"Centro de Custo Inexistente !"});
    EXPECT_FALSE(f.Lancar->isHidden());
    // Visible and enabled are separate states: the supplier passed, so the button is back, but its
    // cost centre was refused, so it cannot be pressed.
    EXPECT_FALSE(f.Lancar->isEnabled());
    EXPECT_TRUE(f.Descontos->isHidden());
    EXPECT_EQ(f.LCCambio->text(), "EUR");
    EXPECT_EQ(f.LCCusto->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), f.LCCusto);
}

TEST_F(CamposCodigo, FornecedorComCativosAvisaCadaVez)
{
    Formulario f(db(), Variante::Documentos);
    const QString aviso = "Existem Requisições neste fornecedor que Cativam Verba no Orçamento.";
    // The R1 commitment from the fixture raises the warning. Both spellings name the same
    // supplier, and the second visit warns again, so nothing remembers that it was already given.
    f.sai(f.LCForn, "500");
    f.sai(f.LCForn, "00000500");
    EXPECT_EQ(respostas.textos(), (QStringList{aviso, aviso}));
    EXPECT_FALSE(f.Cativam->isHidden());
    f.sai(f.LCForn, "ab12");
    EXPECT_EQ(respostas.vistos(), 2);
    EXPECT_TRUE(f.Cativam->isHidden());

    // After a cost centre refused, the warning still comes, last.
    Sql::executa(db(), "UPDATE fornecedor SET CCUSTO = 'CCX' WHERE CODIGO = '00000500'");
    f.sai(f.LCForn, "500");
    EXPECT_EQ(respostas.textos().mid(2), (QStringList{"Centro de Custo Inexistente !", aviso}));
    // The focus stays with the refused cost centre although the supplier's warning came after it.
    EXPECT_EQ(QApplication::focusWidget(), f.LCCusto);
}

TEST_F(CamposCodigo, FornecedorNosDialogosDeCativos)
{
    {
        // Each window lives in its own block, so the first is destroyed before the second is shown
        // and activated.
        Formulario f(db(), Variante::InsercaoCativo);
        f.sai(f.LCForn, "123");
        EXPECT_EQ(f.LDForn->text(), "Papelaria Central");
        EXPECT_EQ(f.LCCusto->text(), "");
        EXPECT_EQ(f.LCCambio->text(), "");
        // Disabled by hand so that the type accepted below would enable it again if the field had
        // been given the button.
        f.Lancar->setEnabled(false);
        f.sai(f.LCForn, "300");
        // Situation C has no message, so only the line break follows the fixed text.
        EXPECT_EQ(respostas.textos(), QStringList{"Fornecedor Bloqueado !\n"});
        EXPECT_EQ(QApplication::focusWidget(), f.LCForn);
        EXPECT_FALSE(f.Lancar->isHidden()); // no post button is switched here
        f.LCForn->clear(); // a blocked supplier stays, and is refused each time it is left
        f.sai(f.LCTipo, "nc");
        EXPECT_EQ(f.LAfecta->text(), "-");
        EXPECT_FALSE(f.Lancar->isEnabled());
    }
    {
        Formulario f(db(), Variante::PesquisaCativo);
        f.sai(f.LCForn, "500");
        // This is the one message from the first window; a warning for supplier 500 would have
        // added a second.
        EXPECT_EQ(respostas.textos(), QStringList{"Fornecedor Bloqueado !\n"}); // no commitments warning here
        EXPECT_EQ(f.LCCusto->text(), "CC1");
        EXPECT_EQ(f.LDCusto->text(), "Serviços Centrais");
        EXPECT_EQ(f.LCCambio->text(), "");
        f.sai(f.LCTipo, "ft");
        EXPECT_EQ(f.LDtipo->text(), "Factura");
        EXPECT_EQ(f.LAfecta->text(), "");
    }
}

TEST_F(CamposCodigo, ListasDeEscolha)
{
    Formulario f(db(), Variante::Documentos);
    // The type list: the chosen row fills the field and both labels, unchecked.
    QList<int> larguras;
    // The handler stands in for the clerk when the list opens. The cast holds only because the
    // dialog these fields open is a WPesqTabelas; what the handler returns is taken as the
    // dialog's outcome.
    respostas.responde([&](QDialog& d) {
        auto& w = static_cast<WPesqTabelas&>(d);
        EXPECT_EQ(w.windowTitle(), "Tipos de Movimento");
        EXPECT_EQ(w.Lista->model()->rowCount(), 2);
        // Row 1 is NC, which differs from FT in code, description and sign, so all three targets
        // are seen to be filled from the chosen row.
        w.Lista->setCurrentIndex(w.Lista->model()->index(1, 0));
        w.escolhe();
        return d.result();
    });
    f.Command4->click();
    EXPECT_EQ(f.LCTipo->text(), "NC");
    EXPECT_EQ(f.LDtipo->text(), "Nota de Crédito");
    EXPECT_EQ(f.LAfecta->text(), "-");
    EXPECT_EQ(QApplication::focusWidget(), f.LCTipo);

    // Headings: only those of kind "M".
    respostas.responde([&](QDialog& d) {
        auto& w = static_cast<WPesqTabelas&>(d);
        EXPECT_EQ(w.Lista->model()->rowCount(), 1);
        EXPECT_EQ(w.Lista->model()->index(0, 0).data().toString(), "01.01.01.010101.A");
        return QDialog::Rejected;
    });
    f.rubrica->pesquisa();

    // Currency: the rate with three decimals; a cancelled list empties all.
    respostas.responde([&](QDialog& d) {
        auto& w = static_cast<WPesqTabelas&>(d);
        w.Lista->setCurrentIndex(w.Lista->model()->index(1, 0));
        w.escolhe();
        return d.result();
    });
    f.cambio->pesquisa();
    EXPECT_EQ(f.LCCambio->text(), "USD");
    EXPECT_EQ(f.LDVCambio->text(), "200.482");
    EXPECT_EQ(f.cambio->taxa(), *Montante::deTexto("200.482"));
    // Cancelling follows a choice of USD so that there is a code, two labels and a rate to empty.
    respostas.responde(QDialog::Rejected);
    f.cambio->pesquisa();
    EXPECT_EQ(f.LCCambio->text(), "");
    EXPECT_EQ(f.LDCambio->text(), "");
    EXPECT_EQ(f.LDVCambio->text(), "");
    EXPECT_EQ(f.cambio->taxa(), Montante());
}

// A heading whose kind is stored as "m" takes no documents.
TEST_F(CamposCodigo, RubricaDeTipoMinusculoRecusada)
{
    Formulario f(db(), Variante::Documentos);
    // Typed with "A" and stored with "a": the message is about the kind, not a missing heading,
    // which shows that the row was found.
    f.sai(f.LCConta, "02.02.02.020202.A");
    EXPECT_EQ(respostas.textos(), QStringList{"Só pode utilizar Contas de Movimento !"});
    EXPECT_FALSE(f.Lancar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.LCConta);
}
