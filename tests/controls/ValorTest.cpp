#include "ColaTexto.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/EDiv.h"
#include "controls/Valor.h"
#include "core/MainMod.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

Montante m(const char* t) { return *Montante::deTexto(QString::fromLatin1(t)); }

// A window with the amount field and a field after it to leave to.
class CampoValor : public ::testing::Test {
protected:
    void SetUp() override
    {
        SimboloDecimal = QStringLiteral(",");
        SimboloMilhares = QStringLiteral(".");
        AgrupamentoDigitos = QStringLiteral("3");
        janela = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela.get());
        valor = new Valor(janela.get());
        valor->setObjectName("ConvEuro");
        seguinte = new QLineEdit(janela.get());
        l->addWidget(valor);
        l->addWidget(seguinte);
        QObject::connect(valor, &Valor::KeyPress, [this](int16_t& k) { teclas << k; });
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        valor->Text1->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { janela.reset(); }
    void escreve(const QString& t) { QTest::keyClicks(valor->Text1, t); }
    void sai()
    {
        QTest::keyClick(valor->Text1, Qt::Key_Tab);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> janela;
    Valor* valor = nullptr;
    QLineEdit* seguinte = nullptr;
    QList<int16_t> teclas;
};

} // namespace

TEST_F(CampoValor, VirgulaDecimalEFormatoAoSair)
{
    EXPECT_EQ(valor->Text1->text(), "0.00"); // the edit text of 0
    escreve("12,5");
    EXPECT_EQ(valor->Text1->text(), "12.5");
    EXPECT_EQ(valor->valor(), m("12.5"));
    EXPECT_EQ(teclas, (QList<int16_t>{'1', '2', '.', '5'}));
    int saidas = 0;
    QObject::connect(valor, &Valor::evalLostFocus, [&] { ++saidas; });
    sai();
    EXPECT_EQ(valor->Text1->text(), "12,50");
    EXPECT_EQ(saidas, 1);
    EXPECT_TRUE(seguinte->hasFocus());
    valor->setValor(m("1234.5"));
    EXPECT_EQ(valor->Text1->text(), "1.234,50");
}

TEST_F(CampoValor, SegundoPontoESegundoMenos)
{
    escreve("1.2.3");
    EXPECT_EQ(valor->Text1->text(), "1.23");
    escreve("-");
    escreve("-");
    EXPECT_EQ(valor->Text1->text(), "1.23-");
    EXPECT_EQ(valor->valor(), m("1.23")); // only a leading minus counts
    valor->Text1->selectAll();
    escreve(",");
    EXPECT_EQ(valor->Text1->text(), ".");
    valor->Text1->selectAll();
    escreve("-5");
    EXPECT_EQ(valor->Text1->text(), "-5");
    EXPECT_EQ(valor->valor(), m("-5"));
}

TEST_F(CampoValor, ColadoOuLargadoSemTeclaFicaAoSair)
{
    // A paste from the context menu: no key is pressed or released.
    QApplication::clipboard()->setText("250.75");
    valor->Text1->selectAll();
    valor->Text1->paste();
    EXPECT_EQ(valor->valor(), m("250.75"));
    sai();
    EXPECT_EQ(valor->Text1->text(), "250,75");
    EXPECT_EQ(valor->valor(), m("250.75"));

    // A drop into the field while it shows the regional text reads that text.
    valor->Text1->selectAll();
    valor->Text1->insert("1.234,5");
    EXPECT_EQ(valor->valor(), m("1234.5"));
    valor->Text1->setFocus();
    sai();
    EXPECT_EQ(valor->Text1->text(), "1.234,50");
}

// A pasted text is read whole, the regional way, whichever way it came:
// the field shows the amount it holds, and holds it once left. One that is
// no amount is refused with a message, the typed amount kept.
TEST_F(CampoValor, ColadoLidoAManeiraRegional)
{
    struct Caso {
        const char* colado;
        const char* editado; // shown while the field is edited
        const char* saida;   // shown once left
        const char* recusa;  // the message, if refused
    };
    const Caso casos[] = {
        {"1,5", "1.5", "1,50", nullptr},
        {"1.234,56", "1234.56", "1.234,56", nullptr},
        {"1234,56", "1234.56", "1.234,56", nullptr},
        {"1 234,56", "1234.56", "1.234,56", nullptr},
        {"-2,5", "-2.5", "-2,50", nullptr},
        {"2,505", "2.505", "2,51", nullptr}, // rounded as typing rounds
        {"12,30 €", "12.30", "12,30", nullptr},
        {"1.5", "1.5", "1,50", nullptr},
        {"7,25\r\n", "7.25", "7,25", nullptr}, // a spreadsheet's cell
        {"\u00a012,5\u202f", "12.5", "12,50", nullptr}, // no-break spaces around
        {"\u20071\u2007234,5", "1234.5", "1.234,50", nullptr}, // a figure column's spaces
        {"0.125", "0.125", "0,13", nullptr},  // no thousands start with 0
        {"12.30", "12.30", "12,30", nullptr},
        {"\u00a0\u00a0", "", "0,00", nullptr}, // nothing: the selection goes
        {"abc", "2.5", "2,50", "O texto colado não é um valor: «abc»"},
        {"1,2,3", "2.5", "2,50", "O texto colado não é um valor: «1,2,3»"},
        {"12 34", "2.5", "2,50", "O texto colado não é um valor: «12 34»"},
    };
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + c.colado);
            RespostasDialogo respostas;
            valor->Text1->setFocus();
            valor->Text1->selectAll();
            escreve("2,5");
            valor->Text1->selectAll();
            colaTexto(valor->Text1, QString::fromUtf8(c.colado), via);
            mostraAvisosCampo();
            EXPECT_EQ(respostas.textos(), c.recusa ? QStringList{QString::fromUtf8(c.recusa)} : QStringList());
            EXPECT_EQ(valor->Text1->text(), QString::fromUtf8(c.editado));
            sai();
            EXPECT_EQ(valor->Text1->text(), QString::fromUtf8(c.saida));
            EXPECT_EQ(valor->valor(), Diversos.StrToCurr(QString::fromUtf8(c.saida)));
        }
    }
}

// Pasted into the edit text, a number goes where the cursor is, as typed;
// dropped on a field that shows its amount formatted, it takes its place.
TEST_F(CampoValor, ColadoNoMeioOuLargadoForaDaEdicao)
{
    RespostasDialogo respostas;
    escreve("12");
    colaTexto(valor->Text1, "3,5", ViaColagem::Colar);
    EXPECT_EQ(valor->Text1->text(), "123.5");
    EXPECT_EQ(valor->valor(), m("123.5"));
    colaTexto(valor->Text1, ",5", ViaColagem::Largar); // a second decimal sign
    mostraAvisosCampo();
    EXPECT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(valor->Text1->text(), "123.5");
    EXPECT_EQ(valor->Text1->cursorPosition(), 5);
    colaTexto(valor->Text1, "0", ViaColagem::Largar);
    EXPECT_EQ(valor->Text1->text(), "123.50");

    sai();
    ASSERT_TRUE(seguinte->hasFocus());
    for (ViaColagem via : {ViaColagem::Largar, ViaColagem::Inserir}) {
        SCOPED_TRACE(nomeVia(via));
        valor->setValor(m("8"));
        valor->Text1->setCursorPosition(2);
        colaTexto(valor->Text1, "1.234,5", via);
        EXPECT_EQ(valor->Text1->text(), "1.234,50");
        EXPECT_EQ(valor->valor(), m("1234.5"));
        EXPECT_TRUE(seguinte->hasFocus());
    }
    EXPECT_EQ(respostas.vistos(), 1);
}

// Beyond the amount's range the message and what typing then does; longer
// than the field takes, refused, the field's length cutting nothing.
TEST_F(CampoValor, ColadoForaDoLimiteOuDoComprimento)
{
    RespostasDialogo respostas;
    valor->setComprimento(30);
    valor->Text1->selectAll();
    colaTexto(valor->Text1, "999.999.999.999.999,00", ViaColagem::Colar);
    EXPECT_EQ(respostas.textos(), QStringList{"Número demasiado Grande !\no Máximo é 922,337,203,685,477.00"});
    EXPECT_EQ(valor->valor(), Montante());
    EXPECT_EQ(valor->Text1->text(), "0.00");

    valor->setComprimento(8);
    valor->Text1->selectAll();
    escreve("4");
    valor->Text1->selectAll();
    colaTexto(valor->Text1, "12.345.678,9", ViaColagem::Colar);
    mostraAvisosCampo();
    EXPECT_EQ(respostas.textos().value(1), "O valor colado não cabe no campo: «12.345.678,9»");
    EXPECT_EQ(valor->Text1->text(), "4");
    EXPECT_EQ(valor->valor(), m("4"));
    colaTexto(valor->Text1, "234.567,8", ViaColagem::Colar); // "234567.8" fits
    EXPECT_EQ(valor->valor(), m("234567.8"));
    EXPECT_EQ(respostas.vistos(), 2);
}

// Outside editing the amount is shown whole, however many separators its
// regional text adds to the characters the field's length lets be typed;
// typing is bound by that length as before.
TEST_F(CampoValor, ValorMostradoInteiroForaDaEdicao)
{
    RespostasDialogo respostas;
    valor->setComprimento(18);
    valor->setDecimais(4);
    valor->Text1->selectAll();
    escreve("12345678901.1239");
    sai();
    EXPECT_EQ(valor->Text1->text(), "12.345.678.901,1239");
    EXPECT_EQ(valor->valor(), m("12345678901.1239"));
    valor->Text1->setFocus();
    EXPECT_EQ(valor->Text1->text(), "12345678901.1239");
    valor->Text1->end(false);
    escreve("567");
    EXPECT_EQ(valor->Text1->text(), "12345678901.123956");

    valor->setDecimais(2);
    valor->Text1->setFocus();
    valor->Text1->selectAll();
    colaTexto(valor->Text1, "92233720368547,58", ViaColagem::Colar);
    sai();
    EXPECT_EQ(valor->Text1->text(), "92.233.720.368.547,58");
    EXPECT_EQ(valor->valor(), m("92233720368547.58"));
    // Set from code, and dropped on the field without the focus.
    valor->setValor(m("123456789012.5"));
    EXPECT_EQ(valor->Text1->text(), "123.456.789.012,50");
    colaTexto(valor->Text1, "-92.233.720.368.547,5", ViaColagem::Largar);
    EXPECT_EQ(valor->Text1->text(), "-92.233.720.368.547,50");
    EXPECT_EQ(respostas.vistos(), 0);
}

TEST_F(CampoValor, BarraPedeCalculadoraELetraVaiAoFim)
{
    int calculadora = 0;
    QObject::connect(valor, &Valor::ShowCalculadora, [&] { ++calculadora; });
    escreve("12");
    valor->Text1->setCursorPosition(1);
    escreve("\\");
    EXPECT_EQ(calculadora, 1);
    EXPECT_EQ(valor->Text1->text(), "12");
    escreve("x");
    EXPECT_EQ(valor->Text1->text(), "12");
    EXPECT_EQ(valor->Text1->cursorPosition(), 2);
    EXPECT_EQ(teclas, (QList<int16_t>{'1', '2'}));
}

// The message's maximum is one text, whatever the regional separators.
TEST_F(CampoValor, NumeroForaDoLimite)
{
    RespostasDialogo respostas;
    valor->setComprimento(30);
    const std::pair<const char*, const char*> separadores[] = {{",", "."}, {".", ","}, {",", " "}};
    for (const auto& [decimal, milhares] : separadores) {
        SCOPED_TRACE(std::string(decimal) + milhares);
        SimboloDecimal = QString::fromLatin1(decimal);
        SimboloMilhares = QString::fromLatin1(milhares);
        valor->setValor(m("7"));
        valor->Text1->setFocus();
        valor->Text1->selectAll();
        escreve(QString(15, u'9')); // 999,999,999,999,999 is already too large
        EXPECT_EQ(respostas.textos().value(respostas.vistos() - 1),
                  "Número demasiado Grande !\no Máximo é 922,337,203,685,477.00");
        EXPECT_EQ(valor->valor(), Montante());
        EXPECT_EQ(valor->Text1->text(), "0.00");
        EXPECT_TRUE(valor->Text1->hasFocus()); // kept for the correction
    }
    EXPECT_EQ(respostas.vistos(), 3);

    // Below the range the same: the amount does not quietly keep an old value.
    valor->setValor(m("7"));
    valor->Text1->selectAll();
    escreve("-" + QString(15, u'9'));
    EXPECT_EQ(respostas.vistos(), 4);
    EXPECT_EQ(valor->valor(), Montante());
}

TEST_F(CampoValor, ValorArredondadoAsCasas)
{
    valor->setValor(m("2.345"));
    EXPECT_EQ(valor->Text1->text(), "2,35");
    EXPECT_EQ(valor->valor(), m("2.35"));
    valor->setDecimais(0);
    EXPECT_EQ(valor->Text1->text(), "2");

    valor->setDecimais(2);
    valor->Text1->selectAll();
    escreve("2.345");
    EXPECT_EQ(valor->valor(), m("2.35")); // read while typing
    EXPECT_EQ(valor->Text1->text(), "2.345");
}

TEST_F(CampoValor, TextoDeEdicao)
{
    struct Caso {
        const char* valor;
        int16_t casas;
        QString edicao;
    };
    const Caso casos[] = {{"1234.5", 2, "1234.5"}, {"1234", 2, "1234.00"}, {"-0.5", 2, "-0.5"},
                          {"-1234.56", 2, "-1234.56"}, {"1234", 0, "1234"}};
    for (const Caso& c : casos) {
        valor->setDecimais(4);
        valor->setValor(m(c.valor));
        valor->setDecimais(c.casas);
        EXPECT_EQ(valor->TextoEdicao(), c.edicao) << c.valor;
    }
    valor->setDecimais(2);
    valor->setValor(m("-0.5"));
    seguinte->setFocus();
    valor->Text1->setFocus();
    EXPECT_EQ(valor->Text1->text(), "-0.5");
    QTest::keyClick(valor->Text1, Qt::Key_End);
    EXPECT_EQ(valor->valor(), m("-0.5"));
}

TEST_F(CampoValor, EnterMostraOValorSemOReler)
{
    escreve("1234,5");
    QTest::keyClick(valor->Text1, Qt::Key_Return);
    EXPECT_EQ(valor->Text1->text(), "1.234,50");
    EXPECT_EQ(valor->valor(), m("1234.5"));
    EXPECT_EQ(teclas.last(), 13);
}

TEST_F(CampoValor, CasasDecimaisDaJanelaEPropriedadesGuardadas)
{
    Diversos.SetCasasDecimaisEmValores(janela.get(), 4, "Todos");
    EXPECT_EQ(valor->Decimais(), 4);
    EXPECT_EQ(valor->Comprimento(), 18);

    Valor novo;
    EXPECT_EQ(novo.Text1->text(), "0,00");
    EXPECT_EQ(novo.Texto(), "");
    novo.lePropriedades({{"DECIMAIS", 1}, {"Valor", m("2.36").paraBD()}});
    EXPECT_EQ(novo.Text1->text(), "2,4");
    const QVariantMap gravado = novo.gravaPropriedades();
    EXPECT_EQ(gravado.value("Decimais").toInt(), 1);
    EXPECT_EQ(gravado.value("separador").toString(), ".");
    EXPECT_FALSE(gravado.contains("Comprimento"));
}

// A typed text with no digit holds no amount: leaving the field, by Tab or
// after Enter, refuses it with the field's message, every time, the amount
// kept and the text and the focus back in the field for its correction; the
// texts that are amounts beside it are taken, the emptied field as 0 and a
// minus after the digits read from the start.
TEST_F(CampoValor, TextoSemAlgarismoRecusadoAoSair)
{
    struct Caso {
        const char* escrito;
        const char* saida; // shown once left, or kept when refused
        bool recusado;
    };
    const Caso casos[] = {
        {"-", "-", true}, {".", ".", true}, {"-.", "-.", true}, {",-", ".-", true},
        {"-5", "-5,00", false}, {"5-", "5,00", false}, {"", "0,00", false}, {"-0,5", "-0,50", false},
    };
    for (Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.escrito) + (tecla == Qt::Key_Tab ? " Tab" : " Enter"));
            RespostasDialogo respostas;
            valor->setValor(m("23"));
            valor->Text1->setFocus();
            valor->Text1->selectAll();
            if (*c.escrito)
                escreve(QString::fromUtf8(c.escrito));
            else
                QTest::keyClick(valor->Text1, Qt::Key_Backspace);
            int saidas = 0;
            const auto ligacao = QObject::connect(valor, &Valor::evalLostFocus, [&] { ++saidas; });
            QTest::keyClick(valor->Text1, tecla);
            if (tecla == Qt::Key_Return)
                seguinte->setFocus(Qt::TabFocusReason); // as the window's Enter moves on
            EXPECT_EQ(valor->Text1->text(), QString::fromUtf8(c.saida));
            mostraAvisosCampo();
            if (c.recusado) {
                const QString recusa = QStringLiteral("O texto escrito não é um valor: «%1»").arg(c.saida);
                EXPECT_EQ(respostas.textos(), QStringList{recusa});
                EXPECT_TRUE(valor->Text1->hasFocus());
                EXPECT_EQ(valor->Text1->text(), QString::fromUtf8(c.saida));
                EXPECT_EQ(valor->valor(), m("23"));
                EXPECT_EQ(saidas, 0);
                sai();
                mostraAvisosCampo();
                EXPECT_EQ(respostas.textos(), (QStringList{recusa, recusa}));
                escreve("7");
                sai();
                EXPECT_EQ(valor->Text1->text(), "7,00");
            } else {
                EXPECT_EQ(respostas.vistos(), 0);
                EXPECT_TRUE(seguinte->hasFocus());
                EXPECT_EQ(valor->valor(), Diversos.StrToCurr(QString::fromUtf8(c.saida)));
            }
            EXPECT_EQ(saidas, 1);
            QObject::disconnect(ligacao);
        }
    }
}

// A locked amount is only shown: in the program's format while it has the
// focus, and as soon as it is locked while edited; unlocked, it is edited
// as any other.
TEST_F(CampoValor, BloqueadoMostraSempreOFormatoDoPrograma)
{
    valor->setLocked(true);
    valor->setValor(m("13580.5"));
    seguinte->setFocus(Qt::TabFocusReason);
    valor->Text1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(valor->Text1->text(), "13.580,50");
    escreve("7");
    EXPECT_EQ(valor->Text1->text(), "13.580,50");
    EXPECT_EQ(valor->valor(), m("13580.5"));

    valor->setLocked(false);
    seguinte->setFocus(Qt::TabFocusReason);
    valor->Text1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(valor->Text1->text(), "13580.5");
    valor->Text1->selectAll();
    escreve("12,5");
    valor->setLocked(true);
    EXPECT_EQ(valor->Text1->text(), "12,50");
    EXPECT_EQ(valor->valor(), m("12.5"));
}

// While the window is left for another, or for its menu bar, the field being
// edited shows its amount as every field without the focus does, without a
// leave; the edit comes back as it stood with the focus, its caret where it
// was. The field's own context menu leaves the edit alone.
TEST_F(CampoValor, JanelaDeixadaMostraOFormatoDoPrograma)
{
    struct Caso {
        const char* nome;
        std::function<void()> afasta;
        std::function<void()> volta;
        const char* mostrado; // while the focus is away
    };
    QWidget outra;
    const Caso casos[] = {
        {"outra janela",
         [&] {
             outra.show();
             QApplication::setActiveWindow(&outra);
         },
         [&] {
             QApplication::setActiveWindow(janela.get());
             outra.hide();
         },
         "1.234,50"},
        {"barra de menus", [&] { seguinte->setFocus(Qt::MenuBarFocusReason); },
         [&] { valor->Text1->setFocus(Qt::MenuBarFocusReason); }, "1.234,50"},
        {"menu do campo", [&] { seguinte->setFocus(Qt::PopupFocusReason); },
         [&] { valor->Text1->setFocus(Qt::PopupFocusReason); }, "1234.5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        valor->setValor(m("0"));
        valor->Text1->setFocus(Qt::TabFocusReason);
        valor->Text1->selectAll();
        escreve("1234,5");
        int saidas = 0;
        const auto ligacao = QObject::connect(valor, &Valor::evalLostFocus, [&] { ++saidas; });
        c.afasta();
        QApplication::processEvents();
        EXPECT_FALSE(valor->Text1->hasFocus());
        EXPECT_EQ(valor->Text1->text(), QString::fromUtf8(c.mostrado));
        c.volta();
        QApplication::processEvents();
        ASSERT_TRUE(valor->Text1->hasFocus());
        EXPECT_EQ(valor->Text1->text(), "1234.5");
        escreve("7");
        EXPECT_EQ(valor->Text1->text(), "1234.57");
        EXPECT_EQ(saidas, 0);
        QObject::disconnect(ligacao);
        sai();
        EXPECT_EQ(valor->Text1->text(), "1.234,57");
    }
}
