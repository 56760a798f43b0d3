/*
 * Translates Qt key events into numeric character codes, key codes and shift bits, and sends a
 * replacement key press to a widget. The first three functions only read the event; the last one
 * delivers a new event synchronously.
 */
#include "controls/TeclaAscii.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

int16_t TeclaAscii(const QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    const QString t = evento->text();
    // Ctrl combinations give 0 here, except for the keys already answered by the switch above.
    if (t.isEmpty() || (evento->modifiers() & Qt::ControlModifier))
        return 0;
    const char16_t c = t.at(0).unicode();
    // Control characters and 127 count as typing nothing. Only the first character of the text is
    // looked at.
    return c < 32 || c == 127 ? int16_t(0) : int16_t(c);
}

int16_t CodigoTecla(const QKeyEvent* evento)
{
    const int k = evento->key();
    // Qt's codes for these keys equal the character codes, so Key_A gives 65 with or without
    // Shift.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return int16_t(k);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return int16_t(112 + (k - Qt::Key_F1));
    return 0;
}

int16_t EstadoShift(const QKeyEvent* evento)
{
    // The bits add up: Shift with Ctrl gives 3.
    const Qt::KeyboardModifiers m = evento->modifiers();
    return int16_t(((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0)
                   | ((m & Qt::AltModifier) ? 4 : 0));
}

void ReenviaTecla(QWidget* destino, const QKeyEvent& original, char16_t caracter, const QEvent*& emCurso)
{
    const QChar c{caracter};
    // The key code follows the new character: "a" is sent as Key_A with the text "a".
    const int chave = c == u'`' ? int(Qt::Key_QuoteLeft) : int(c.toUpper().unicode());
    QKeyEvent trocado(QEvent::KeyPress, chave, original.modifiers(), QString(c), original.isAutoRepeat());
    // The event lives on the stack, so the pointer is valid only during sendEvent. Restoring the
    // previous value, not null, keeps an outer delivery recognised when calls nest.
    const QEvent* anterior = std::exchange(emCurso, &trocado);
    QApplication::sendEvent(destino, &trocado);
    emCurso = anterior;
}
