#pragma once

#include "controls/Dialogo.h"

#include <QString>

#include <exception>

class QWidget;

// Messages and focus moves of the field checks, shown once the focus change
// under way is over and one after another. A check runs while the focus is
// leaving its field; a box shown there, or a focus move made there, would
// fire the leave checks of other fields inside it, and one check (the
// supplier's) runs two others.
namespace AvisosAdiados {

// Queues a plain message box (no text: none) and then a focus move to
// `foco` (none: the focus stays). Nothing is shown once `origem`, the field
// whose check queued it, is gone or hidden: its window was closed meanwhile.
void avisa(const QString& texto, QWidget* foco, QWidget* origem, Dialogo::Icone icone = Dialogo::Icone::Nenhum);

// Queues the message of an error caught in a check.
void erro(std::exception_ptr erro, QWidget* origem);

// True while something queued waits to be shown.
bool pendentes();

// Shows what is queued now, in order. True when it included a refusal (a
// message that takes the focus back to its field).
bool mostraJa();

// True while a queued focus move is under way: the field it leaves was not
// left by the user, and checks nothing.
bool movendoFoco();

} // namespace AvisosAdiados
