/*
 * Tests the main window's menu: the tree MenuPrincipal::arvore describes, the action made for each
 * of its entries, and what a choice does. A choice looks its key up in the registry filled by
 * RegistaJanela and RegistaAccao, then opens a window in the MDI area, brings forward the one
 * already open, or runs a routine. Tests put their own windows and routines in the place of the
 * real ones to count runs or throw errors. The registry and the signed-on user are shared by the
 * whole process, so the fixture sets them before each test and empties the registry after it.
 */
#include "AvisosQt.h"
#include "DiaCorrente.h"
#include "RespostasDialogo.h"

#include "shell/AreaFundo.h"
#include "shell/Janelas.h"
#include "app/RegistaPrograma.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "core/MenuAcessos.h"
#include "core/MenuPrincipal.h"
#include "shell/WAcerca.h"
#include "shell/WOrvandel.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "QtGTest.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Calls f on every entry, those with children included, a parent before its children.
void folhas(const QList<EntradaMenu>& entradas, const std::function<void(const EntradaMenu&)>& f)
{
    for (const EntradaMenu& e : entradas) {
        f(e);
        folhas(e.filhos, f);
    }
}

// Stands for the requisition window: the controls its two modes set.
QWidget* requisicaoFalsa()
{
    // The controls are looked up by object name, so the names must match those the menu's modes
    // use. Each is a child of w and is deleted with it.
    auto* w = new QWidget;
    for (const char* nome : {"Adicionar", "Eliminar", "Encerrar", "Imprimir", "EliReq"})
        (new QPushButton(w))->setObjectName(nome);
    for (const char* nome : {"Para", "Lina", "Linb"})
        (new QLineEdit(w))->setObjectName(nome);
    (new QGroupBox(w))->setObjectName("Frame1");
    return w;
}

// Gives each test a shown main window over the program's full registry, signed on as user 02, who
// is not the supervisor.
class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistaPrograma();
        CodUtilizador = "02";
        NomeUtilizador = "ANA";
        principal = std::make_unique<WOrvandel>();
        // The unique_ptr owns the window; if closing it deleted it too, reset would delete it a
        // second time.
        principal->setAttribute(Qt::WA_DeleteOnClose, false);
        principal->show();
    }
    void TearDown() override
    {
        // The window goes first, with the child windows still open in it; then the registry is
        // emptied, so nothing a test registered reaches the next one.
        principal.reset();
        Janelas::limpa();
    }
    std::unique_ptr<WOrvandel> principal;
};

} // namespace

TEST_F(Menus, CadaEntradaExisteComOSeuNomeELegenda)
{
    int n = 0;
    QStringList chaves;
    // The ASSERT inside leaves only this lambda, so the walk goes on to the next entry and the
    // count below then falls short as well.
    folhas(MenuPrincipal::arvore(), [&](const EntradaMenu& e) {
        QAction* a = principal->accao(e.chave);
        ASSERT_NE(a, nullptr) << e.chave.toStdString();
        EXPECT_EQ(a->text(), e.legenda);
        EXPECT_EQ(a->isEnabled(), e.visivel) << e.chave.toStdString(); // a hidden action is disabled
        // Actions are found by key alone, so a repeated key would make one of the two entries
        // unreachable.
        EXPECT_FALSE(chaves.contains(e.chave)) << e.chave.toStdString();
        chaves << e.chave;
        ++n;
    });
    // Counts parents and leaves alike; it changes whenever an entry is added to the tree or taken
    // out.
    EXPECT_EQ(n, 82);
    EXPECT_FALSE(principal->accao("l07")->isVisible());
    EXPECT_EQ(principal->accao("E04")->text(), "&Processamento de Folhas de Fornecedores");
    EXPECT_EQ(principal->accao("mnuMapaTRib")->text(), "Mapa  da Despesa em Conta");
    // Slots are numbered from 1, the last included. Each must name a menu key that exists, or its
    // access right would govern nothing.
    for (int k = 1; k <= MenuAcessos::Slots; ++k)
        EXPECT_NE(principal->accao(MenuAcessos::slot(k).menu), nullptr) << k;
}

TEST_F(Menus, DireitosVaziosFechamOsMenusDePrimeiroNivel)
{
    // An empty rights string closes the first group of entries and leaves the second as it was, so
    // it is not the same as disabling the whole menu.
    principal->aplicaAcessos("");
    for (const char* chave : {"T00", "F00", "E00", "R00", "L00", "U00", "E04", "t01"})
        EXPECT_FALSE(principal->accao(chave)->isEnabled()) << chave;
    for (const char* chave : {"s0", "E05", "mnucat", "U06", "l0101"})
        EXPECT_TRUE(principal->accao(chave)->isEnabled()) << chave;
}

TEST_F(Menus, EntradaSemRegistoNaoAbreNadaEFicaNoRegisto)
{
    // Nothing registered is a fault of the program's list: logged, no window, no box.
    Janelas::limpa();
    RespostasDialogo respostas;
    AvisosQt avisos;
    for (const char* chave : {"T0102", "mnuActDB"})
        principal->escolhe(chave);
    Janelas::abreComValores("WHistRubMes", {});
    EXPECT_TRUE(principal->mdiArea->subWindowList().isEmpty());
    // mnuActDB normally asks for confirmation; with nothing registered it asks nothing, so the
    // registry is consulted before the question.
    EXPECT_EQ(respostas.vistos(), 0);
    // One warning for each of the three attempts, in the order they were made.
    ASSERT_EQ(avisos.lista().size(), 3);
    EXPECT_TRUE(avisos.lista()[0].contains("T0102"));
    EXPECT_TRUE(avisos.lista()[1].contains("mnuActDB"));
    EXPECT_TRUE(avisos.lista()[2].contains("WHistRubMes"));

    // A registered window opens once; a second choice brings it to the front.
    int criadas = 0;
    // Registered after the main window was built: the registry is read at the time of the choice,
    // not when the menu is made.
    RegistaJanela("T0102", [&] {
        ++criadas;
        auto* w = new QWidget;
        w->setWindowTitle("Bancos");
        return w;
    });
    // A second window takes the front, so the next choice of T0102 has something to come forward
    // over.
    RegistaJanela("E01", [] { return new QWidget; });
    principal->escolhe("T0102");
    principal->escolhe("E01");
    principal->escolhe("T0102");
    EXPECT_EQ(criadas, 1);
    // Three choices, two windows: the third choice created nothing.
    EXPECT_EQ(principal->mdiArea->subWindowList().size(), 2);
    EXPECT_EQ(principal->mdiArea->activeSubWindow()->windowTitle(), "Bancos");

    // A routine runs at once, every time.
    int corridas = 0;
    // Unlike a window, a routine has no open state to return to, so two choices are two runs. It
    // receives the main window as its parent.
    RegistaAccao("T0201", [&](QWidget* pai) {
        EXPECT_EQ(pai, principal.get());
        ++corridas;
    });
    principal->escolhe("T0201");
    principal->escolhe("T0201");
    EXPECT_EQ(corridas, 2);
}

TEST_F(Menus, AcercaEUtilizadoresSaoDoNucleo)
{
    principal->escolhe("U06");
    QMdiSubWindow* acerca = principal->janela("U06");
    ASSERT_NE(acerca, nullptr);
    EXPECT_NE(qobject_cast<WAcerca*>(acerca->widget()), nullptr);
    EXPECT_EQ(acerca->pos(), QPoint(0, 0));
    acerca->widget()->findChild<QPushButton*>()->click();
    // The closed window is deleted by a posted event, which no event loop is running here to
    // deliver; without this call the lookup below would still find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principal->janela("U06"), nullptr);
}

TEST_F(Menus, ModosDaRequisicaoDeixamTudoComoCadaUmPede)
{
    // Both entries give the same window name, WReq, so they share one window and the mode depends
    // on the last choice.
    RegistaJanela("R01", requisicaoFalsa, "WReq");
    RegistaJanela("R02", requisicaoFalsa, "WReq");
    // The restricted mode comes first, so that R01 has hidden and disabled controls to restore. A
    // mode that set only its own differences would fail below.
    principal->escolhe("R02");
    QWidget* req = principal->janela("WReq")->widget();
    // Fetches the control again by name at each use; isVisibleTo then tells whether it would show
    // with its window, whatever the state of the windows around it.
    auto c = [req](const char* nome) { return req->findChild<QWidget*>(nome); };
    EXPECT_FALSE(c("Adicionar")->isVisibleTo(req));
    EXPECT_FALSE(c("Para")->isEnabled());
    EXPECT_FALSE(c("Frame1")->isEnabled());
    EXPECT_TRUE(c("EliReq")->isVisibleTo(req));

    principal->escolhe("R01");
    // The second choice switched the mode of the open window instead of opening another.
    EXPECT_EQ(principal->mdiArea->subWindowList().size(), 1);
    for (const char* nome : {"Adicionar", "Eliminar", "Encerrar"})
        EXPECT_TRUE(c(nome)->isVisibleTo(req)) << nome;
    for (const char* nome : {"Adicionar", "Para", "Lina", "Linb", "Frame1"})
        EXPECT_TRUE(c(nome)->isEnabled()) << nome;
    EXPECT_FALSE(c("EliReq")->isVisibleTo(req));
}

TEST_F(Menus, AcertoDeTransporteSoParaOSupervisor)
{
    // The guard is the menu's; the window itself wants a year database.
    RegistaJanela("mnuacereqtrans", [] { return new QWidget; });
    RespostasDialogo respostas;
    // User 02 gets the refusal and no window.
    principal->escolhe("mnuacereqtrans");
    EXPECT_EQ(respostas.textos(), QStringList{"Só o supervisor pode aceder a esta opção!"});
    EXPECT_TRUE(principal->mdiArea->subWindowList().isEmpty());

    // The code is read at each choice, so the change takes effect without building the main window
    // again.
    CodUtilizador = "01";
    principal->escolhe("mnuacereqtrans");
    // The supervisor also gets a box, but this one is a notice and the window opens after it.
    EXPECT_EQ(respostas.titulos().last(), "Atenção");
    EXPECT_EQ(principal->mdiArea->subWindowList().size(), 1);
}

TEST_F(Menus, ActualizacaoDaBaseDadosPedeConfirmacao)
{
    RespostasDialogo respostas;
    int corridas = 0;
    RegistaAccao("mnuActDB", [&](QWidget*) { ++corridas; });
    // Answers are given before the choice, because the box is answered while escolhe is still
    // running. 0 declines and the routine must not run; 1 confirms.
    respostas.responde(0);
    principal->escolhe("mnuActDB");
    EXPECT_EQ(corridas, 0);
    respostas.responde(1);
    principal->escolhe("mnuActDB");
    EXPECT_EQ(corridas, 1);
    // Two choices, two questions: an earlier answer is not remembered.
    EXPECT_EQ(respostas.titulos(), (QStringList{"Actualização ", "Actualização "}));
}

TEST_F(Menus, BarraDeEstado)
{
    // The setting spells the year "aaaa", which Qt's date formats do not know; the bar must show
    // the date as "yyyy" would.
    FormatoDataCurta = "dd-MM-aaaa";
    // Read before the clock is refreshed, so the matcher knows the earliest day the bar may show.
    const QDate antes = QDate::currentDate();
    principal->actualizaRelogio();
    EXPECT_THAT(principal->StatusBar1[1]->text(), diaDesde(antes, "dd-MM-yyyy"));
    // Only the length is checked, since the time itself moves on.
    EXPECT_EQ(principal->StatusBar1[2]->text().size(), 5);
    EXPECT_EQ(principal->StatusBar1[3]->text(), "02 - ANA");
    // In milliseconds: the bar is refreshed every ten seconds.
    EXPECT_EQ(principal->Timer1->interval(), 10000);
    EXPECT_TRUE(principal->Timer1->isActive());
    EXPECT_FALSE(WOrvandel::Logotipo().isNull());
}

TEST_F(Menus, LetraSublinhadaDeUmBotaoDaJanelaActivaCarregaNele)
{
    // A child window with a field and a "&Registar" button: Alt+R is also the
    // menu bar's "&Requisições".
    int registos = 0;
    RegistaJanela("T0102", [&] {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(new QLineEdit(w));
        auto* registar = new QPushButton("&Registar", w);
        QObject::connect(registar, &QPushButton::clicked, [&] { ++registos; });
        l->addWidget(registar);
        return w;
    });
    // Key shortcuts and focus need an active window; without one, setFocus below would not give
    // the field the focus.
    QApplication::setActiveWindow(principal.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    principal->escolhe("T0102");
    auto* campo = principal->janela("T0102")->widget()->findChild<QLineEdit*>();
    campo->setFocus();
    ASSERT_TRUE(campo->hasFocus());

    // The key goes to the field, not to the button, as when the user is typing there.
    QTest::keyClick(campo, Qt::Key_R, Qt::AltModifier);
    // Waits up to two seconds, so the click may come through the event loop rather than within the
    // key press.
    EXPECT_TRUE(QTest::qWaitFor([&] { return registos == 1; }, 2000));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr); // no menu opened
    EXPECT_EQ(campo->text(), "");                          // nor was the letter typed

    // A caption's letter goes to the box it names, which it ticks.
    QWidget* janela = principal->janela("T0102")->widget();
    auto* caixa = new QCheckBox(janela);
    auto* legenda = new QLabel("F&ornecedor:", janela);
    // The buddy is the control that the label's underlined letter stands for.
    legenda->setBuddy(caixa);
    janela->layout()->addWidget(legenda);
    janela->layout()->addWidget(caixa);
    // Children added to a window already shown stay hidden until shown themselves.
    legenda->show();
    caixa->show();
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return caixa->isChecked(); }, 2000));
    EXPECT_TRUE(caixa->hasFocus());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // A letter no button of the child window has still opens its menu.
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_T, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "T00");
    // An open popup keeps hold of the keyboard and mouse, so it is closed before the test ends.
    menu->close();
    // Still one click: neither Alt+O nor Alt+T pressed the button.
    EXPECT_EQ(registos, 1);
}

TEST_F(Menus, ErroNumaRotinaOuJanelaMostraSeEOProgramaContinua)
{
    RespostasDialogo respostas;
    // Four failures: a database error and a general one from routines, a database error from a
    // window's creation, and a general one after a confirmation.
    RegistaAccao("T0201", [](QWidget*) { throw ErroBD(ErroBD::ChaveDuplicada, "UNIQUE constraint failed"); });
    RegistaAccao("T0202", [](QWidget*) { throw std::runtime_error("avaria"); });
    RegistaJanela("T0102", []() -> QWidget* { throw ErroBD(ErroBD::TabelaNaoExiste, "no such table: bancos"); });
    RegistaAccao("mnuActDB", [](QWidget*) { throw std::runtime_error("avaria na actualização"); });
    principal->accao("T0201")->trigger();
    principal->accao("T0202")->trigger();
    principal->accao("T0102")->trigger();
    respostas.responde(1); // confirms the upgrade
    principal->escolhe("mnuActDB");
    // Five boxes for four errors, as the upgrade asks first. An ErroBD is told by its kind,
    // without the database's own text; any other exception gets the general message with its
    // what() on a second line.
    EXPECT_EQ(respostas.textos(),
              QStringList({"Chave duplicada no indexado.",
                           "Ocorreu um erro inesperado e a operação não foi concluída.\navaria",
                           "A Tabela não existe !", "Actualização ",
                           "Ocorreu um erro inesperado e a operação não foi concluída.\navaria na actualização"}));
    // The window whose creation threw leaves no empty frame behind.
    EXPECT_TRUE(principal->mdiArea->subWindowList().isEmpty());

    // A button handler that throws outside any guarded call is stopped by
    // the application object.
    RegistaJanela("T0103", [] {
        auto* w = new QWidget;
        auto* b = new QPushButton("&Gravar", w);
        QObject::connect(b, &QPushButton::clicked, [] { throw ErroBD(ErroBD::DiscoCheio, "disk full"); });
        return w;
    });
    principal->escolhe("T0103");
    auto* gravar = principal->janela("T0103")->widget()->findChild<QPushButton*>();
    // A real click, delivered as an event: the exception leaves the handler after escolhe has
    // returned, so the guard around a choice cannot catch it.
    QTest::mouseClick(gravar, Qt::LeftButton);
    EXPECT_EQ(respostas.textos().last(), "Disco Cheio \nTente Limpar alguns ficheiros !");

    // The main window goes on working.
    principal->escolhe("U06");
    EXPECT_NE(principal->janela("U06"), nullptr);
    // The window whose button failed is still open, beside the one just chosen.
    EXPECT_EQ(principal->mdiArea->subWindowList().size(), 2);
}
