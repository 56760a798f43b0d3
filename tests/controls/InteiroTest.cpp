/*
 * Drives the Inteiro whole-number field with typed keys, arrows, up-down buttons and pastes, in a
 * shown window with a second field to leave to. The upper bound is enforced as the user types, the
 * lower one on leaving, each with a message; values set from code are brought within the bounds in
 * silence. Typed text becomes Valor when the field is left. The tests count messages, KeyPress
 * codes and Change signals, so limites prepares bounds, value and selection and then sets the
 * Change count to zero.
 */
#include "ColaTexto.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/Inteiro.h"
#include "controls/SobeDesce.h"
#include "core/MainMod.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window with the integer field and a field after it to leave to.
class CampoInteiro : public ::testing::Test {
protected:
    // Activates the window before the focus is given, since keys and focus checks need an active
    // window.
    void SetUp() override
    {
        janela = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela.get());
        campo = new Inteiro(janela.get());
        seguinte = new QLineEdit(janela.get());
        l->addWidget(campo);
        l->addWidget(seguinte);
        QObject::connect(campo, &Inteiro::KeyPress, [this](int16_t& k) { teclas << k; });
        QObject::connect(campo, &Inteiro::Change, [this] { ++mudancas; });
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        campo->Text1->setFocus();
        QApplication::processEvents();
    }
    // Destroys the window while teclas and mudancas still live. They are declared after janela, so
    // they would otherwise go before it, and the handlers connected in SetUp use them.
    void TearDown() override { janela.reset(); }

    void limites(int16_t minimo, int16_t maximo, int16_t valor)
    {
        // The bounds go in before the value, because setValor limits it to those in force. All the
        // text is then selected, so the next key or paste replaces it, and the count is cleared
        // last because these setters may raise Change themselves.
        campo->setMinimo(minimo);
        campo->setMaximo(maximo);
        campo->setValor(valor);
        campo->Text1->selectAll();
        mudancas = 0;
    }
    void escreve(const QString& t) { QTest::keyClicks(campo->Text1, t); }

    std::unique_ptr<QWidget> janela;
    Inteiro* campo = nullptr;
    QLineEdit* seguinte = nullptr;
    QList<int16_t> teclas;
    int mudancas = 0;
};

} // namespace

TEST_F(CampoInteiro, AcimaDoMaximoAoEscrever)
{
    RespostasDialogo respostas;
    limites(1, 3, 1);
    // One key is enough: 5 is over the maximum of 3, so text and value become 3 at once, with the
    // focus still in the field.
    escreve("5");
    EXPECT_EQ(respostas.textos(), QStringList{"Número demasiado Grande !\no Máximo é 3"});
    EXPECT_EQ(campo->Text1->text(), "3");
    EXPECT_EQ(campo->Valor(), 3);
    EXPECT_TRUE(campo->Text1->hasFocus());
}

TEST_F(CampoInteiro, AbaixoDoMinimoAoSair)
{
    RespostasDialogo respostas;
    limites(1, 3, 2);
    // Deletes the selected text. An empty field brings no message while the user may still be
    // typing; the minimum is applied by the Tab below.
    QTest::keyClick(campo->Text1, Qt::Key_Backspace);
    EXPECT_EQ(respostas.vistos(), 0);
    QTest::keyClick(campo->Text1, Qt::Key_Tab);
    EXPECT_EQ(respostas.textos(), QStringList{"Número demasiado Pequeno !\no Mínimo é 1"});
    EXPECT_EQ(campo->Text1->text(), "1");
    EXPECT_TRUE(seguinte->hasFocus()); // the focus is not held back
}

TEST_F(CampoInteiro, NumeroEscritoPassaAoValorAoSair)
{
    limites(0, 999, 0);
    escreve("42");
    EXPECT_EQ(teclas, (QList<int16_t>{'4', '2'}));
    QTest::keyClick(campo->Text1, Qt::Key_Tab);
    EXPECT_EQ(campo->Valor(), 42);
    // Two keys were typed, but there is a single Change for the number taken.
    EXPECT_EQ(mudancas, 1);
    // The up-down steps from the number taken.
    campo->UpDown1->Sobe->click();
    EXPECT_EQ(campo->Text1->text(), "43");
}

TEST_F(CampoInteiro, TeclasRecusadas)
{
    RespostasDialogo respostas;
    limites(0, 999, 12);
    campo->Text1->end(false);
    // These keys neither change the text nor raise KeyPress.
    for (const char* t : {"a", ".", " "})
        escreve(t);
    EXPECT_EQ(campo->Text1->text(), "12");
    EXPECT_TRUE(teclas.isEmpty());
    campo->Text1->end(false); // a refused key leaves the text selected
    // A minus goes in even after digits, but the text "12-" is no number and Valor stays at 12. A
    // second one is dropped, unless the whole text is selected and it replaces it.
    escreve("-");
    EXPECT_EQ(campo->Text1->text(), "12-");
    EXPECT_EQ(campo->Valor(), 12);
    campo->Text1->end(false);
    escreve("-");
    EXPECT_EQ(campo->Text1->text(), "12-");
    campo->Text1->selectAll();
    escreve("-");
    EXPECT_EQ(campo->Text1->text(), "-");
    EXPECT_EQ(respostas.vistos(), 0);
}

// A pasted number is read the regional way; a text that holds no whole
// number is refused with a message and the field keeps what it held; above
// the upper bound, what a typed number does.
TEST_F(CampoInteiro, ColadoLidoAManeiraRegional)
{
    // With these symbols a point groups thousands and a comma marks decimals, so "1.000" is 1000
    // while "1,000" is refused, as is "0.125".
    SimboloDecimal = QStringLiteral(",");
    SimboloMilhares = QStringLiteral(".");
    AgrupamentoDigitos = QStringLiteral("3");
    struct Caso {
        const char* colado;
        const char* mostrado;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"12", "12", nullptr},
        {"1.000", "1000", nullptr},
        {"1 000", "1000", nullptr},
        {" -7\r\n", "-7", nullptr},
        {"\u00a012\u202f", "12", nullptr},
        {"\u00a0", "", nullptr}, // nothing: the selection goes
        {"0.125", "4", "O texto colado não é um número inteiro: «0.125»"},
        {"3,5", "4", "O texto colado não é um número inteiro: «3,5»"},
        {"1,000", "4", "O texto colado não é um número inteiro: «1,000»"},
        {"abc", "4", "O texto colado não é um número inteiro: «abc»"},
        {"99.999", "5000", "Número demasiado Grande !\no Máximo é 5000"},
    };
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + c.colado);
            RespostasDialogo respostas;
            campo->Text1->setFocus();
            // Refused rows must still show this 4. The bounds let -7 through and put 99999 above
            // the maximum, so "99.999" is read as a number and answered with the message for one
            // too large.
            limites(-100, 5000, 4);
            colaTexto(campo->Text1, QString::fromUtf8(c.colado), via);
            mostraAvisosCampo();
            EXPECT_EQ(respostas.textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
            EXPECT_EQ(campo->Text1->text(), c.mostrado);
            QTest::keyClick(campo->Text1, Qt::Key_Tab);
            // Compared after the Tab, when the text shown has been taken as the value.
            EXPECT_EQ(campo->Valor(), QString::fromLatin1(c.mostrado).toShort());
            // Leaving adds no second message.
            EXPECT_EQ(respostas.vistos(), c.mensagem ? 1 : 0);
        }
    }

    // Dropped where the cursor is, the digits go in as typed ones would.
    RespostasDialogo respostas;
    campo->Text1->setFocus();
    limites(0, 999, 12);
    // Clears the selection left by limites, so that the dropped 3 follows the 12 and makes 123.
    campo->Text1->end(false);
    colaTexto(campo->Text1, "3", ViaColagem::Largar);
    EXPECT_EQ(campo->Text1->text(), "123");
    // Inserted at the end it would give "123-1", which is no whole number, so the text stays.
    colaTexto(campo->Text1, "-1", ViaColagem::Inserir);
    mostraAvisosCampo();
    EXPECT_EQ(campo->Text1->text(), "123");
    EXPECT_EQ(respostas.vistos(), 1);
}

TEST_F(CampoInteiro, SetasDentroDosLimites)
{
    limites(0, 2, 1);
    QTest::keyClick(campo->Text1, Qt::Key_Up);
    EXPECT_EQ(campo->Text1->text(), "2");
    QTest::keyClick(campo->Text1, Qt::Key_Up);
    EXPECT_EQ(campo->Text1->text(), "2");
    campo->UpDown1->Desce->click();
    campo->UpDown1->Desce->click();
    QTest::keyClick(campo->Text1, Qt::Key_Down);
    EXPECT_EQ(campo->Text1->text(), "0");
    // The five steps change the value three times, 1 to 2, 2 to 1 and 1 to 0. The step up at 2 and
    // the last step down at 0 raise no Change.
    EXPECT_EQ(mudancas, 3);
}

TEST_F(CampoInteiro, ValoresDoCodigoSemMensagem)
{
    RespostasDialogo respostas;
    limites(0, 999, 0);
    campo->setValor(5000);
    EXPECT_EQ(campo->Valor(), 999);
    campo->setValor(3);
    // Raising the minimum above the current value of 3 moves the value up to 10 at once.
    campo->setMinimo(10);
    EXPECT_EQ(campo->Text1->text(), "10");
    campo->setMaximo(5); // crossed bounds: the lower one wins
    campo->setValor(7);
    EXPECT_EQ(campo->Valor(), 10);
    EXPECT_EQ(respostas.vistos(), 0);
}

TEST_F(CampoInteiro, BloqueadoNaoMuda)
{
    limites(0, 999, 5);
    campo->setLocked(true);
    escreve("7");
    QTest::keyClick(campo->Text1, Qt::Key_Up);
    QTest::keyClick(campo->Text1, Qt::Key_Down);
    // The up-down buttons are disabled too, as they would change the number without a key.
    EXPECT_FALSE(campo->UpDown1->isEnabled());
    EXPECT_EQ(campo->Text1->text(), "5");
    EXPECT_EQ(mudancas, 0);
}

TEST_F(CampoInteiro, PropriedadesGuardadas)
{
    Inteiro novo;
    // Names are read whatever their case. The value, below the lowest the field takes by default,
    // is raised to -32000.
    novo.lePropriedades({{"VALOR", -32500}});
    EXPECT_EQ(novo.Minimo(), -32000);
    EXPECT_EQ(novo.Maximo(), 32000);
    EXPECT_EQ(novo.Valor(), -32000);
    // The 9 is limited by the maximum of 3 that arrives in the same map.
    novo.lePropriedades({{"maximo", 3}, {"minimo", 1}, {"valor", 9}, {"enabled", false}});
    EXPECT_EQ(novo.Valor(), 3);
    // QVariantMap looks names up by exact case, so these checks also fix how each name is written.
    const QVariantMap gravado = novo.gravaPropriedades();
    EXPECT_EQ(gravado.value("valor").toInt(), 3);
    EXPECT_EQ(gravado.value("Maximo").toInt(), 3);
    EXPECT_EQ(gravado.value("Minimo").toInt(), 1);
    EXPECT_FALSE(gravado.value("Enabled").toBool());
    // A property that was not set is left out of what is written.
    EXPECT_FALSE(gravado.contains("backcor"));
}
