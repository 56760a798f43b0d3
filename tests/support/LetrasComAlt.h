#pragma once

#include <QStringList>

class QWidget;

// Alt with each letter that no enabled control of the window takes (an
// enabled button's or group's access key, a label's whose field is enabled,
// a tab's, a menu bar's, an action's; those would do their work), pressed in
// each field of the window that takes the focus: a line, a box, a list of
// choices or a grid. Every field of the window keeps its text, its choice
// and its current cell, and the window stays. Each fault as one line naming
// the letters and the field, or none. A child window's letters are those its
// main window leaves (its menu bar takes its own).
QStringList letrasComAlt(QWidget* janela);
