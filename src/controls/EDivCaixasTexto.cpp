/*
 * Pastes text into edit controls and reports on, or selects, the lines of multi-line ones. caixaDe
 * gives both kinds of multi-line box the same view, a document and a copy of its cursor, so the
 * line arithmetic is written once; a moved cursor shows in the control after poeCursor sets it
 * back. A line is a text block, ended by a line break and not by word wrap.
 */
#include "controls/EDivCaixasTexto.h"

#include "core/Brancos.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

struct Caixa {
    QTextDocument* documento = nullptr;
    QTextCursor cursor;
};

Caixa caixaDe(QWidget* w)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return {p->document(), p->textCursor()};
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return {t->document(), t->textCursor()};
    return {};
}

void poeCursor(QWidget* w, const QTextCursor& c)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setTextCursor(c);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setTextCursor(c);
}

} // namespace

void EDivCaixasTexto::InsertTexto(const QString& StrToInsert, QWidget* ctrl) const
{
    // Comes before the checks, so the clipboard is replaced even when the text is blank or ctrl is
    // null; the paste calls below read the text from it.
    QGuiApplication::clipboard()->setText(StrToInsert);
    if (aparaBrancos(StrToInsert).isEmpty() || !ctrl)
        return;
    ctrl->setFocus();
    if (auto* l = qobject_cast<QLineEdit*>(ctrl))
        l->paste();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(ctrl))
        p->paste();
    else if (auto* t = qobject_cast<QTextEdit*>(ctrl))
        t->paste();
}

int32_t EDivCaixasTexto::txtgetLineInfo(QWidget* txtObj, int32_t Info, int32_t lineNumber) const
{
    const Caixa c = caixaDe(txtObj);
    if (!c.documento)
        return 0;
    const int inicio = c.cursor.selectionStart();
    const int fim = c.cursor.selectionEnd();
    const QTextBlock linha = c.documento->findBlock(inicio);
    // A block's length counts its separator, hence the minus 1. With "ab", "cde" and "fgh" on
    // three lines and a selection from 1 to 8, one character stays out before it and two after,
    // giving 3.
    auto comprimentoActual = [&] {
        const QTextBlock ultima = c.documento->findBlock(fim);
        if (ultima == linha)
            return linha.length() - 1;
        // A selection across lines: the unselected characters of those lines.
        return (inicio - linha.position()) + (ultima.position() + ultima.length() - 1 - fim);
    };
    // The default lineNumber of 0 asks for block -1, which is invalid, so cases 7 to 9 give 0.
    const QTextBlock pedida = c.documento->findBlockByNumber(lineNumber - 1);
    switch (Info) {
    case 0: return c.documento->blockCount();
    case 1: return fim + 1;
    case 2: return linha.blockNumber() + 1;
    case 3: return linha.position() + 1;
    case 4: return linha.position() + 1 + comprimentoActual();
    case 5: return comprimentoActual();
    case 6: return fim - linha.position() + 1;
    case 7: return pedida.isValid() ? pedida.position() + 1 : 0;
    case 8: return pedida.isValid() ? pedida.position() + pedida.length() : 0;
    case 9: return pedida.isValid() ? pedida.length() - 1 : 0;
    default: return 0;
    }
}

QString EDivCaixasTexto::txtGetLineText(QWidget* txtObj, int32_t& lineNumber) const
{
    Caixa c = caixaDe(txtObj);
    if (!c.documento)
        return {};
    if (lineNumber == 0)
        lineNumber = txtgetLineInfo(txtObj, 2);
    const QTextBlock linha = c.documento->findBlockByNumber(lineNumber - 1);
    if (!linha.isValid())
        return {};
    const QTextBlock seguinte = linha.next();
    // The last line has no next block. characterCount includes the final separator, so one less is
    // the end of the text: 6 - 1 = 5 for "ab" and "cd" on two lines.
    const int fim = seguinte.isValid() ? seguinte.position() : c.documento->characterCount() - 1;
    c.cursor.setPosition(linha.position());
    c.cursor.setPosition(fim, QTextCursor::KeepAnchor);
    poeCursor(txtObj, c.cursor);
    // Qt marks line breaks in selectedText with the paragraph separator, not with "\n".
    return c.cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}
