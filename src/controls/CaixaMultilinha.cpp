#include "controls/CaixaMultilinha.h"

#include "controls/Colagem.h"

#include <QMimeData>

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
    QMimeData limpo;
    limpo.setText(texto);
    QPlainTextEdit::insertFromMimeData(&limpo);
}
