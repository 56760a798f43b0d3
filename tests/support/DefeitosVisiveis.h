#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a clerk would see wrong in a window as it stands, each fault one line
// naming the control: a shown label whose text keeps a literal "&" (a
// mnemonic on a label without the field it names); a button or check box
// whose caption is wider than the room it has; a grid column whose title
// does not fit; a cell of the first rows that is not shown whole, in a
// column that is not free text (a code, an amount, a date); and a grid with
// a free text column (which takes the room the others leave) that scrolls
// sideways. Every page of the window's tab widgets is looked at in turn; the
// current pages are put back.
QStringList defeitosVisiveis(QWidget* janela);
