#pragma once

#include "controls/Dialogo.h"

#include <QString>

#include <exception>

class QWidget;

// The messages and focus moves of the field checks, shown once the focus
// change under way is over, one after another in the order they were
// queued. A check runs while the focus is leaving its field; a box shown
// there, or a focus move made there, would set off the leave checks of
// other fields inside it (and one check may run others).
namespace AvisosCampo {

// Queues a message box (no text: none), plain unless an icon is given, and
// then a focus move to `foco` (none: the focus stays). Nothing is shown once
// `origem`, the field whose check queued it, is gone or, when the queue runs
// by itself, hidden: its window was closed meanwhile.
void avisa(const QString& texto, QWidget* foco, QWidget* origem, Dialogo::Icone icone = Dialogo::Icone::Nenhum);

// A field's refusal: the message, then the focus back to the field.
void recusa(const QString& texto, QWidget* campo);

// The focus to the field once the focus change under way is over.
void focaDepois(QWidget* campo);

// Queues the message of an error caught in a check.
void erro(std::exception_ptr erro, QWidget* origem);

// True while something queued waits to be shown.
bool pendentes();

// Shows what is queued now, in order; true when it included a refusal (a
// message that takes the focus back to its field). A button that the user
// clicks straight from a field calls it first, so that the field's refusal
// stops the click.
bool mostraJa();

// True while a queued focus move is under way: the field it leaves was not
// left by the user, and checks nothing.
bool movendoFoco();

} // namespace AvisosCampo
