#pragma once

#include "controls/AvisosCampo.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include "QtGTest.h"

// Working the requisition windows as the user does.
namespace JanelasTeste {

// Makes the window the active one, as a click on it would.
inline void activa(QWidget* janela)
{
    QApplication::setActiveWindow(janela);
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
}

// Types into a field that has the focus, its text replaced, and presses
// Enter; what the deferred queue holds has run when it returns.
inline void escreve(QWidget* campo, const QString& texto)
{
    EXPECT_TRUE(campo->hasFocus()) << campo->objectName().toStdString();
    if (auto* t = qobject_cast<QLineEdit*>(campo))
        t->selectAll();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
    for (int i = 0; i < 20 && AvisosCampo::pendentes(); ++i)
        QApplication::processEvents();
}

} // namespace JanelasTeste
