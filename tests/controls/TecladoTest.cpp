/*
 * Sends real key events to small windows to check the keyboard convention that EDiv installs, then
 * calls the form and list helpers of Diversos directly. The keyboard tests build a window, tag its
 * fields, install the convention, and show and activate the window before any key is sent, because
 * focus can only be checked in an active window. Tags decide which controls Enter and Esc navigate
 * from, while the replaced apostrophe and the Alt rule hold with or without a tag. The tests that
 * open a modal dialog queue their answer beforehand, since the call does not return until the
 * dialog closes.
 */
#include "RespostasDialogo.h"

#include "controls/EDiv.h"
#include "controls/Valor.h"
#include "core/Definicoes.h"
#include "core/MainMod.h"

#include "QtGTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A form with three tagged fields and an untagged description box.
struct Ficha {
    // Held by value, it owns the fields below once the layout has given them this parent, so they
    // go when the form goes.
    QWidget janela;
    QLineEdit* txt1 = new QLineEdit;
    QLineEdit* txt2 = new QLineEdit;
    QLineEdit* txt3 = new QLineEdit;
    QPlainTextEdit* descricao = new QPlainTextEdit;

    Ficha()
    {
        // Widgets enter the focus chain in the order they are added here, which is the order the
        // tests expect from Enter and Esc: txt1, txt2, txt3, descricao.
        auto* l = new QVBoxLayout(&janela);
        for (QWidget* w : {static_cast<QWidget*>(txt1), static_cast<QWidget*>(txt2), static_cast<QWidget*>(txt3)}) {
            EDiv::PoeTag(w, "1");
            l->addWidget(w);
        }
        l->addWidget(descricao);
        EDiv::InstalaTeclado(&janela);
        janela.show();
        // Without an active window hasFocus() stays false and every focus check in the tests would
        // fail.
        QApplication::setActiveWindow(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
};

} // namespace

TEST(Teclado, EnterEEscMudamDeCampoEApostrofoViraAcentoGrave)
{
    Ficha f;
    f.txt1->setFocus();
    QTest::keyClick(f.txt1, Qt::Key_Return);
    EXPECT_TRUE(f.txt2->hasFocus());
    // The key is used up by the move: it leaves nothing in the field it came from.
    EXPECT_EQ(f.txt1->text(), "");
    // The keypad's Enter is a different key code from Return and has to move the focus as well.
    QTest::keyClick(f.txt2, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(f.txt3->hasFocus());
    QTest::keyClick(f.txt3, Qt::Key_Escape);
    EXPECT_TRUE(f.txt2->hasFocus());
    QTest::keyClick(f.txt2, Qt::Key_Escape);
    EXPECT_TRUE(f.txt1->hasFocus());

    QTest::keyClicks(f.txt1, "d'a");
    EXPECT_EQ(f.txt1->text(), "d`a");

    // The untagged box keeps its Enter (a new line) and gets the backquote too.
    f.descricao->setFocus();
    QTest::keyClicks(f.descricao, "a'b");
    QTest::keyClick(f.descricao, Qt::Key_Return);
    QTest::keyClicks(f.descricao, "c");
    EXPECT_TRUE(f.descricao->hasFocus());
    EXPECT_EQ(f.descricao->toPlainText(), "a`b\nc");
}

TEST(Teclado, TagDoControloEDaSuaCaixaNaoDoContentor)
{
    // A frame tagged for navigation around an untagged description box, as a
    // window that tags all its controls and clears the tag of its texts.
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* frame = new QGroupBox;
    EDiv::PoeTag(frame, "1");
    auto* lf = new QVBoxLayout(frame);
    auto* campo = new QLineEdit;
    EDiv::PoeTag(campo, "1");
    auto* descricao = new QPlainTextEdit;
    lf->addWidget(campo);
    lf->addWidget(descricao);
    l->addWidget(frame);
    // A composite control: its tag is on the outer widget, which comes before
    // its text box in the focus chain.
    auto* valor = new Valor;
    l->addWidget(valor);
    auto* ultimo = new QLineEdit;
    EDiv::PoeTag(ultimo, "1");
    l->addWidget(ultimo);
    EDiv::InstalaTeclado(&janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    // The box has no tag but its frame has one. If the frame's tag counted for what is inside it,
    // Enter would move the focus away instead of starting a new line.
    descricao->setFocus();
    QTest::keyClicks(descricao, "a");
    QTest::keyClick(descricao, Qt::Key_Return);
    QTest::keyClicks(descricao, "b");
    EXPECT_TRUE(descricao->hasFocus());
    EXPECT_EQ(descricao->toPlainText(), "a\nb");

    // The keys arrive at the inner Text1, so the tag has to be found on the widget around it.
    // Going back from the last field must also land in Text1 and not stop at the outer widget,
    // which comes just before it in the chain.
    valor->Text1->setFocus();
    QTest::keyClick(valor->Text1, Qt::Key_Return);
    EXPECT_TRUE(ultimo->hasFocus());
    QTest::keyClick(ultimo, Qt::Key_Escape);
    EXPECT_TRUE(valor->Text1->hasFocus());
    // An untagged box is still a stop on the way: Esc from the amount goes to descricao, not past
    // it to campo.
    QTest::keyClick(valor->Text1, Qt::Key_Escape);
    EXPECT_TRUE(descricao->hasFocus());
}

// A composite control whose text box a window has put after a later field
// in the tab order: Enter and Esc follow that order, as Tab does.
TEST(Teclado, ComposicaoNaOrdemDadaAoSeuCampo)
{
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* primeiro = new QLineEdit;
    auto* valor = new Valor;
    auto* segundo = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(primeiro), static_cast<QWidget*>(valor),
                       static_cast<QWidget*>(segundo)}) {
        EDiv::PoeTag(w, "1");
        l->addWidget(w);
    }
    // The layout alone would give primeiro, valor, segundo. This call makes the stops primeiro,
    // segundo, Text1, and it comes after the loop because adding a widget to the layout is what
    // places it in the window's chain.
    QWidget::setTabOrder(segundo, valor->Text1);
    EDiv::InstalaTeclado(&janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    primeiro->setFocus();
    QTest::keyClick(primeiro, Qt::Key_Return);
    EXPECT_TRUE(segundo->hasFocus());
    QTest::keyClick(segundo, Qt::Key_Return);
    EXPECT_TRUE(valor->Text1->hasFocus());
    QTest::keyClick(valor->Text1, Qt::Key_Escape);
    EXPECT_TRUE(segundo->hasFocus());
}

TEST(Teclado, ConvencaoValeDentroDoTratamentoDeUmaTeclaTrocada)
{
    // The field's handler of a replaced key types in another field (as a box
    // opened from it would): the convention still holds there.
    Ficha f;
    // Guards against the handler running inside itself, should one of the inner keys edit txt1
    // again.
    bool dentro = false;
    QObject::connect(f.txt1, &QLineEdit::textEdited, [&] {
        if (dentro)
            return;
        dentro = true;
        f.txt2->setFocus();
        QTest::keyClicks(f.txt2, "x'");
        QTest::keyClick(f.txt2, Qt::Key_Return);
        dentro = false;
    });
    f.txt1->setFocus();
    QTest::keyClicks(f.txt1, "'");
    // Both apostrophes are replaced, the outer one in txt1 and the one typed while that was still
    // being handled; the inner Return has moved the focus on from txt2 to txt3.
    EXPECT_EQ(f.txt1->text(), "`");
    EXPECT_EQ(f.txt2->text(), "x`");
    EXPECT_TRUE(f.txt3->hasFocus());
}

// A key pressed with Alt types nothing, in a line or a box, tagged or not;
// AltGr types as it comes: as Ctrl+Alt, or on X11 without Alt (with the
// group switch, or with no modifier at all).
TEST(Teclado, AltNaoEscreveAltGrEscreve)
{
    // The first three members describe the key event, with its text given apart from its key; fica
    // is what must be left in the field afterwards.
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        QString texto;
        QString fica;
    };
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
    const auto euro = Qt::Key(0x20AC); // a key with no name of its own is its character
    const Caso casos[] = {
        {Qt::Key_N, Qt::AltModifier, "n", ""},
        {Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier, "N", ""},
        {Qt::Key_Apostrophe, Qt::AltModifier, "'", ""},
        {Qt::Key_5, Qt::AltModifier | Qt::KeypadModifier, "5", ""},
        {Qt::Key_At, altGr, "@", "@"},
        {euro, altGr, "€", "€"},
        {Qt::Key_At, Qt::GroupSwitchModifier, "@", "@"},
        {euro, Qt::GroupSwitchModifier, "€", "€"},
        {euro, Qt::NoModifier, "€", "€"},
        {Qt::Key_N, Qt::NoModifier, "n", "n"},
    };
    Ficha f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + " " + std::to_string(c.mods.toInt()));
        // Each case runs in a tagged line and in an untagged box, as the rule does not depend on
        // the tag.
        for (QWidget* campo : {static_cast<QWidget*>(f.txt1), static_cast<QWidget*>(f.descricao)}) {
            f.txt1->clear();
            f.descricao->clear();
            campo->setFocus();
            // sendKeyEvent takes the text as an argument, so a case can pair any text with any
            // modifiers, such as € with Ctrl+Alt.
            QTest::sendKeyEvent(QTest::Click, campo, c.tecla, c.texto, c.mods);
            // The two texts are joined, so a character that lands in the wrong widget is noticed
            // too.
            EXPECT_EQ(f.txt1->text() + f.descricao->toPlainText(), c.fica);
            EXPECT_TRUE(campo->hasFocus());
        }
    }
}

// What Alt is for goes on: an enabled button's access key clicks it (a
// disabled one's does nothing), a label's gives its field the focus, a
// menu's picks its entry, Alt+Down opens a list; and Ctrl+letter is
// still the window's shortcut.
TEST(Teclado, TeclasDeAcessoFazemOSeuTrabalho)
{
    Ficha f;
    auto* rotulo = new QLabel("&Quantia", &f.janela);
    rotulo->setBuddy(f.txt3);
    auto* gravar = new QPushButton("&Gravar", &f.janela);
    auto* apagar = new QPushButton("&Apagar", &f.janela);
    apagar->setEnabled(false);
    auto* lista = new QComboBox(&f.janela);
    lista->addItems({"Um", "Dois"});
    int atalhos = 0;
    auto* atalho = new QShortcut(QKeySequence("Ctrl+K"), &f.janela);
    QObject::connect(atalho, &QShortcut::activated, [&] { ++atalhos; });
    // Children created after their window was shown stay hidden until shown themselves, and the
    // access keys of hidden widgets do not work.
    for (QWidget* w : f.janela.findChildren<QWidget*>())
        w->show();
    QSignalSpy cliques(gravar, &QPushButton::clicked);

    f.txt1->setFocus();
    // A is the access key of the disabled button: nothing may be clicked, and the letter may not
    // be typed either, which the check on both texts further down confirms.
    QTest::keyClick(f.txt1, Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(f.txt1, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(atalhos, 1);
    QTest::keyClick(f.txt1, Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(f.txt3->hasFocus());
    QTest::keyClick(f.txt3, Qt::Key_G, Qt::AltModifier);
    // A button pressed by its access key plays a short animation and emits clicked at its end, so
    // the signal may still be on its way.
    EXPECT_TRUE(cliques.count() == 1 || cliques.wait());
    EXPECT_EQ(f.txt1->text() + f.txt3->text(), "");

    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_D, Qt::AltModifier); // no search by the letter
    // D without Alt would search the list and select "Dois", index 1.
    EXPECT_EQ(lista->currentIndex(), 0);
    QTest::keyClick(lista, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(lista->view()->isVisible());
    // An open popup would take the keys meant for the menu that follows.
    lista->hidePopup();

    QMenu menu;
    QAction* entrada = menu.addAction("&Lista");
    menu.addAction("&Mapa");
    QSignalSpy escolhas(entrada, &QAction::triggered);
    // popup() returns at once, whereas exec() would block here and the key could never be sent.
    menu.popup(f.janela.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(escolhas.count(), 1);
}

TEST(Teclado, ControlEnterSoEngoleComTagNumerica)
{
    // The key code goes in and comes back changed: 39 becomes 96 whatever the tag, 13 and 27
    // become 0 when the tag is a number, and other codes pass. So 13 with "44" gives 0, while 13
    // with "x", or 27 with ",", stays as it was.
    struct Caso {
        int16_t tecla;
        const char* tag;
        int16_t fica;
    };
    const Caso casos[] = {
        {39, "", 96}, {39, "1", 96}, {13, "1", 0},  {27, "0", 0},  {13, "44", 0}, {13, "", 13},
        {27, ",", 27}, {13, "x", 13}, {65, "1", 65}, {10, "1", 10},
    };
    for (const Caso& c : casos) {
        int16_t k = c.tecla;
        Diversos.ControlEnter(k, c.tag);
        EXPECT_EQ(k, c.fica) << c.tecla << " tag " << c.tag;
    }
}

TEST(Teclado, EnableFrameRespeitaTagsEContentores)
{
    QWidget janela;
    auto* frame = new QGroupBox(&janela);
    auto* texto = new QLineEdit(frame);
    auto* fechar = new QPushButton(frame);
    // Untagged like texto, and yet it has to stay enabled, so that a frame switched off keeps its
    // way out.
    fechar->setObjectName("cmdFechar");
    auto* rotulo = new QLineEdit(frame);
    // A tag of "0" keeps a control out of the change.
    EDiv::PoeTag(rotulo, "0");
    auto* interior = new QFrame(frame);
    auto* dentro = new QLineEdit(interior);
    auto* tabs = new QTabWidget(frame);
    auto* pagina = new QWidget;
    auto* naPagina = new QLineEdit(pagina);
    tabs->addTab(pagina, "Um");

    // With the last argument false only the frame's direct children change, so the fields in the
    // inner frame and in the tab page keep their state.
    Diversos.EnableFrame(&janela, frame, false, false);
    EXPECT_FALSE(texto->isEnabled());
    EXPECT_TRUE(fechar->isEnabled());
    EXPECT_TRUE(rotulo->isEnabled());
    EXPECT_TRUE(interior->isEnabled());
    EXPECT_TRUE(dentro->isEnabled());
    EXPECT_TRUE(naPagina->isEnabled());

    // With the last argument true the call goes down into inner containers, but disables the
    // fields and not the containers. A disabled container would make all its children read as
    // disabled, even those meant to be left alone.
    Diversos.EnableFrame(&janela, frame, false, true);
    EXPECT_TRUE(interior->isEnabled());
    EXPECT_TRUE(tabs->isEnabled());
    EXPECT_FALSE(dentro->isEnabled());
    EXPECT_FALSE(naPagina->isEnabled());

    // A tab page as the container.
    Diversos.EnableFrame(&janela, pagina, true, false);
    EXPECT_TRUE(naPagina->isEnabled());

    // Enabling a control enables the containers around it but the outermost.
    frame->setEnabled(false);
    interior->setEnabled(false);
    Diversos.EnableControlContainer(&janela, dentro);
    // (A control's own state: WA_ForceDisabled is set only by setEnabled(false).)
    EXPECT_FALSE(dentro->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(interior->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_TRUE(frame->testAttribute(Qt::WA_ForceDisabled));
    auto* solto = new QLineEdit(&janela);
    solto->setEnabled(false);
    Diversos.EnableControlContainer(&janela, solto); // directly on the form: untouched
    EXPECT_FALSE(solto->isEnabled());
}

TEST(Teclado, GetControlDisponivelPelaOrdemDeTabulacao)
{
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    QList<QLineEdit*> campos;
    for (const char* nome : {"txtA", "txtB", "cboC", "txtD", "txtE"}) {
        auto* c = new QLineEdit;
        c->setObjectName(nome);
        l->addWidget(c);
        campos << c;
    }
    // The last two fields are ruled out in different ways, one by its tag of "0" and the other by
    // being disabled, which leaves positions 0 to 2 to choose from.
    EDiv::PoeTag(campos[4], "0");
    campos[3]->setEnabled(false);
    // Mode 1 takes the first match between the two positions and mode 2 the last; mode 3 finds
    // nothing. The last argument is a run of three-letter name prefixes: "txt" skips cboC and ends
    // at txtB, while "txtcbo" lets cboC in.
    EXPECT_EQ(Diversos.GetControlDisponivel(&janela, 0, 10, 1, "txt"), campos[0]);
    EXPECT_EQ(Diversos.GetControlDisponivel(&janela, 0, 10, 2, "txt"), campos[1]);
    EXPECT_EQ(Diversos.GetControlDisponivel(&janela, 0, 10, 2, "txtcbo"), campos[2]);
    EXPECT_EQ(Diversos.GetControlDisponivel(&janela, 0, 0, 2, "txt"), nullptr); // position 0 is never the highest
    EXPECT_EQ(Diversos.GetControlDisponivel(&janela, 0, 0, 1, "txt"), campos[0]);
    EXPECT_EQ(Diversos.GetControlDisponivel(&janela, 0, 10, 3, "txt"), nullptr);
}

TEST(Teclado, CenterFormComPaiMaisPequeno)
{
    QWidget pai;
    pai.setGeometry(100, 120, 200, 150);
    QWidget filha;
    filha.resize(400, 300);
    Diversos.CenterForm(&filha, &pai);
    // Centring would put the larger window partly before its parent's corner, so it is held at
    // that corner instead.
    EXPECT_EQ(filha.pos(), pai.frameGeometry().topLeft());

    filha.resize(100, 50);
    Diversos.CenterForm(&filha, &pai);
    // If the parent has no window frame this is x = 200 / 2 - 50 + 100 = 150 and y = 150 / 2 - 25
    // + 120 = 170.
    EXPECT_EQ(filha.pos(), QPoint(pai.frameGeometry().width() / 2 - 50 + pai.frameGeometry().left(),
                                  pai.frameGeometry().height() / 2 - 25 + pai.frameGeometry().top()));
}

TEST(Teclado, FormAlwaysOnTopNaPosicaoGuardada)
{
    QWidget janela;
    janela.setObjectName("WTeste");
    // The position is looked up under the window's object name, so both have to be set before the
    // call. A value that is not a number, as Y here, counts as 0.
    Definicoes::gravar("WTeste", "X", "1500");
    Definicoes::gravar("WTeste", "Y", "abc");
    Diversos.FormAlwaysOnTop(&janela);
    EXPECT_TRUE(janela.windowFlags() & Qt::WindowStaysOnTopHint);
    // Saved positions use 1440 units to the inch, not pixels. At 96 dpi a pixel is 15 units, and
    // 1500 becomes 100.
    const int tpp = 1440 / janela.logicalDpiX();
    EXPECT_EQ(janela.pos(), QPoint(1500 / tpp, 0));
}

TEST(Teclado, AlertDevolveAPosicaoEscolhida)
{
    RespostasDialogo respostas;
    // Queued first because Alert blocks until its window closes; the function runs while that
    // window is open.
    respostas.responde([](QDialog& d) {
        auto* lista = d.findChild<QTreeWidget*>("List1");
        lista->setCurrentItem(lista->topLevelItem(1));
        d.findChild<QPushButton*>("GravarG")->click();
        return d.result();
    });
    // The result counts from 1: row 1 of the list is the second option and gives 2, which leaves 0
    // free to mean that nothing was chosen.
    EXPECT_EQ(Diversos.Alert("Escolha", {"um", "dois", "três"}), 2);
    EXPECT_EQ(ItemEscolhido, 2);
    EXPECT_EQ(respostas.titulos().front(), "Escolha");

    respostas.responde([](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    EXPECT_EQ(Diversos.Alert("Escolha", {"um", "dois", "três"}), 0);
    EXPECT_EQ(Diversos.Alert("Escolha", {}), 0);
    EXPECT_EQ(respostas.vistos(), 2); // no window without options
}

// Stand-ins for the amount and integer controls, with their properties.
namespace teste {
// The namespace keeps this class apart from the real Valor, which is included above. The helpers
// set its values by property name, and Q_OBJECT in a source file is the reason for the moc include
// at the end.
class Valor : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Decimais MEMBER decimais)
    Q_PROPERTY(int Comprimento MEMBER comprimento)
public:
    int decimais = 0;
    int comprimento = 0;
};
class Inteiro : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Minimo MEMBER minimo)
    Q_PROPERTY(int Maximo MEMBER maximo)
    Q_PROPERTY(int Valor MEMBER valor)
public:
    int minimo = 0;
    int maximo = 0;
    // Not 0, so that a reset to zero can be seen.
    int valor = 5;
};
} // namespace teste

TEST(Teclado, CasasDecimaisELimitesPorFormulario)
{
    QWidget janela;
    auto* v1 = new teste::Valor;
    v1->setParent(&janela);
    auto* v2 = new teste::Valor;
    v2->setParent(&janela);
    v2->setObjectName("Punit");
    auto* i1 = new teste::Inteiro;
    i1->setParent(&janela);
    auto* i2 = new teste::Inteiro;
    i2->setParent(&janela);
    auto* outro = new QLineEdit(&janela);
    outro->setObjectName("Quantidade");

    Diversos.SetCasasDecimaisEmValores(&janela, 2, "Todos");
    EXPECT_EQ(v1->decimais, 2);
    EXPECT_EQ(v2->comprimento, 18);
    Diversos.SetCasasDecimaisEmValores(&janela, 4, "Punit");
    EXPECT_EQ(v2->decimais, 4);
    EXPECT_EQ(v1->decimais, 2);
    Diversos.SetCasasDecimaisEmValores(&janela, 3, "todos"); // a name, not all
    EXPECT_EQ(v1->decimais, 2);
    // The name exists but belongs to a plain line edit, which has no decimals to set: an error,
    // not a silent skip.
    EXPECT_THROW(Diversos.SetCasasDecimaisEmValores(&janela, 3, "Quantidade"), std::invalid_argument);

    // The 5 the controls start with lies within 0 to 999, so finding 0 afterwards means the value
    // was reset and not merely brought within the limits.
    Diversos.SetMinMaxEmInteiros(&janela, 0, 999, true, "Todos");
    for (teste::Inteiro* i : {i1, i2}) {
        EXPECT_EQ(i->minimo, 0);
        EXPECT_EQ(i->maximo, 999);
        EXPECT_EQ(i->valor, 0);
    }
}

TEST(Teclado, ListasComColunas)
{
    QTreeWidget lista;
    // Columns come in threes of title, width and alignment, with 1 for right. The seventh item
    // starts an incomplete group and is dropped.
    Diversos.CreateListViewCol(&lista, {"Nome", 3000, 0, "Valor", 1500, 1, "sobra"});
    EXPECT_EQ(lista.columnCount(), 2);
    EXPECT_EQ(lista.headerItem()->text(1), "Valor");
    // A width of 3000 becomes 200 pixels, which is 15 units to the pixel.
    EXPECT_EQ(lista.columnWidth(0), 200);
    EXPECT_EQ(lista.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(lista.headerItem()->textAlignment(1) & Qt::AlignRight);
}

TEST(Teclado, SelSelecionaOTextoTodo)
{
    Ficha f;
    f.txt2->setText("abc");
    Diversos.Sel(f.txt2);
    EXPECT_TRUE(f.txt2->hasFocus());
    EXPECT_EQ(f.txt2->selectedText(), "abc");
    // Code 35 acts as the End key: the cursor goes behind the third character and the selection is
    // dropped. Events are processed before the check so that a queued key has arrived.
    Diversos.MandaTeclas(35);
    QApplication::processEvents();
    EXPECT_EQ(f.txt2->cursorPosition(), 3);
    EXPECT_FALSE(f.txt2->hasSelectedText());
}

#include "TecladoTest.moc"
