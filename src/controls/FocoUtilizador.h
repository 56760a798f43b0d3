#pragma once

#include <Qt>

// Whether a focus change is the user's own move between the fields of a
// window: not a box, a popup, a menu or another window taking the focus (or
// giving it back). Only such a move is leaving a field, or entering one.
inline bool focoDoUtilizador(Qt::FocusReason razao)
{
    return razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason
           && razao != Qt::MenuBarFocusReason;
}
