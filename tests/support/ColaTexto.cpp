#include "ColaTexto.h"

#include "controls/AvisosCampo.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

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
    return "";
}

void colaTexto(QLineEdit* linha, const QString& texto, ViaColagem via)
{
    switch (via) {
    case ViaColagem::Colar:
        QApplication::clipboard()->setText(texto);
        linha->paste();
        return;
    case ViaColagem::CtrlV:
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(linha, Qt::Key_V, Qt::ControlModifier);
        return;
    case ViaColagem::Menu: {
        QApplication::clipboard()->setText(texto);
        // The entry whose text ends in the paste key, whatever its language.
        const std::unique_ptr<QMenu> menu(linha->createStandardContextMenu());
        const QString tecla = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* a : menu->actions()) {
            if (a->text().endsWith(tecla)) {
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "menu sem a entrada de colar";
        return;
    }
    case ViaColagem::Largar: {
        QMimeData dados;
        dados.setText(texto);
        const QPoint ponto = linha->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QDragEnterEvent entra(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(linha, &entra);
        QDropEvent larga(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(linha, &larga);
        return;
    }
    case ViaColagem::Inserir:
        linha->insert(texto);
        return;
    }
}

void mostraAvisosCampo()
{
    if (AvisosCampo::pendentes())
        AvisosCampo::mostraJa();
}
