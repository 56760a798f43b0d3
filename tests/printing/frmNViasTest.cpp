/*
 * Drives the modal copies dialog from inside and checks what its static call reports. pede hands
 * an action to RespostasDialogo before calling ShowVias; the action works the controls of the open
 * dialog and returns its result, and pede gives back the call's bool with the number written. The
 * cases cover accepting, a typed number forced into 1 to 3, and ways of leaving without accepting.
 */
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/Inteiro.h"
#include "printing/frmNVias.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the dialog; `accao` works it as the user would and gives the result
// the dialog ends with.
std::pair<bool, int16_t> pede(std::function<int(frmNVias&)> accao, RespostasDialogo& respostas)
{
    respostas.responde([accao](QDialog& d) {
        // Focus changes and typed keys need an active window, so the dialog is shown, activated
        // and waited for before the action runs.
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        return accao(static_cast<frmNVias&>(d));
    });
    // -1 lies outside 1 to 3, so a number in that range must have been written by ShowVias.
    int16_t vias = -1;
    const bool ok = frmNVias::ShowVias(vias);
    return {ok, vias};
}

TEST(frmNVias, OkAtOnceGivesOneCopy)
{
    RespostasDialogo respostas;
    const auto [ok, vias] = pede(
        [](frmNVias& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Imprimir"));
            f.cmdOK->click();
            return f.result();
        },
        respostas);
    EXPECT_TRUE(ok);
    EXPECT_EQ(vias, 1);
}

TEST(frmNVias, TypedNumberIsKeptWithinOneToThree)
{
    struct Caso {
        const char* tecla;
        int16_t vias;
        int mensagens; // the control's bound message
    };
    for (const Caso& c : {Caso{"2", 2, 0}, Caso{"5", 3, 1}, Caso{"0", 1, 1}}) {
        SCOPED_TRACE(c.tecla);
        RespostasDialogo respostas;
        const auto [ok, vias] = pede(
            [&c](frmNVias& f) {
                f.eintNVias->Text1->setFocus();
                // The typed digit must replace the field's text; added to a 1 already there, "2"
                // would read as 12 or 21.
                f.eintNVias->Text1->selectAll();
                QTest::keyClicks(f.eintNVias->Text1, QString::fromLatin1(c.tecla));
                QTest::mouseClick(f.cmdOK, Qt::LeftButton); // leaving the field checks it
                return f.result();
            },
            respostas);
        EXPECT_TRUE(ok);
        EXPECT_EQ(vias, c.vias);
        // The dialog itself counts as one seen: "2" gives 1, while "5" gives 2, the dialog and the
        // message.
        EXPECT_EQ(respostas.vistos(), 1 + c.mensagens);
    }
}

TEST(frmNVias, CancelOrTheFrameGiveFalse)
{
    RespostasDialogo respostas;
    EXPECT_FALSE(pede(
                     [](frmNVias& f) {
                         f.cmdCancelar->click();
                         return f.result();
                     },
                     respostas)
                     .first);
    EXPECT_FALSE(pede(
                     [](frmNVias& f) {
                         f.close();
                         return f.result();
                     },
                     respostas)
                     .first);
    // Enter moves on to the next control rather than closing the dialog.
    EXPECT_FALSE(pede(
                     [](frmNVias& f) {
                         f.eintNVias->Text1->setFocus();
                         QTest::keyClick(f.eintNVias->Text1, Qt::Key_Return);
                         EXPECT_TRUE(f.isVisible());
                         EXPECT_TRUE(f.cmdOK->hasFocus());
                         // Enter left the dialog open, so the action closes it to end the call.
                         f.close();
                         return f.result();
                     },
                     respostas)
                     .first);
}

} // namespace
