#include "controls/CaixaMultilinha.h"

#include "controls/Colagem.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

QString CaixaMultilinha::texto() const
{
    // The document's own text, its breaks made line breaks as
    // toPlainText() makes them, and nothing else changed.
    QString t = document()->toRawText();
    for (QChar& c : t) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // the start and end of a frame
        case 0xfdd1:
            c = u'\n';
            break;
        default:
            break;
        }
    }
    return t;
}

void CaixaMultilinha::insertFromMimeData(const QMimeData* fonte)
{
    // The box reads plain text alone: the text is all a paste brings.
    if (!fonte || !fonte->hasText()) {
        QPlainTextEdit::insertFromMimeData(fonte);
        return;
    }
    QString texto = Colagem::limpo(fonte->text());
    if (tabChangesFocus())
        texto.replace(u'\t', u' ');
    // An accent pasted after its letter makes one character with it: the
    // letter is replaced by the two composed.
    QTextCursor cursor = textCursor();
    const int inicio = cursor.selectionStart();
    const int fim = cursor.selectionEnd();
    const QTextBlock bloco = document()->findBlock(inicio);
    const int noBloco = inicio - bloco.position();
    const Colagem::Texto t = Colagem::comAnterior({bloco.text().left(noBloco), noBloco, noBloco, texto});
    if (t.inicio < noBloco) {
        cursor.setPosition(bloco.position() + int(t.inicio));
        cursor.setPosition(fim, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
        texto = t.colado;
    }
    QMimeData limpo;
    limpo.setText(texto);
    QPlainTextEdit::insertFromMimeData(&limpo);
}
