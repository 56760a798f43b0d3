#pragma once

class QLineEdit;
class QPlainTextEdit;

// Makes a text field read-only or editable, and shows which: a read-only
// field takes the window's background instead of the white of an entry
// field, while its text stays as legible and selectable as before (a
// disabled field would grey it out). Every window that locks its fields until
// "&Alterar" uses it, so that the user sees they cannot be typed into.
void poeSoLeitura(QLineEdit* campo, bool soLeitura);
void poeSoLeitura(QPlainTextEdit* campo, bool soLeitura);
