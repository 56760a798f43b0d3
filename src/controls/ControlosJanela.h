#pragma once

#include <QColor>
#include <QString>

class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The small controls that entry windows lay out by hand, made one way:
// named as the window's code finds them and tagged for the keyboard filter.
namespace ControlosJanela {

// A control of any kind, named.
template <class T>
T* controlo(QWidget* pai, const char* nome)
{
    auto* c = new T(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// A one-line text box taking at most `limite` characters, `largura` wide,
// tag "1" (Enter and Esc move on from it).
QLineEdit* texto(QWidget* pai, const char* nome, int limite, int largura);

// A named push button.
QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda);

// A pick-list button beside a field: small, reached by its letter or the
// mouse, never by Enter or Tab, and never pressed by Enter in a dialog.
QPushButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& legenda);

// A caption with tag "0", so the keyboard filter passes over it. A caption
// with an access key names the field (or check box) it leads to, else its
// "&" would show.
QLabel* rotulo(const QString& texto, QWidget* pai, QWidget* campo = nullptr);

// Sizes a code field of `tamanho` characters in its own font: a short code's
// field (up to 8) fixed at two wide letters more than it holds, a longer
// one's at least as wide as that many wide letters (30 at most), its frame
// and margins beside them, so that a code of its full length shows whole.
void larguraCodigo(QLineEdit* campo, int tamanho);

// Keeps a code field at least as wide as `amostra`, the widest code it
// takes, needs to show whole in the field's own font: now, and again when the
// field is first laid out or shown and whenever its font changes, whatever
// width or font its window gave it meanwhile. A wider field keeps its width.
void larguraCodigo(QLineEdit* campo, const QString& amostra);

// The widest budget heading a field shows: 17 characters laid out as
// "01.01.01.010101.A" (chapter, division, subdivision, economic code and
// alínea), the alínea a wide capital.
QString amostraRubrica();

// Fixes a control at the width the layout gives it in twips, or at the width
// its caption needs when that is wider.
void larguraFixa(QWidget* controlo, int twips);

// A caption in the given font, tag "0" (a fixed-pitch font lines up the
// dot leaders of a column of captions), in the given colour (none: the
// colour it inherits).
QLabel* legenda(const QString& texto, QWidget* pai, const QFont& fonte, const QColor& cor = {});

// What a code check or a lookup found: a sunken box one field high and at
// least `larguraMinima` wide, tag "0". A box given a least width takes its
// width from the layout alone (RotuloFixo), so that a long description shown
// in it never moves the controls around it.
QLabel* caixa(QWidget* pai, const char* nome, int larguraMinima = 0);

} // namespace ControlosJanela
