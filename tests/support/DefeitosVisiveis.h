#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// What a clerk would see wrong in a window as it stands, each fault one line
// naming the control: a shown label whose text keeps a literal "&" (a
// mnemonic on a label without the field it names); a button or check box
// whose caption is wider than the room it has; a named control that stands
// partly outside the frame or window that holds it (a window too small for
// its layout); a grid column whose title does not fit; a cell of the first
// rows that is not shown whole, in a column that is not free text (a code, an
// amount, a date) or, in any column, when it holds one of `inteiros` (the
// codes a test's year holds, which no grid may cut); a grid with a free text
// column (which takes the room the others leave) that scrolls sideways; a
// column that is not free text which the layout's own widths show whole in
// the first view, cut by the grid's right edge there; and a field of at most
// 20 characters (a code's) that does not show whole the longest of
// `inteiros` it can hold. Every page of the window's tab widgets is looked at
// in turn; the current pages are put back.
QStringList defeitosVisiveis(QWidget* janela, const QStringList& inteiros = {});

// Whether a one-line field, as it stands, would show the text whole rather
// than scroll it.
bool mostraInteiro(const QLineEdit* campo, const QString& texto);

// Where the focus stands once a window has opened: on one of its own
// controls whenever it has one that takes the focus (its first field, as a
// rule), never nowhere, where the clerk's first keys go unheard. The fault as
// one line, or "" when there is none.
QString focoInicial(QWidget* janela);
