#pragma once

#include <cstdint>

class QKeyEvent;

// The character code a key press types, as the entry controls' keystroke
// filters see it: Enter 13, Esc 27, Backspace 8, else the first typed
// character; 0 for a key that types nothing (arrows, Tab, Delete...).
int16_t TeclaAscii(const QKeyEvent* evento);
