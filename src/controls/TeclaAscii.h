#pragma once

#include <cstdint>

class QKeyEvent;

// The character code a key press types, as the entry controls' keystroke
// filters see it: Enter 13, Esc 27, Backspace 8, else the first typed
// character; 0 for a key that types nothing (arrows, Tab, Delete...).
int16_t TeclaAscii(const QKeyEvent* evento);

// The virtual-key code of a key as the entry controls' KeyDown and KeyUp
// events report it (Enter 13, Esc 27, End 35, Up 38, Down 40, digits and
// capital letters their character code...), and its shift state (1 Shift,
// 2 Ctrl, 4 Alt).
int16_t CodigoTecla(const QKeyEvent* evento);
int16_t EstadoShift(const QKeyEvent* evento);

class QEvent;
class QWidget;

// Delivers to destino a key press that types caracter in place of the one
// original typed. While it is delivered, emCurso points at it, so that the
// filter that replaced the key lets that one event through, and only it.
void ReenviaTecla(QWidget* destino, const QKeyEvent& original, char16_t caracter, const QEvent*& emCurso);
