#pragma once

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

// A caption with tag "0", so the keyboard filter passes over it.
QLabel* rotulo(const QString& texto, QWidget* pai);

// A caption in the given font, tag "0" (a fixed-pitch font lines up the
// dot leaders of a column of captions).
QLabel* legenda(const QString& texto, QWidget* pai, const QFont& fonte);

// What a code check or a lookup found: a sunken box one field high and at
// least `larguraMinima` wide, tag "0".
QLabel* caixa(QWidget* pai, const char* nome, int larguraMinima = 0);

} // namespace ControlosJanela
