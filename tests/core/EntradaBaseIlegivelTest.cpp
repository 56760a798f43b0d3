/*
 * Drives the real sign-on window against a year file of zero bytes. The settings point to that
 * file, WLogin::IniciaSessao opens the window, and RespostasDialogo collects the message texts,
 * first from the opening and then from a typed code. The fixture deletes the sign-on windows
 * before the base class tears down.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "core/Definicoes.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "controls/MostraErro.h"
#include "shell/WLogin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

class EntradaBaseIlegivel : public BaseTeste {
protected:
    void TearDown() override
    {
        // The list is made before anything is deleted; should one deletion take another listed
        // window with it, its QPointer turns null and deleting null does nothing.
        QList<QPointer<QWidget>> janelas;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<WLogin*>(w))
                janelas << w;
        }
        for (const QPointer<QWidget>& w : janelas)
            delete w.data();
        BaseTeste::TearDown();
    }
};

// A year file that cannot be read: sign-on says so, again for a typed code,
// instead of calling the user missing, and leaves the file as it was.
TEST_F(EntradaBaseIlegivel, DizQueABaseNaoSeLeEDeixaOFicheiro)
{
    const QString base = QDir(pasta()).filePath(FicheiroAno::nome(2026));
    QFile(base).open(QIODevice::WriteOnly); // zero bytes
    Definicoes::gravar("Config", "PathMDB", pasta());
    Definicoes::gravar("Config", "Filename", base);
    const QString invalida = MensagemErro(ErroBD::BaseDadosInvalida);

    // Must exist before IniciaSessao, as the first message appears during that call.
    RespostasDialogo respostas;
    ASSERT_TRUE(WLogin::IniciaSessao());
    WLogin* w = nullptr;
    for (QWidget* j : QApplication::topLevelWidgets()) {
        if (auto* l = qobject_cast<WLogin*>(j); l && l->isVisible())
            w = l;
    }
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(respostas.textos(), QStringList({invalida}));

    QTest::keyClicks(w->Text1, "1");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(respostas.textos(), QStringList({invalida, invalida}));
    // Neither filled in nor joined by another file in the folder.
    EXPECT_EQ(QFileInfo(base).size(), 0);
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), QStringList({"publ2026.db"}));
}
