#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// The ways a text reaches a line edit without being typed, as the field
// receives each.
enum class ViaColagem {
    Colar,   // QLineEdit::paste() with the text on the clipboard
    CtrlV,   // the key
    Menu,    // the context menu's paste entry
    Largar,  // dropped where the cursor is
    Inserir, // QLineEdit::insert(), as a drop ends; insertPlainText() in a box
};

const char* nomeVia(ViaColagem via);

void colaTexto(QLineEdit* linha, const QString& texto, ViaColagem via);
// The same into a multi-line box, dropped where its cursor is.
void colaTexto(QPlainTextEdit* caixa, const QString& texto, ViaColagem via);

// Types and pastes at the end of a box whose text is stored what a plain box
// would store otherwise: "Cafe" typed, then an accent pasted on its own after
// its letter with a zero-width space, a no-break space and "Sá" (its accent
// apart), then a no-break space typed and "1". Returns what the box must
// store of it: "Café Sá 1", composed, with its two no-break spaces.
QString escreveEColaNaCaixa(QPlainTextEdit* caixa);

// Shows what the field checks queued (AvisosCampo), as the event loop would.
void mostraAvisosCampo();
