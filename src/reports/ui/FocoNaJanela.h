#pragma once

class QWidget;

// Whether the focus that left the field went to a control of the field's own
// window (its child window in the main window, or its top-level window): a
// field is only left for another of its window's controls, never by a move
// to another window, which comes back to the field as it was.
bool focoFicaNaJanela(const QWidget* campo);
