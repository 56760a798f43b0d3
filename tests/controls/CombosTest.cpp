/*
 * Checks the month and weekday combos by driving the real widgets and reading back their number,
 * their text and the inner Combo1. Numbers count from 1, and a number or property that gives no
 * usable choice falls back to a defined entry. The later tests save properties from one control
 * and load them into another, then send key presses through the host's KeyPress handler and the
 * window's keyboard handling.
 */
#include "DiaCorrente.h"
#include "QtGTest.h"

#include "controls/ComboMes.h"
#include "controls/ComboSem.h"
#include "controls/EDiv.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

int mesDe(const QDate& d) { return d.month(); }

} // namespace

TEST(ComboMes, SeleccionaPorNumero)
{
    // Read before the combo is built, so the matcher knows the day on which the test began.
    const QDate antes = QDate::currentDate();
    ComboMes c;
    EXPECT_EQ(c.Combo1->count(), 12);
    EXPECT_THAT(c.Mes().toInt(), deUmDosDias(antes, mesDe));

    c.setMes(12);
    EXPECT_EQ(c.DMes().toString(), "Dezembro");
    EXPECT_EQ(c.Mes().toInt(), 12);
    c.setMes("3");
    EXPECT_EQ(c.DMes().toString(), QString::fromUtf8("Março"));
    // Writing the name does not move the selection: the month stays at the 3 set above.
    c.setDMes("Maio");
    EXPECT_EQ(c.Mes().toInt(), 3);

    // One is subtracted before rounding, so 1.5 becomes position 0.5 and then 0, January, while
    // 2.5 below becomes 1.5 and then 2, March.
    const QVariant paraJaneiro[] = {13, 0, -1, "abc", QVariant(), 1.5, 0.4};
    for (const QVariant& v : paraJaneiro) {
        // Starting from December shows that January comes from the value under test and not from
        // the previous round.
        c.setMes(12);
        c.setMes(v);
        EXPECT_EQ(c.DMes().toString(), "Janeiro") << v.toString().toStdString();
    }
    c.setMes(2.5); // halves to the even position
    EXPECT_EQ(c.DMes().toString(), QString::fromUtf8("Março"));

    c.Combo1->setCurrentIndex(-1);
    EXPECT_FALSE(c.Mes().isValid());
    EXPECT_EQ(c.DMes().toString(), "");
}

TEST(ComboSem, SeleccionaPorNumero)
{
    const QDate antes = QDate::currentDate();
    ComboSem c;
    EXPECT_EQ(c.Combo1->count(), 7);
    // Qt counts Monday as 1 and Sunday as 7; the formula turns Sunday into 1 and Saturday into 7.
    EXPECT_THAT(c.Dia().toInt(), deUmDosDias(antes, [](const QDate& d) { return d.dayOfWeek() % 7 + 1; }));
    c.setDia(7);
    EXPECT_EQ(c.dsemana().toString(), QString::fromUtf8("Sábado"));
    c.setDia(1);
    EXPECT_EQ(c.dsemana().toString(), "Domingo");
    c.setDia(8);
    EXPECT_EQ(c.dsemana().toString(), "Domingo");
}

TEST(ComboMes, PropriedadesGuardadas)
{
    const QDate antes = QDate::currentDate();
    ComboMes c;
    const QVariantMap omissao = c.WriteProperties();
    // The month is kept even when it is the current one; defaults are not written.
    EXPECT_THAT(omissao.value("Mes").toInt(), deUmDosDias(antes, mesDe));
    // QMap sorts its keys by character code, so the capital M comes before the small f.
    EXPECT_EQ(omissao.keys(), QStringList({"Mes", "fonte"}));

    c.setMes(2);
    c.setForeCor(QColor(0, 0, 255));
    c.setAcesso(false);
    const QVariantMap guardadas = c.WriteProperties();
    // The colour is stored with blue in the high byte and red in the low one, so pure blue is
    // 0xFF0000.
    EXPECT_EQ(guardadas.value("ForeCor").toInt(), 0xFF0000);
    EXPECT_FALSE(guardadas.value("Acesso").toBool());

    ComboMes outro;
    QVariantMap lidas;
    lidas.insert("MES", 2); // names without regard to case
    lidas.insert("forecor", 0xFF0000);
    lidas.insert("ACESSO", false);
    lidas.insert("Fonte", guardadas.value("fonte"));
    outro.ReadProperties(lidas);
    EXPECT_EQ(outro.Mes().toInt(), 2);
    EXPECT_EQ(outro.ForeCor(), QColor(0, 0, 255));
    EXPECT_FALSE(outro.Enabled());
    EXPECT_EQ(outro.Fonte(), c.Fonte());

    ComboMes semMes;
    const QDate agora = QDate::currentDate();
    // Any month but the current one, with December wrapping to 1, so that the return to today's
    // month is visible.
    semMes.setMes(agora.month() % 12 + 1);
    semMes.ReadProperties({});
    EXPECT_THAT(semMes.Mes().toInt(), deUmDosDias(agora, mesDe));
    EXPECT_TRUE(semMes.Acesso());
}

TEST(ComboMes, KeyPressAntesDaLista)
{
    ComboMes c;
    QString vistas;
    // The handler gets the character by reference: setting it to 0 drops the key, and another
    // value replaces it.
    QObject::connect(&c, &ComboNumerado::KeyPress, [&vistas](int16_t& k) {
        vistas += QChar(char16_t(k));
        if (k == 'x')
            k = 0;
        else if (k == 'j')
            k = 'd';
    });
    c.setMes(1);
    QTest::keyClicks(c.Combo1, "x");
    EXPECT_EQ(vistas, "x");
    EXPECT_EQ(c.Mes().toInt(), 1);
    QTest::keyClicks(c.Combo1, "d");
    EXPECT_EQ(vistas, "xd");
    EXPECT_EQ(c.DMes().toString(), "Dezembro");

    // A replaced character reaches the list once, and the host sees only what was typed.
    c.setMes(1);
    c.Combo1->view()->keyboardSearch({}); // a new search, not "d" typed twice
    QTest::keyClicks(c.Combo1, "j");
    EXPECT_EQ(vistas, "xdj");
    EXPECT_EQ(c.DMes().toString(), "Dezembro");
}

TEST(ComboMes, EnterPassaAoCampoSeguinte)
{
    // The layout hands both fields to the window, which deletes them when it leaves scope.
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* mes = new ComboMes;
    EDiv::PoeTag(mes, "1");
    auto* seguinte = new QLineEdit;
    EDiv::PoeTag(seguinte, "1");
    l->addWidget(mes);
    l->addWidget(seguinte);
    EDiv::InstalaTeclado(&janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    mes->setFocus();
    // Focus given to the outer control must land on the inner list, where the key is sent.
    ASSERT_TRUE(mes->Combo1->hasFocus());
    QTest::keyClick(mes->Combo1, Qt::Key_Return);
    EXPECT_TRUE(seguinte->hasFocus());
}
