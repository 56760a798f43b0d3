#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// The helper object's routines over text boxes and the clipboard.
class EDivCaixasTexto {
public:
    // Puts the text on the clipboard and, unless it is blank, pastes it into
    // the control at its caret.
    void InsertTexto(const QString& StrToInsert, QWidget* ctrl) const;

    // Line information of a multi-line text box (QPlainTextEdit or
    // QTextEdit); positions and line numbers count from 1:
    // 0 lines; 1 caret; 2 current line; 3 its first position; 4 the position
    // after its last character; 5 its length; 6 caret column; 7, 8, 9 first
    // position, position after the end and length of line lineNumber.
    int32_t txtgetLineInfo(QWidget* txtObj, int32_t Info, int32_t lineNumber = 0) const;

    // Selects line lineNumber (0: the current line, and lineNumber becomes
    // its number) with its line break and returns the selected text.
    QString txtGetLineText(QWidget* txtObj, int32_t& lineNumber) const;
};
