#include "controls/TeclaAscii.h"

#include <QKeyEvent>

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
    if (t.isEmpty() || (evento->modifiers() & Qt::ControlModifier))
        return 0;
    const char16_t c = t.at(0).unicode();
    return c < 32 || c == 127 ? int16_t(0) : int16_t(c);
}
