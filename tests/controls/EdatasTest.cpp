/*
 * Drives the Edatas date field as a user does, with typed keys, arrows, up-down buttons and
 * pastes, in a shown window with a second field to leave to. Typed text is checked on Tab or
 * Enter; once accepted, Conteudo holds it in the regional format and ConteudoAMD as yyyy-MM-dd. A
 * refusal shows a message and leaves ConteudoAMD at the last accepted date, from which the day
 * steps also start. Reading and showing follow the globals FormatoDataCurta, SepData and
 * SepDataWindows, which the fixture sets before it makes the field.
 */
#include "ColaTexto.h"
#include "DiaCorrente.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/Colagem.h"
#include "controls/Edatas.h"
#include "controls/SobeDesce.h"
#include "core/MainMod.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace {

// Compared letter by letter with the message shown, so the two spaces before "Painel" must stay.
const QString Mensagem1 =
    QStringLiteral("Data Inválida de Acordo com o formato de data existente no  Painel de Control (dd-MM-yyyy)");

// A window with the date field and a field after it to leave to.
class CampoData : public ::testing::Test {
protected:
    // The globals come first, then the window and its fields, then the focus: a widget can hold
    // the keyboard focus just in an active window, so the test stops here if the window does not
    // become active.
    void SetUp() override
    {
        FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
        SepData = QStringLiteral("-");
        SepDataWindows = QStringLiteral("-");
        janela = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela.get());
        data = new Edatas(janela.get());
        seguinte = new QLineEdit(janela.get());
        l->addWidget(data);
        l->addWidget(seguinte);
        // Records the code of each key the field announces. The signal passes it by reference,
        // which lets a host change it.
        QObject::connect(data, &Edatas::KeyPress, [this](int16_t& k) { teclas << k; });
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        data->txtData->setFocus();
        QApplication::processEvents();
    }
    // Destroys the window, and with it both fields, while teclas still lives. Left to the member
    // order, teclas would go first, being declared after janela, and the KeyPress handler refers
    // to it.
    void TearDown() override { janela.reset(); }

    void escreve(const QString& texto) { QTest::keyClicks(data->txtData, texto); }
    // Leaves by Tab, which has the field check its text. The focus reaches seguinte if the date is
    // accepted and stays in the field if it is refused.
    void sai()
    {
        QTest::keyClick(data->txtData, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static QString regional(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

    std::unique_ptr<QWidget> janela;
    Edatas* data = nullptr;
    QLineEdit* seguinte = nullptr;
    QList<int16_t> teclas;
};

} // namespace

TEST_F(CampoData, DataEscritaESaida)
{
    RespostasDialogo respostas;
    escreve("31122006");
    sai();
    EXPECT_EQ(data->txtData->text(), "31-12-2006");
    EXPECT_EQ(data->Conteudo(), "31-12-2006");
    EXPECT_EQ(data->ConteudoAMD(), "2006-12-31");
    EXPECT_TRUE(seguinte->hasFocus());
    EXPECT_EQ(respostas.vistos(), 0);
}

TEST_F(CampoData, DataRecusadaEsvaziaOCampoEGuardaOFoco)
{
    RespostasDialogo respostas;
    data->setConteudoAMD("2006-11-30");
    data->txtData->setFocus();
    // Selected, the old text is replaced by the first key typed.
    data->txtData->selectAll();
    // Six digits leave "06" for the year, which is read as year 6 and refused, as the message
    // shows.
    escreve("311206");
    sai();
    EXPECT_EQ(respostas.textos(), QStringList{"Data Invalida\n0006-12-31"});
    EXPECT_EQ(data->txtData->text(), "");
    EXPECT_TRUE(data->txtData->hasFocus());
    // The last accepted date stays until another is accepted.
    EXPECT_EQ(data->ConteudoAMD(), "2006-11-30");
}

TEST_F(CampoData, EnterValidaEPassaAoAnfitriao)
{
    // The year missing from "3112" is the current one, so the result may follow the day before the
    // test or the day after it, should midnight pass on 31 December.
    const QDate antes = QDate::currentDate();
    escreve("3112");
    QTest::keyClick(data->txtData, Qt::Key_Return);
    EXPECT_THAT(data->ConteudoAMD(),
                deUmDosDias(antes, [](const QDate& d) { return QString::number(d.year()) + "-12-31"; }));
    // The host still receives Enter as 13 after the field has taken the date.
    EXPECT_EQ(teclas.last(), 13);
}

TEST_F(CampoData, FiltroDeTeclas)
{
    escreve("12-1");
    EXPECT_EQ(teclas, (QList<int16_t>{'1', '2', '1'})); // "-" raises nothing
    // The text is now "12-12-", with the two separators a date can have.
    escreve("2-");
    escreve("-");
    EXPECT_EQ(data->txtData->text(), "12-12-"); // a third separator is dropped
    escreve("a");
    // A refused letter is still announced, but as 0.
    EXPECT_EQ(teclas.last(), 0);
    EXPECT_EQ(data->txtData->text(), "12-12-");
    // Backspace edits the text without a KeyPress, so the count must not move.
    const qsizetype antes = teclas.size();
    QTest::keyClick(data->txtData, Qt::Key_Backspace);
    EXPECT_EQ(teclas.size(), antes);
    EXPECT_EQ(data->txtData->text(), "12-12");
    data->txtData->selectAll();
    escreve("-");
    EXPECT_EQ(data->txtData->text(), "-"); // with the text selected it passes

    // A host may drop a key.
    QObject::connect(data, &Edatas::KeyPress, [](int16_t& k) {
        // Connected after the fixture's handler, this one runs after it. Setting the code to 0
        // drops the key, so "192" leaves "12".
        if (k == '9')
            k = 0;
    });
    data->txtData->clear();
    escreve("192");
    EXPECT_EQ(data->txtData->text(), "12");
}

TEST_F(CampoData, EspacoViraSeparador)
{
    // The space typed counts as the system's separator and goes in as SepData, the "-" of the
    // fixture.
    SepDataWindows = QStringLiteral(" ");
    escreve("1 2");
    EXPECT_EQ(data->txtData->text(), "1-2");
}

TEST_F(CampoData, MaisDeDezCaracteresSoComSeleccao)
{
    // These eleven characters go in whole; the limit stops the next key, since nothing is selected
    // for it to replace.
    escreve("31-12-20061");
    escreve("2");
    EXPECT_EQ(data->txtData->text(), "31-12-20061");
}

TEST_F(CampoData, PassosDeUmDia)
{
    // An empty field steps from today, so the results are tomorrow and yesterday. The day is noted
    // before the clicks, and deUmDosDias allows for midnight passing in between.
    const QDate hoje = QDate::currentDate();
    data->UpDown1->Sobe->click();
    EXPECT_THAT(data->Conteudo(), deUmDosDias(hoje, [](const QDate& d) { return regional(d.addDays(1)); }));
    // Emptied again, or the step down would start from tomorrow and give today.
    data->setConteudoAMD({});
    data->UpDown1->Desce->click();
    EXPECT_THAT(data->Conteudo(), deUmDosDias(hoje, [](const QDate& d) { return regional(d.addDays(-1)); }));

    struct Caso {
        QString inicio;
        Qt::Key tecla;
        QString fim;
    };
    // Steps that cross the end of a month, of a year and of a leap February.
    const Caso casos[] = {{"2006-01-31", Qt::Key_Up, "2006-02-01"},
                          {"2006-12-31", Qt::Key_Up, "2007-01-01"},
                          {"2007-01-01", Qt::Key_Down, "2006-12-31"},
                          {"2008-03-01", Qt::Key_Down, "2008-02-29"}};
    // Counted from here on, after the two button clicks above; the table has two rows for each
    // arrow.
    int sobe = 0;
    int desce = 0;
    QObject::connect(data, &Edatas::UpClick, [&] { ++sobe; });
    QObject::connect(data, &Edatas::DownClick, [&] { ++desce; });
    for (const Caso& c : casos) {
        data->setConteudoAMD(c.inicio);
        QTest::keyClick(data->txtData, c.tecla);
        EXPECT_EQ(data->ConteudoAMD(), c.fim) << c.inicio.toStdString();
    }
    EXPECT_EQ(sobe, 2);
    EXPECT_EQ(desce, 2);
}

TEST_F(CampoData, PassoPartedaUltimaDataAceite)
{
    data->setConteudoAMD("2006-05-10");
    // The step ignores this text and goes from 10 to 11 May 2006.
    data->txtData->setText("01-01-2000"); // typed, not yet checked
    QTest::keyClick(data->txtData, Qt::Key_Up);
    EXPECT_EQ(data->ConteudoAMD(), "2006-05-11");
}

TEST_F(CampoData, BloqueadoNaoMudaNemComSetas)
{
    data->setConteudoAMD("2006-05-10");
    data->setLocked(true);
    QTest::keyClick(data->txtData, Qt::Key_Up);
    QTest::keyClick(data->txtData, Qt::Key_Down);
    escreve("1");
    // Locking also disables the up-down buttons, which would otherwise change the date without a
    // key.
    EXPECT_FALSE(data->UpDown1->isEnabled());
    EXPECT_EQ(data->ConteudoAMD(), "2006-05-10");
    EXPECT_EQ(data->txtData->text(), "10-05-2006");
}

TEST_F(CampoData, AtribuicoesDasPropriedades)
{
    RespostasDialogo respostas;
    data->setConteudoAMD("2006-11-30");
    EXPECT_EQ(data->Conteudo(), "30-11-2006");
    // The stored form is also taken without hyphens, but "2006-1-5" below, with its zeros missing,
    // is refused with the message.
    data->setConteudoAMD("20061130");
    EXPECT_EQ(data->txtData->text(), "30-11-2006");
    data->setConteudoAMD("");
    EXPECT_EQ(data->Conteudo(), "");
    EXPECT_EQ(data->ConteudoAMD(), "");
    EXPECT_EQ(data->txtData->text(), "");
    data->setConteudoAMD("2006-1-5");
    EXPECT_EQ(respostas.textos(), QStringList{Mensagem1});
    EXPECT_EQ(data->ConteudoAMD(), "");
    data->setConteudo("30-11-2006");
    EXPECT_EQ(data->ConteudoAMD(), "2006-11-30");
    // The Qt property of the same name gives what the getter gives.
    EXPECT_EQ(data->property("ConteudoAMD").toString(), "2006-11-30");
}

TEST_F(CampoData, SeparadorRegionalDiferenteDoGuardado)
{
    SepData = QStringLiteral("/");
    FormatoDataCurta = QStringLiteral("dd/MM/yyyy");
    data->setConteudoAMD("2006-11-30");
    EXPECT_EQ(data->Conteudo(), "30/11/2006");
    // The stored form keeps its hyphens whatever the regional separator.
    EXPECT_EQ(data->ConteudoAMD(), "2006-11-30");
}

TEST_F(CampoData, OutrasOrdensDeData)
{
    struct Caso {
        QString formato, escrito, mostrado;
    };
    const Caso casos[] = {{"yyyy-MM-dd", "20061130", "2006-11-30"}, {"MM-dd-yyyy", "11302006", "11-30-2006"}};
    for (const Caso& c : casos) {
        FormatoDataCurta = c.formato;
        // Both rows end at the same date, so the field is emptied first; otherwise the second
        // could pass on what the first left behind.
        data->setConteudoAMD({});
        data->txtData->setFocus();
        escreve(c.escrito);
        sai();
        EXPECT_EQ(data->Conteudo(), c.mostrado);
        EXPECT_EQ(data->ConteudoAMD(), "2006-11-30");
    }
}

TEST_F(CampoData, PropriedadesGuardadas)
{
    // Names are matched whatever their case, and written back below as "Conteudo" and "Enabled".
    data->lePropriedades({{"CONTEUDO", "30-11-2006"}, {"enabled", false}});
    EXPECT_EQ(data->ConteudoAMD(), "2006-11-30");
    EXPECT_FALSE(data->isEnabled());
    EXPECT_EQ(data->gravaPropriedades(), (QVariantMap{{"Conteudo", "30-11-2006"}, {"Enabled", false}}));
    Edatas novo;
    // A field still at its defaults has nothing to write.
    EXPECT_TRUE(novo.gravaPropriedades().isEmpty());
}

// A pasted date is taken as typed, whatever a clerk put between its parts;
// a text that is no date is refused with a message, the field keeping what
// it held.
TEST_F(CampoData, DataColadaComoEscrita)
{
    struct Caso {
        const char* colado;
        const char* mostrado; // before leaving
        const char* amd;      // once left
        bool recusado;
    };
    // Accepted rows show the regional separator in place of "/" or ".", with spaces and line ends
    // around the date gone; missing zeros are added just on leaving, when "1-3-2024" becomes
    // 2024-03-01. A time or a fourth part after the date makes the whole paste refused.
    const Caso casos[] = {
        {"15/03/2024", "15-03-2024", "2024-03-15", false},
        {" 15.03.2024\r\n", "15-03-2024", "2024-03-15", false},
        {"\u00a01/3/2024", "1-3-2024", "2024-03-01", false},
        {"15032024", "15032024", "2024-03-15", false},
        {"15/03/24", "31-12-2006", "2006-12-31", true}, // two-digit years are refused as typed
        {"31/02/2024", "31-12-2006", "2006-12-31", true},
        {"amanhã", "31-12-2006", "2006-12-31", true},
        {"15/03/2024 10:30", "31-12-2006", "2006-12-31", true},
        {"150320249", "31-12-2006", "2006-12-31", true}, // the date reads eight digits
        {"15-03-2024-1", "31-12-2006", "2006-12-31", true},
    };
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + c.colado);
            RespostasDialogo respostas;
            // The date that a refused row must still hold, both in the text and in ConteudoAMD. It
            // is selected below, so an accepted paste replaces it.
            data->setConteudoAMD("2006-12-31");
            data->txtData->setFocus();
            data->txtData->selectAll();
            colaTexto(data->txtData, QString::fromUtf8(c.colado), via);
            mostraAvisosCampo();
            EXPECT_EQ(respostas.textos(),
                      c.recusado ? QStringList{"O texto colado não é uma data: "
                                               + Colagem::citado(QString::fromUtf8(c.colado))}
                                 : QStringList());
            EXPECT_EQ(data->txtData->text(), QString::fromUtf8(c.mostrado));
            data->txtData->setFocus();
            sai();
            EXPECT_EQ(data->ConteudoAMD(), c.amd);
            // Leaving adds no message of its own: a refused paste has left the old, good date in
            // the field.
            EXPECT_EQ(respostas.vistos(), c.recusado ? 1 : 0);
        }
    }
    // Dropped where the cursor is, the field with it is judged.
    RespostasDialogo respostas;
    data->txtData->setText("15-03-");
    // Moves the cursor to the end with nothing selected, so the drop adds to the text. "15-03-"
    // with "2024" is a date, and a further "1" would spoil it and is refused.
    data->txtData->end(false);
    colaTexto(data->txtData, "2024", ViaColagem::Largar);
    EXPECT_EQ(data->txtData->text(), "15-03-2024");
    colaTexto(data->txtData, "1", ViaColagem::Largar);
    mostraAvisosCampo();
    EXPECT_EQ(data->txtData->text(), "15-03-2024");
    EXPECT_EQ(respostas.vistos(), 1);
    // Typed keys as they were: a "/" is no key of the field.
    data->txtData->setFocus();
    data->txtData->selectAll();
    // The slashes are dropped as keys and the digits stay, where pasting the same text turns them
    // into separators.
    escreve("15/03/2024");
    EXPECT_EQ(data->txtData->text(), "15032024");
}
