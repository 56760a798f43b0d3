/*
 * Tests six listing windows as a user would meet them: through menu keys, focus changes, key
 * presses and clicks, with the results read back from the widgets. The fixture fills a small 2026
 * database, and most tests then walk a table of cases, opening a new window for each one and
 * finding its controls by object name. A criterion's code field, title label, lookup button and
 * optional "all" box are reached together through CriterioListagem. Message boxes and pickers are
 * met by a RespostasDialogo, which has to exist before the action that raises them. Only the first
 * test goes through the main window; the others open the listing window on its own.
 */
#include "AjudaJanelas.h"
#include "BaseTeste.h"
#include "DiaCorrente.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/EDivTeclado.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/SelOpta.h"
#include "controls/WPesqTabelas.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "printing/CriterioListagem.h"
#include "printing/JanelaListagem.h"
#include "printing/WVSPrint.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <memory>
#include <tuple>

namespace {

// Read before any case: a day the windows may propose is this or a later one.
const QDate Hoje = QDate::currentDate();

// Database and helpers shared by the cases. The rows inserted in SetUp are part of the
// expectations: default ranges, titles and lookup row counts below all follow from them, so adding
// a heading, cost centre or supplier here changes several tests.
class ListagensPlano : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The open year is what the windows' start date comes from: the first test expects
        // 01-01-2026.
        db = &criaBaseAno(2026);
        entraComo("01", "ANA");
        AcertaDefinicoesRegionais();
        // The headings go in out of code order on purpose for the range defaults: the first
        // inserted is 01.01.01.010101.A and the last is 01.01, yet the windows must propose 01 and
        // 02.99. A default taken from insertion order would therefore fail.
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01.010101.A', 'Material', "
                          "'M'), ('02.99', 'Último', 'M'), ('01', 'Capítulo Um', 'B'), ('01.01', 'Divisão', 'I')");
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais')");
        Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, contribuinte) VALUES ('00000001', 'Papelaria', "
                          "'500000000')");
        RegistaPrograma();
    }
    void TearDown() override
    {
        // Widgets closed with a deferred delete are destroyed only when such events are delivered,
        // and a test has no running event loop to do it. They are flushed here, before the base
        // class takes its part of the environment down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BaseTeste::TearDown();
    }

    // The caller owns the window, so one opened inside a loop is destroyed at the end of that pass
    // and the next case starts with untouched controls.
    std::unique_ptr<QWidget> abre(const QString& chave) { return AjudaJanelas::abre(chave); }
    // Finds the criterion by the object name of its code field, such as "l_contai". The chkTodos
    // of the result can be null, as the callers that clear it by table check first.
    static CriterioListagem* criterio(QWidget* janela, const QString& campo)
    {
        return AjudaJanelas::criterio(janela, campo);
    }
    // Leaves the code field for the print button, as a click there would.
    static void sai(QWidget* campo, QWidget* janela)
    {
        // The field must really hold the focus first, or moving to the button would cause no
        // focus-out and the leave check would not run. Events are processed after each move so
        // that work queued by one is done before the next.
        campo->setFocus();
        QApplication::processEvents();
        janela->findChild<QPushButton*>("l_imprimir")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Not owned: it points at the object criaBaseAno returned, and tests use it to change the data
    // before opening a window.
    QSqlDatabase* db = nullptr;
};

} // namespace

// Each menu entry opens its window at the top left, of its fixed size and
// without control box, with its captions and the defaults: the chart's first
// and last heading, every heading and cost centre, the first kind, 1 January
// of the open year to today, the split ticked. Every control that takes the
// focus has tag "1", the lookup buttons none. Again the same window with its
// criteria; "&Imprimir" asks for the destination, and cancelled prints
// nothing; "&Saida" closes it.
TEST_F(ListagensPlano, MenuAbreCadaJanelaComOsValoresIniciais)
{
    // One window as the menu should show it. Sizes are in twips and are turned into pixels with
    // Ecra::px before comparing, so the table does not depend on the screen's resolution.
    struct Caso {
        const char* chave;
        const char* nome;
        QString titulo;
        QSize twips;
        QStringList legendas;
        std::vector<std::pair<const char*, QString>> caixas;
        // True where the window asks for a first and a last heading; false where it has a single
        // heading field with an "all" box, which is ticked at the start and so leaves the field
        // disabled.
        bool faixa;
        QString tipo; // the option list's first key; "" none
        QString pergunta; // the destination prompt's title
    };
    // Object names are matched with their case by findChild, so "L_TODOS" and "l_todos" are
    // different controls. The mixed spelling across the rows has to be kept as each window has it.
    const Caso casos[] = {
        {"l0201", "wlisorca", "Listagem do Plano (Orçamento)", {9135, 5115},
         {"Da Rúbrica.:", "À Rúbrica..:", "C.Custo..:", "Tipo de Rúbrica..:", "Data Inicial.....:", "Data Final.:"},
         {{"L_TODOS", "&Todos"}, {"L_DIVIDE", "&Divisão por Centros de Custo"}}, true, "T", "Listagem do Plano"},
        {"L0202", "WLISDIAPLA", "Listagem do Diário (Orçamento)", {9345, 4320},
         {"Rúbrica.:", "C.Custo:", "Tipo Movimento:", "Data Inicial..:", "Data Final..:"},
         {{"l_todas", "&Todas"}, {"L_TODOS", "T&odos"}}, false, "T", "Diário de Movimentos do Orçamento"},
        {"L0203", "WLISEXTPLA", "Extractos de Contas do Plano  (Orçam. / Executado)", {9150, 4095},
         {"Da Rúbrica.:", "À Rúbrica..:", "&C.Custo..:", "Data Inicial...:", "Data Final.....:"},
         {{"L_TODOS", "Todos"}}, true, "", "Extractos do Plano"},
        {"L0204", "WLISBALPLA", "Balancete do Plano", {9060, 4935},
         {"Da Rúbrica.:", "À Rúbrica..:", "C.Custo..:", "Tipo de Rúbrica..:", "Data Inicial.....:", "Data Final.:"},
         {{"L_TODOS", "Todos"}, {"L_DIVIDE", "Divisão por Centros de Custo"}}, true, "T", "Listagem do Plano"},
        {"l03", "wlisord", "Listagem de Lançamentos de Ordenados", {9375, 3780},
         {"Rúbrica:", "C.Custo:", "Data Inicial..:", "Data Final..:"}, {{"l_todas", "Todas"}, {"L_TODOS", "Todos"}},
         false, "", "Diário de Movimentos de Ordenados"},
        {"L04", "wliscat", "Listagem de cativos", {9345, 4110},
         {"Rúbrica.:", "C.Custo:", "Fornec.:", "Data Inicial..:", "Data Final..:"},
         {{"l_todas", "&Todas"}, {"l_todos", "T&odos"}, {"l_todosf", "To&dos"}}, false, "", "Listagem de Cativos"},
    };
    WOrvandel principal;
    // The main window lives on the stack, so Qt must not delete it when it is closed at the end of
    // the test.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        principal.escolhe(c.chave);
        QMdiSubWindow* sub = principal.janela(c.chave);
        // Stops the whole test if the key opened nothing, since the lines below use the pointer.
        ASSERT_NE(sub, nullptr);
        QWidget* w = sub->widget();
        EXPECT_EQ(w->objectName(), c.nome);
        EXPECT_EQ(sub->windowTitle(), c.titulo);
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
        EXPECT_EQ(sub->size(), QSize(Ecra::px(c.twips.width()), Ecra::px(c.twips.height())));
        EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);

        QStringList legendas;
        // Only labels with a buddy are taken as captions, which leaves out labels such as the
        // heading titles. The check is for presence alone: order and further captions are not
        // tested.
        for (const QLabel* l : w->findChildren<QLabel*>())
            if (l->buddy())
                legendas << l->text();
        for (const QString& legenda : c.legendas)
            EXPECT_TRUE(legendas.contains(legenda)) << legenda.toStdString();
        for (const auto& [nome, texto] : c.caixas) {
            auto* caixa = w->findChild<QCheckBox*>(nome);
            ASSERT_NE(caixa, nullptr) << nome;
            EXPECT_EQ(caixa->text(), texto);
            EXPECT_TRUE(caixa->isChecked() && caixa->isEnabled()) << nome;
        }
        // The two kinds of window start differently. A range is filled in with its titles, while a
        // single heading is left blocked along with its lookup button UM, because its "all" box is
        // ticked.
        if (c.faixa) {
            EXPECT_EQ(w->findChild<QLineEdit*>("l_contai")->text(), "01");
            EXPECT_EQ(w->findChild<QLabel*>("l_tituloi")->text(), "Capítulo Um");
            EXPECT_EQ(w->findChild<QLineEdit*>("l_contaf")->text(), "02.99");
            EXPECT_EQ(w->findChild<QLabel*>("l_titulof")->text(), "Último");
        } else {
            EXPECT_FALSE(w->findChild<QLineEdit*>("l_conta")->isEnabled());
            EXPECT_FALSE(w->findChild<QPushButton*>("UM")->isEnabled());
        }
        auto* ccusto = w->findChild<QLineEdit*>("l_ccusto");
        EXPECT_TRUE(ccusto->text().isEmpty());
        EXPECT_FALSE(ccusto->isEnabled());
        auto* tipo = w->findChild<SelOpta*>();
        // A window without an option list counts as an empty key, so the same comparison also
        // proves that no list is there when the case gives "".
        EXPECT_EQ(tipo ? tipo->Chave() : QString(), c.tipo);
        // The cast is unchecked, so each window in the table must be a JanelaListagem; a window of
        // another class added here needs its own date check.
        EXPECT_EQ(static_cast<JanelaListagem*>(w)->txtDataInicial->Conteudo(), "01-01-2026");
        EXPECT_THAT(static_cast<JanelaListagem*>(w)->txtDataFinal->Conteudo(), diaDesde(Hoje, "dd-MM-yyyy"));

        // Goes over the whole widget tree rather than a list of names, so a control added to a
        // window later is checked for its tag as well.
        for (QWidget* k : w->findChildren<QWidget*>()) {
            const bool foco = qobject_cast<QLineEdit*>(k) || qobject_cast<QCheckBox*>(k) ||
                              qobject_cast<SelOpta*>(k) || qobject_cast<Edatas*>(k) ||
                              k->objectName().startsWith("l_imprimir") || k->objectName() == u"l_saida";
            // Option lists and date controls are made of smaller widgets, for example the line
            // edit inside an Edatas. The tag is expected on the outer control, so direct children
            // of these two are passed over.
            const bool parte = qobject_cast<SelOpta*>(k->parentWidget()) || qobject_cast<Edatas*>(k->parentWidget());
            if (foco && !parte) {
                EXPECT_EQ(EDivTeclado::Tag(k), "1") << k->objectName().toStdString();
            }
        }
        // Not every window has all three lookup buttons, so a missing one is skipped and not
        // reported.
        for (const char* botao : {"UM", "DOIS", "TRES"}) {
            if (auto* b = w->findChild<QPushButton*>(botao)) {
                EXPECT_EQ(EDivTeclado::Tag(b), "") << botao;
            }
        }

        // The same window again, with what the user left in it.
        CriterioListagem* cc = criterio(w, "l_ccusto");
        // The box has to be cleared before the code is written, since ticking and clearing it also
        // govern the field. CC1 is then the mark that shows whether choosing the menu entry again
        // kept the window or built a new one.
        cc->chkTodos->setChecked(false);
        cc->Codigo->setText("CC1");
        principal.escolhe(c.chave);
        EXPECT_EQ(principal.janela(c.chave), sub);
        EXPECT_EQ(cc->Codigo->text(), "CC1");

        // Must stand before the click, because the prompt opens inside it. No answer is queued,
        // and the prompt's title is recorded all the same.
        RespostasDialogo nada;
        w->findChild<QPushButton*>("l_imprimir")->click();
        EXPECT_EQ(nada.titulos(), c.pergunta.isEmpty() ? QStringList() : QStringList{c.pergunta});
        // A preview window would be a top-level widget, so none may be visible after the cancelled
        // prompt.
        for (QWidget* t : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<WVSPrint*>(t) && t->isVisible());
        // The guarded pointer turns null once the child window is destroyed. Closing only
        // schedules that, hence the explicit delivery of deferred deletes below; after it neither
        // sub nor w may be used.
        QPointer<QMdiSubWindow> fechada = sub;
        w->findChild<QPushButton*>("l_saida")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fechada.isNull());
    }
    principal.close();
}

// Leaving a code field: any kind of heading or cost centre on file shows its
// title; one not on file gives the field's message, clears the title and
// keeps the text and the focus; blanks do nothing.
TEST_F(ListagensPlano, CodigosAoSairDoCampo)
{
    // One code typed into one field. An empty mensagem means the code is accepted, and it also
    // decides where the focus is expected afterwards.
    struct Caso {
        const char* chave;
        const char* campo;
        QString escrito;
        QString rotuloDepois; // "antes": the title it had
        QString mensagem;
    };
    // Letter case is ignored but blanks count: "cc1" finds CC1 and 01.01.01.010101.a finds the
    // heading ending in A, while "CC1 " with its blank is refused. A field holding nothing but
    // blanks is treated as empty and raises no message.
    const Caso casos[] = {
        {"l0201", "l_contai", "01.01", "Divisão", ""},
        {"l0201", "l_contaf", "01.01.01.010101.a", "Material", ""},
        {"l0201", "l_contai", "09", "", "Conta Inicial Inexistente...!"},
        {"l0201", "l_contaf", "09", "", "Conta Final Inexistente...!"},
        {"l0201", "l_contai", "   ", "antes", ""},
        {"L0203", "l_contai", "zz", "", "Conta Inicial Inexistente...!"},
        {"L0203", "l_contaf", "01", "Capítulo Um", ""},
        {"L0202", "l_conta", "01", "Capítulo Um", ""},
        {"L0202", "l_conta", "x", "", "Conta Inexistente...!"},
        {"l03", "l_conta", "x", "", "Rúbrica Inexistente...!"},
        {"l03", "l_conta", "", "antes", ""},
        {"l0201", "l_ccusto", "cc1", "Serviços Gerais", ""},
        {"L0202", "l_ccusto", "CC9", "", "Centro de Custo Inexistente...!"},
        {"L0203", "l_ccusto", "CC9", "", "Centro de Custo Inexistente...!"},
        {"l03", "l_ccusto", "CC1 ", "", "Centro de Custo Inexistente...!"}, // sought as typed
        {"L0204", "l_contai", "09", "", "Rúbrica Inicial Inexistente...!"},
        {"L0204", "l_contaf", "01.01.01.010101.A ", "", "Rúbrica Final Inexistente...!"},
        {"L0204", "l_contai", "", "antes", ""},
        {"L0204", "l_ccusto", "CC9", "", "Centro de Custo Inexistente...!"},
        {"L0204", "l_ccusto", "cc1", "Serviços Gerais", ""},
        {"L04", "l_conta", "01.01", "Divisão", ""},
        {"L04", "l_conta", "x", "", "Rúbrica Inexistente...!"},
        {"L04", "l_ccusto", "CC9", "", "Centro de Custo Inexistente...!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.campo + " \"" + c.escrito.toStdString() + "\"");
        auto janela = abre(c.chave);
        ASSERT_NE(janela, nullptr);
        CriterioListagem* k = criterio(janela.get(), c.campo);
        ASSERT_NE(k, nullptr);
        // Range fields have no "all" box. Where there is one it must be cleared, because a
        // disabled field cannot take the focus and so could not be left.
        if (k->chkTodos)
            k->chkTodos->setChecked(false);
        // A title no heading has, so that three outcomes can be told apart: replaced by the one
        // found, cleared by a refusal, or left alone for a blank code.
        k->Descricao->setText("antes");
        k->Codigo->setText(c.escrito);
        RespostasDialogo r;
        sai(k->Codigo, janela.get());
        EXPECT_EQ(k->Codigo->text(), c.escrito);
        EXPECT_EQ(k->Descricao->text(), c.rotuloDepois);
        EXPECT_EQ(r.textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // The focus is back in the field exactly when there was a message; otherwise it has moved
        // on to the print button.
        EXPECT_EQ(k->Codigo->hasFocus(), !c.mensagem.isEmpty());
    }
}

// The "all" boxes: cleared, the field and its button enabled and empty, the
// focus on the box; ticked, both disabled and emptied with the title. In the
// chart listing the split by cost centre follows "&Todos".
TEST_F(ListagensPlano, CaixasTodosEDivisao)
{
    auto janela = abre("l0201");
    CriterioListagem* cc = criterio(janela.get(), "l_ccusto");
    auto* divide = janela->findChild<QCheckBox*>("L_DIVIDE");
    // The box is worked by the keyboard here because a later check wants the focus still on it
    // after the change.
    cc->chkTodos->setFocus();
    QTest::keyClick(cc->chkTodos, Qt::Key_Space);
    EXPECT_TRUE(cc->Codigo->isEnabled() && cc->cmdPesquisa->isEnabled());
    EXPECT_TRUE(cc->Codigo->text().isEmpty());
    EXPECT_TRUE(cc->chkTodos->hasFocus());
    EXPECT_FALSE(divide->isChecked() || divide->isEnabled());
    // Filled by hand so that the emptying done by ticking the box can be seen; both were blank
    // until now.
    cc->Codigo->setText("CC1");
    cc->Descricao->setText("Serviços Gerais");
    cc->chkTodos->click();
    EXPECT_FALSE(cc->Codigo->isEnabled() || cc->cmdPesquisa->isEnabled());
    EXPECT_TRUE(cc->Codigo->text().isEmpty() && cc->Descricao->text().isEmpty());
    EXPECT_TRUE(divide->isChecked() && divide->isEnabled());
    // The user's own choice is not remembered: the split is unticked, then the "all" box is
    // cleared and ticked again, and the split must come back ticked.
    divide->click();
    cc->chkTodos->click();
    cc->chkTodos->click();
    EXPECT_TRUE(divide->isChecked());

    // In the balance the split stays as the user leaves it.
    auto balancete = abre("L0204");
    CriterioListagem* todos = criterio(balancete.get(), "l_ccusto");
    auto* divisao = balancete->findChild<QCheckBox*>("L_DIVIDE");
    // Same steps as above with the opposite result: clearing the box leaves the split ticked and
    // enabled, and ticking it again does not restore a split the user removed.
    todos->chkTodos->click();
    EXPECT_TRUE(todos->Codigo->isEnabled() && todos->cmdPesquisa->isEnabled());
    EXPECT_TRUE(divisao->isChecked() && divisao->isEnabled());
    divisao->click();
    todos->chkTodos->click();
    EXPECT_FALSE(divisao->isChecked());

    auto ordenados = abre("l03");
    CriterioListagem* rubrica = criterio(ordenados.get(), "l_conta");
    // With two "all" boxes in one window, each rules its own field: freeing the heading must leave
    // the cost centre's box ticked.
    rubrica->chkTodos->click();
    EXPECT_TRUE(rubrica->Codigo->isEnabled() && rubrica->cmdPesquisa->isEnabled());
    EXPECT_TRUE(ordenados->findChild<QCheckBox*>("L_TODOS")->isChecked());
}

// Esc on the first control does nothing; Enter walks the rows in order,
// passing over a disabled field, and Esc walks back.
TEST_F(ListagensPlano, TeclasEnterEEsc)
{
    // The order of focus with the "all" boxes still ticked, which is why l_ccusto and the other
    // blocked code fields do not appear. A range window starts at l_contai, the others at l_todas.
    const std::pair<const char*, QStringList> casos[] = {
        {"l0201",
         {"l_contai", "l_contaf", "L_TODOS", "l_tipo", "L_DATAI", "L_DATAF", "L_DIVIDE", "l_imprimir", "l_saida"}},
        {"L0202", {"l_todas", "L_TODOS", "l_tipo", "L_DATAI", "L_DATAF", "l_imprimir", "l_saida"}},
        {"L0203", {"l_contai", "l_contaf", "L_TODOS", "L_DATAI", "L_DATAF", "l_imprimir", "l_saida"}},
        {"L0204",
         {"l_contai", "l_contaf", "L_TODOS", "L_TIPO", "L_DATAI", "L_DATAF", "L_DIVIDE", "l_imprimir", "l_saida"}},
        {"l03", {"l_todas", "L_TODOS", "L_DATAI", "L_DATAF", "l_imprimir", "l_saida"}},
        {"L04", {"l_todas", "l_todos", "l_todosf", "l_datai", "l_dataf", "l_imprimir", "l_saida"}},
    };
    // Gives the name a table row uses for the focused widget. In a date control the focus sits in
    // its inner txtData, yet the expected name is that of the control itself.
    const auto nome = AjudaJanelas::nomeDoControlo;
    for (const auto& [chave, ordem] : casos) {
        SCOPED_TRACE(chave);
        auto janela = abre(chave);
        QWidget* primeira = janela->findChild<QWidget*>(ordem.front());
        primeira->setFocus();
        // Keys go to whichever widget has the focus at that moment, as real typing would, and not
        // to a widget found by name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(nome(QApplication::focusWidget()), ordem.front());
        QStringList vistos{nome(QApplication::focusWidget())};
        // One Enter fewer than there are names: nine names in l0201 take eight presses. The last
        // of them falls on l_imprimir and must move to l_saida without printing.
        for (qsizetype i = 1; i < ordem.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            vistos << nome(QApplication::focusWidget());
        }
        EXPECT_EQ(vistos, ordem);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // From the last control, Esc has to land on the one before it, which is l_imprimir in each
        // row.
        EXPECT_EQ(nome(QApplication::focusWidget()), ordem[ordem.size() - 2]);
    }
}

// The lookups list every heading with the window's column titles; the code
// chosen goes into the field alone, the title waiting for the leave check;
// a cancelled list empties the field.
TEST_F(ListagensPlano, ListasDeEscolha)
{
    struct Caso {
        const char* chave;
        const char* botao;
        const char* campo;
        QString titulo;
        QStringList colunas;
        // Rows expected in the picker, equal to what SetUp inserted: four headings, one cost
        // centre, one supplier.
        int linhas;
    };
    const Caso casos[] = {
        {"l0201", "UM", "l_contai", "Plano", {"Rúbrica", "Título", "Tipo"}, 4},
        {"l0201", "TRES", "l_ccusto", "CENTROS DE CUSTO", {"CÓDIGO", "DESCRIÇÃO"}, 1},
        {"L0203", "DOIS", "l_contaf", "Plano", {"Conta", "Titulo", "Tipo"}, 4},
        {"L0203", "TRES", "l_ccusto", "CENTROS DE CUSTO", {"CODIGO", "DESCRIÇÃO"}, 1},
        {"L0202", "UM", "l_conta", "Plano", {"Rúbrica", "Titulo", "Tipo"}, 4},
        {"l03", "DOIS", "l_ccusto", "CENTROS DE CUSTO", {"CODIGO", "DESCRIÇÃO"}, 1},
        {"L0204", "UM", "l_contai", "Plano", {"Rúbrica", "Titulo", "Tipo"}, 4},
        {"L0204", "TRES", "l_ccusto", "CENTROS DE CUSTO", {"CODIGO", "DESCRIÇÃO"}, 1},
        {"L04", "UM", "l_conta", "Plano", {"Rúbrica", "Titulo", "Tipo"}, 4},
        {"L04", "TRES", "l_for", "Pesquisa de Fornecedores", {"Codigo", "Nome do Fornecedor", "Contribuinte"}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.botao);
        auto janela = abre(c.chave);
        CriterioListagem* k = criterio(janela.get(), c.campo);
        if (k->chkTodos)
            k->chkTodos->setChecked(false);
        k->Descricao->setText("antes");
        RespostasDialogo r;
        QString titulo;
        QStringList colunas;
        QString escolhido;
        int linhas = 0;
        // Runs while the click below is still in progress, with the picker open, and copies what
        // it shows into the local variables captured by reference. The comparisons wait until the
        // click returns. The cast requires the dialog to be a WPesqTabelas.
        r.responde([&](QDialog& d) {
            auto& w = static_cast<WPesqTabelas&>(d);
            titulo = w.windowTitle();
            for (int i = 0; i < w.Lista->model()->columnCount(); ++i)
                colunas << w.Lista->model()->headerData(i, Qt::Horizontal).toString();
            linhas = w.Lista->model()->rowCount();
            // The last row is chosen so that a heading list, with four rows, proves the selection
            // is used: index 3 and not the first one.
            const QModelIndex ultima = w.Lista->model()->index(linhas - 1, 0);
            escolhido = ultima.data().toString();
            w.Lista->setCurrentIndex(ultima);
            QTest::keyClick(w.Lista, Qt::Key_Return);
            return w.result();
        });
        k->cmdPesquisa->click();
        EXPECT_EQ(titulo, c.titulo);
        EXPECT_EQ(colunas, c.colunas);
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(k->Codigo->text(), escolhido);
        EXPECT_EQ(k->Descricao->text(), "antes");
        EXPECT_TRUE(k->Codigo->hasFocus());
        // A second answer for the same window, this time cancelling. The field holds the code just
        // chosen, so an empty field afterwards shows that cancelling clears it.
        r.responde([](QDialog& d) {
            static_cast<WPesqTabelas&>(d).Cancelar->click();
            return d.result();
        });
        k->cmdPesquisa->click();
        EXPECT_EQ(k->Codigo->text(), "");
        EXPECT_EQ(k->Descricao->text(), "antes");
    }
}

// A date that is not one says "Data Inválida ! " and puts the focus back in
// that date, or in the balance on the start date from either; an empty date
// passes.
TEST_F(ListagensPlano, DataInvalidaAoSair)
{
    // Window, date being left, and date that should end up with the focus. The last two differ
    // only for the end date of L0204, which sends the user to L_DATAI.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"L0203", "L_DATAI", "L_DATAI"},
        {"L0203", "L_DATAF", "L_DATAF"},
        {"L0204", "L_DATAI", "L_DATAI"},
        {"L0204", "L_DATAF", "L_DATAI"},
    };
    for (const auto& [chave, nome, foco] : casos) {
        SCOPED_TRACE(std::string(chave) + " " + nome);
        auto janela = abre(chave);
        auto* data = janela->findChild<Edatas*>(nome);
        data->setFocus();
        QApplication::processEvents();
        // Well formed but not a day, since February 2026 has 28.
        data->txtData->setText("31-02-2026");
        RespostasDialogo r;
        janela->findChild<QPushButton*>("l_imprimir")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(r.textos(), QStringList{"Data Inválida ! "});
        EXPECT_TRUE(janela->findChild<Edatas*>(foco)->txtData->hasFocus());
        // The focus may have been sent to the other date, so it is brought back before clearing
        // and leaving again. The same recorder is still in use: a count of 1 means the empty date
        // added no message.
        data->setFocus();
        QApplication::processEvents();
        data->txtData->clear();
        janela->findChild<QPushButton*>("l_imprimir")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(r.vistos(), 1);
    }
}

// A chart without headings leaves the range empty.
TEST_F(ListagensPlano, PlanoVazioFaixaVazia)
{
    // Has to come before the windows open, since the default range is already in place when a
    // window is shown.
    Sql::executa(*db, "DELETE FROM plano");
    for (const char* chave : {"l0201", "L0203", "L0204"}) {
        auto janela = abre(chave);
        for (const char* nome : {"l_contai", "l_contaf"})
            EXPECT_EQ(janela->findChild<QLineEdit*>(nome)->text(), "") << chave << nome;
        for (const char* nome : {"l_tituloi", "l_titulof"})
            EXPECT_EQ(janela->findChild<QLabel*>(nome)->text(), "") << chave << nome;
    }
}
