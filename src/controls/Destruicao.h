#pragma once

#include <QEvent>

class QObject;
class QWidget;

// Widgets on their way out. While a window is destroyed, Qt deletes its
// controls one by one and, as the one holding the focus goes (or the window
// hides on the way), hands the focus on with events like the user's own:
// a field's leave check, a key filter or a window's own event filter would
// then run on a window whose own part is already gone and on controls
// already deleted. The application object keeps those events from every
// widget of a window being destroyed (AplicacaoGuardada::notify).
//
// A widget is known to be on its way out when it, or a widget it is in, is
// no longer of the class it was shown as (its destructor has begun: the
// classes it was made of go one by one), or is a window whose destruction
// began (QObject::destroyed, which a widget emits before its controls go).
// A widget is never shown while it is destroyed.
namespace Destruicao {

// What the application object tells of every widget it sees: its first
// polishing and each showing (the class it was shown as), and the end of
// its destruction.
void polido(QWidget* widget);
void mostrado(QWidget* widget);
void destruido(QObject* objecto);

// True when the widget, or a widget it is in, is being destroyed.
bool emCurso(const QWidget* widget);

// The events a window's handlers answer the user with: focus, keys, input
// method, the pointer entering or leaving. None reaches a widget that is
// being destroyed.
bool doUtilizador(QEvent::Type tipo);

} // namespace Destruicao
