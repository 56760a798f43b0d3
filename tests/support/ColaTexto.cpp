/*
 * Puts text into Qt's edit widgets by the routes a user or the code would take. Both colaTexto()
 * overloads hand cola() what differs between the two classes: the widget a drop lands on, its
 * point and the insert call. The first three ways replace the clipboard's text and leave the new
 * one there.
 */
#include "ColaTexto.h"

#include "controls/AvisosCampo.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

const char* nomeVia(ViaColagem via)
{
    switch (via) {
    case ViaColagem::Colar: return "paste()";
    case ViaColagem::CtrlV: return "ctrl+V";
    case ViaColagem::Menu: return "menu";
    case ViaColagem::Largar: return "largar";
    case ViaColagem::Inserir: return "insert()";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

namespace {

// Triggers the paste entry of a context menu: the one whose text ends in
// the paste key, whatever its language.
void colaDoMenu(QMenu* menu)
{
    // createStandardContextMenu() leaves its menu to the caller to delete. The menu is never
    // shown: its action is triggered directly.
    const std::unique_ptr<QMenu> dono(menu);
    // Qt writes an entry's shortcut after a tab, so the ending tells paste from the other entries.
    const QString tecla = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions()) {
        if (a->text().endsWith(tecla)) {
            a->trigger();
            return;
        }
    }
    ADD_FAILURE() << "menu sem a entrada de colar";
}

// Drags a text in over `alvo` and drops it at `ponto`.
void larga(QWidget* alvo, QPoint ponto, const QString& texto)
{
    QMimeData dados;
    dados.setText(texto);
    // Qt passes a drop on to the widget that accepted the drag's enter, so the enter has to be
    // sent first.
    QDragEnterEvent entra(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &entra);
    QDropEvent largada(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &largada);
}

// Pastes into a line edit or a box each way; a drop lands on `alvo` at
// `ponto`, an insert from code is `insere`.
template <class Caixa>
void cola(Caixa* caixa, const QString& texto, ViaColagem via, QWidget* alvo, QPoint ponto,
          const std::function<void()>& insere)
{
    switch (via) {
    case ViaColagem::Colar:
        QApplication::clipboard()->setText(texto);
        caixa->paste();
        return;
    case ViaColagem::CtrlV:
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
        return;
    case ViaColagem::Menu:
        QApplication::clipboard()->setText(texto);
        colaDoMenu(caixa->createStandardContextMenu());
        return;
    case ViaColagem::Largar:
        larga(alvo, ponto, texto);
        return;
    case ViaColagem::Inserir:
        insere();
        return;
    }
}

} // namespace

void colaTexto(QLineEdit* linha, const QString& texto, ViaColagem via)
{
    // QLineEdit's own cursorRect() is protected; the input method query gives the cursor's place
    // from outside.
    cola(linha, texto, via, linha, linha->inputMethodQuery(Qt::ImCursorRectangle).toRect().center(),
         [&] { linha->insert(texto); });
}

void colaTexto(QPlainTextEdit* caixa, const QString& texto, ViaColagem via)
{
    // A text edit takes drops on its viewport, and cursorRect() is in the viewport's coordinates.
    cola(caixa, texto, via, caixa->viewport(), caixa->cursorRect().center(), [&] { caixa->insertPlainText(texto); });
}

QString escreveEColaNaCaixa(QPlainTextEdit* caixa)
{
    caixa->moveCursor(QTextCursor::End);
    QTest::keyClicks(caixa, "Cafe");
    colaTexto(caixa, QStringView(u"\u0301\u200b\u00a0Sa\u0301").toString(), ViaColagem::Colar);
    const QString espaco(QChar(0x00A0));
    // The no-break space travels as the event's text, with no key code to stand for it.
    QTest::sendKeyEvent(QTest::Press, caixa, Qt::Key_unknown, espaco, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, caixa, Qt::Key_unknown, espaco, Qt::NoModifier);
    QTest::keyClicks(caixa, "1");
    // Of the 12 characters sent in, 9 remain: two accents join their letters and the zero-width
    // space goes. Nothing is compared here; that is the caller's part.
    return QStringView(u"Caf\u00e9\u00a0S\u00e1\u00a01").toString();
}

void mostraAvisosCampo()
{
    if (AvisosCampo::pendentes())
        AvisosCampo::mostraJa();
}
